#include "dat_fixture.h"

#include "platform/program_folder.h"
#include "shell/startup.h"

#include <algorithm>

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
        // Loaded and saved once with every option fitted, so that the keys
        // the options hide hold valid values too: turning an option on in
        // a test then reports nothing of its own.
        std::string fitted = quietVersion;
        for (const char* option : {"HasRTC", "HasEEPROM", "HasZE7"}) {
            const std::string off = std::string(option) + "=0";
            fitted.replace(fitted.find(off), off.size(), std::string(option) + "=1");
        }
        folder.write("base.dat", fitted);
        store.DatFilePath = folder.file("base.dat");
        AnswerNo quiet;
        FileLoad();
        FileWrite();
        IniFile::Document doc = IniFile::Document::parse(folder.read("base.dat"));
        for (const char* option : {"HasRTC", "HasEEPROM", "HasZE7"})
            doc.set("Version", option, "0");
        folder.write("base.dat", doc.serialize());
        // A load moves the identifier keys the save wrote; after the second
        // round a load and a save leave the file as it is.
        for (int round = 0; round < 2; ++round) {
            FileLoad();
            FileWrite();
        }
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
    savedViewer = ViewerHook;
    ViewerHook = [this](const std::string& path) {
        viewed.push_back(path);
        return viewerStarts;
    };
}

void DatTest::TearDown()
{
    Declarations::ViewerHook = savedViewer;
    ResetProgramState();
}

void DatTest::writeBaseline(const std::vector<std::tuple<std::string, std::string, std::optional<std::string>>>& keys)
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

std::string firstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    size_t start = a.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    auto line = [&](const std::string& s) { return s.substr(start, s.find('\r', start) - start); };
    return "line " + std::to_string(std::count(a.begin(), a.begin() + static_cast<long>(start), '\n') + 1) + ": '"
        + line(a) + "' then '" + line(b) + "'";
}

} // namespace DatTesting
