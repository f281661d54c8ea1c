#pragma once
// Editor tests over a loaded DAT file: a complete fixture (by default the
// one with every option fitted), some keys given other forms, loaded
// through the reader into the store of a temporary program folder.
#include "editors/edit_model.h"
#include "platform/inifile.h"
#include "platform/program_folder.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/option_menus.h"
#include "store/store.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace EditorTests {

// Makes an editor's model over the program's store, for a table of cases.
using MakeModel = std::function<std::unique_ptr<Editors::EditModel>()>;
template <class M> MakeModel ModelOf()
{
    return [] { return std::make_unique<M>(Declarations::store); };
}

struct DatKey {
    const char* section;
    const char* key;
    const char* value;
};

class LoadedDat : public ::testing::Test {
protected:
    // Loads the fixture with keys set as given; the load shows no box and
    // reports nothing.
    void Load(const std::vector<DatKey>& keys, const char* fixture = "complete_options_on.dat")
    {
        using Declarations::store;
        Startup::InitProgram();
        ProgramFolder::setOverride(dir.path());
        store = Declarations::Store{};
        store.ProgramVersion = "7.70";
        store.ProgramVersionPrefix = "77";
        Declarations::optionMenus = {};
        std::ifstream in(std::filesystem::path(VERIVI_SOURCE_DIR) / "tests/store/fixtures" / fixture, std::ios::binary);
        IniFile::Document doc = IniFile::Document::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        for (const DatKey& k : keys)
            doc.set(k.section, k.key, k.value);
        dir.write("test.dat", doc.serialize());
        store.DatFilePath = dir.file("test.dat");
        ScriptedDialogs quiet;
        ASSERT_EQ(Declarations::FileLoad(), Declarations::LoadResult::Loaded);
        ASSERT_TRUE(store.FileLoaded);
        ASSERT_FALSE(store.LoadErrorsFound || store.LoadWarningsFound) << dir.read("error.log");
    }
    void TearDown() override
    {
        Declarations::store = Declarations::Store{};
        Declarations::optionMenus = {};
    }

    TempFolder dir;
};

} // namespace EditorTests
