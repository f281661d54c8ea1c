#include "dat_fixture.h"

#include "platform/program_folder.h"
#include "shell/startup.h"

namespace DatTesting {

void ResetProgramState()
{
    using namespace Declarations;
    ClearData();
    store.ProgramVersion = "7.70";
    store.ProgramVersionPrefix = "77";
    store.Converted.clear();
    store.HasRTC = store.HasEEPROM = store.HasZE7 = store.DVRWrite = false;
    store.LoadedFromDownload = false;
    store.LockTerminatorConflict = false;
    optionMenus = {};
}

const std::string& BaselineDat()
{
    static const std::string bytes = [] {
        using namespace Declarations;
        Startup::InitProgram();
        TempFolder folder;
        ResetProgramState();
        folder.write("base.dat", quietVersion);
        store.DatFilePath = folder.file("base.dat");
        AnswerNo quiet;
        FileLoad();
        FileWrite();
        std::string saved = folder.read("base.dat");
        ResetProgramState();
        return saved;
    }();
    return bytes;
}

void DatTest::SetUp()
{
    using namespace Declarations;
    BaselineDat(); // may make its own program folder
    ProgramFolder::setOverride(dir.path());
    ResetProgramState();
    store.DatFilePath = dir.file("test.dat");
    savedTerminate = TerminateProgram;
    savedViewer = ViewerHook;
    TerminateProgram = [this] { ++terminated; };
    ViewerHook = [this](const std::string& path) {
        viewed.push_back(path);
        return viewerStarts;
    };
}

void DatTest::TearDown()
{
    Declarations::TerminateProgram = savedTerminate;
    Declarations::ViewerHook = savedViewer;
    ResetProgramState();
}

void DatTest::writeBaseline(
    const std::vector<std::tuple<std::string, std::string, std::optional<std::string>>>& keys)
{
    IniFile::Document doc = IniFile::Document::parse(BaselineDat());
    for (const auto& [section, key, value] : keys) {
        if (value)
            doc.set(section, key, *value);
        else
            doc.remove(section, key);
    }
    writeDat(doc.serialize());
}

} // namespace DatTesting
