// The file and option commands of the main window over the program's own DAT
// reader and writer.
#include "expected_caption.h"
#include "platform/inifile.h"
#include "platform/program_folder.h"
#include "scripted_dialogs.h"
#include "shell/ui/editor_window.h"
#include "shell/ui/shell_hooks.h"
#include "shell/ui/verivi_main.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/option_menus.h"
#include "store/settings_file.h"
#include "store/viewer.h"
#include "temp_folder.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

using namespace Shell;
using Declarations::store;

namespace {

// SetUp registers this class as the Timers tab's editor, so the window builds one when a file
// opens. Tests change hangTime and then call DoApply through applyEdit.
class TimersEditor : public EditorWindow {
public:
    explicit TimersEditor(QWidget* parent) : EditorWindow(Tab::Timers, parent) {}
    // Stores a new hang time for port 1, as the Timers editor's Apply does.
    int DoApply() override
    {
        store.HangTime1[1] = hangTime;
        store.HangTime1Changed[1] = Declarations::Changed;
        // Once DataSaved is false, the store holds unsaved edits. The tests then script an answer
        // to the save-first question that Open and the option commands ask.
        store.DataSaved = false;
        EditState() = Declarations::NoEdits;
        return 0;
    }
    // The default is used only until applyEdit overwrites it before a DoApply.
    std::string hangTime = "77";
};

// The file a first load of a bare Version section saves: every item defaulted.
std::string baselineDat()
{
    // The immediately invoked lambda runs once per test program, and its result stays in a
    // function-local static. Every test therefore starts from the same bytes without loading and
    // saving again.
    static const std::string bytes = [] {
        // This folder lives only as long as the lambda; only the saved bytes outlive it.
        TempFolder dir;
        // Made with every option fitted, then saved with them off: the keys
        // the options hide hold valid values, so turning one on reports
        // nothing.
        dir.write("base.dat",
                  "[Version]\r\nFirmwareVersion=770\r\nConverted=770\r\nHasRTC=1\r\nHasEEPROM=1\r\n"
                  "HasZE7=1\r\nDVRWrite=0\r\n");
        // The store is cleared and the program version set before the load reads the file's
        // Version section.
        Declarations::ClearData();
        store.ProgramVersion = "7.70";
        store.ProgramVersionPrefix = "77";
        store.DatFilePath = dir.file("base.dat");
        AnswerNo quiet; // the reader may offer its report of defaulted items
        Declarations::FileLoad();
        EXPECT_TRUE(store.FileLoaded);
        // The save writes every defaulted item into base.dat. After it, WriteSetting turns each
        // option key off one at a time.
        EXPECT_TRUE(Declarations::FileWrite());
        for (const char* option : {"HasRTC", "HasEEPROM", "HasZE7"})
            Declarations::WriteSetting("Version", option, "0", dir.file("base.dat"));
        // A load moves the identifier keys a save writes onto the keys it
        // reads; the file as a load leaves it loads without changing.
        Declarations::FileLoad();
        std::string saved = dir.read("base.dat");
        // The shared store and option menus are reset so that no test sees the state this load
        // left.
        store = Declarations::Store{};
        Declarations::optionMenus = {};
        return saved;
    }();
    return bytes;
}

} // namespace

// Each test gets its own folder as the program folder, a copy of the baseline as a.dat, a viewer
// hook that answers true and an end-program hook that only counts. It also gets a fresh main
// window. TearDown puts back the hooks and editor maker, clears the store, and checks that no load
// was fatal.
class DatFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = baselineDat();
        // From here on, the settings and error.log belong in this test's folder.
        ProgramFolder::setOverride(dir.path());
        store = Declarations::Store{};
        Declarations::optionMenus = {};
        dir.write("a.dat", base);
        // The old hook is kept so TearDown can restore it; the replacement answers true for any
        // path.
        savedViewer = Declarations::ViewerHook;
        Declarations::ViewerHook = [](const std::string&) { return true; };
        // Exit requests are counted here instead of quitting the test program, and
        // RecentFilesComeBackAfterExit checks the count.
        ShellHooks::endProgram = [this](int) { ++ended; };
        // TearDown removes this maker again by passing nullptr.
        EditorFactory::setMaker(Tab::Timers, [](QWidget* p) { return new TimersEditor(p); });
        w = makeWindow();
    }
    void TearDown() override
    {
        // The window is destroyed before the hooks and the editor maker are reset.
        w.reset();
        EditorFactory::setMaker(Tab::Timers, nullptr);
        ShellHooks::endProgram = ShellHooks::QuitApplication;
        Declarations::ViewerHook = savedViewer;
        store = Declarations::Store{};
        Declarations::optionMenus = {};
        // A Fatal load would end the real program, so no test may cause one.
        EXPECT_EQ(terminated, 0);
    }
    // The main window over the program's own reader, counting the loads
    // that would end the program.
    std::unique_ptr<VeriviMain> makeWindow()
    {
        // The wrapper counts each Fatal result instead of acting on it, then passes the result on
        // unchanged to the window.
        auto load = [this](const std::optional<Declarations::VersionKey>& option) {
            const auto result = Declarations::FileLoad(option);
            if (result == Declarations::LoadResult::Fatal)
                ++terminated;
            return result;
        };
        // The window gets this load and the store's writer. Both report to saveNotice, so a test
        // can check that a save showed and then hid its wait window.
        return std::make_unique<VeriviMain>(Shell::DatFileAccess{load, Shell::StoreDatFile(&saveNotice).write},
                                            &saveNotice);
    }
    // Items are looked up by object name, such as "mnuFileOpen"; an unknown name yields nullptr.
    QAction* item(const char* name) { return w->findChild<QAction*>(name); }
    void open(const std::string& name)
    {
        // The scripted dialogs answer the file dialog with this path. The ASSERT below leaves only
        // this helper, and the calling test carries on.
        ScriptedDialogs d;
        d.openFile(dir.file(name));
        item("mnuFileOpen")->trigger();
        ASSERT_TRUE(store.FileLoaded);
    }
    void applyEdit(const std::string& hangTime)
    {
        // The editor exists only once a file is open, so open must come first. The cast holds
        // because SetUp registered TimersEditor.
        auto* timers = static_cast<TimersEditor*>(w->existingEditor(Tab::Timers));
        ASSERT_NE(timers, nullptr);
        timers->hangTime = hangTime;
        timers->DoApply();
    }
    std::string hangTimeIn(const std::string& name)
    {
        // The value comes straight from the file on disk under "HangTime1(1)". It shows what a
        // save wrote, not what the store holds.
        return Declarations::ReadSetting("Timers", "HangTime1(1)", dir.file(name));
    }

    // Notes when a save shows (true) and hides (false) its wait window.
    struct : Declarations::SaveNotice {
        // Each save should add true and then false.
        std::vector<bool> calls;
        void saving(bool visible) override { calls.push_back(visible); }
    } saveNotice;
    TempFolder dir;
    std::string base;
    std::unique_ptr<VeriviMain> w;
    // The load wrapper in makeWindow raises this count, and TearDown expects it to be zero.
    int terminated = 0;
    // The endProgram hook raises this count.
    int ended = 0;
    std::function<bool(const std::string&)> savedViewer;
};

TEST_F(DatFileCommandsTest, OpenShowsTheFileInTheTabStripAndCaption)
{
    // With no file open, the caption is the program version alone.
    EXPECT_EQ(w->windowTitle(), "7.70");
    open("a.dat");
    EXPECT_TRUE(w->SSTabEx2()->isEnabled());
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), 0);
    EXPECT_EQ(w->windowTitle().toStdString(), ExpectedCaption(dir.file("a.dat")));
    EXPECT_NE(w->existingEditor(Tab::Timers), nullptr);
    for (const char* m : {"mnuRTC", "mnuZE7", "mnuEEPROM", "mnuDVR"})
        EXPECT_TRUE(w->findChild<QMenu*>(m)->menuAction()->isEnabled()) << m;
    // The baseline was saved with HasRTC=0, so No is the checked item.
    EXPECT_TRUE(item("mnuRTCno")->isChecked());
    EXPECT_FALSE(item("mnuRTCyes")->isChecked());
}

TEST_F(DatFileCommandsTest, SaveWritesAppliedEditsIntoTheOpenFile)
{
    open("a.dat");
    applyEdit("77");
    // applyEdit left unsaved data, so the Save below has something to write.
    ASSERT_FALSE(store.DataSaved);
    ScriptedDialogs d;
    item("mnuFileSave")->trigger();
    EXPECT_TRUE(store.DataSaved);
    EXPECT_EQ(hangTimeIn("a.dat"), "77");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(saveNotice.calls, (std::vector<bool>{true, false}));
}

TEST_F(DatFileCommandsTest, SaveAsKeepsEveryOtherFileUnlessTheUserAgrees)
{
    open("a.dat");
    dir.write("other.dat", base);
    applyEdit("88");
    {
        SCOPED_TRACE("Cancel");
        ScriptedDialogs d;
        // An empty name from the save dialog counts as Cancel.
        d.saveFile("");
        item("mnuFileSaveAs")->trigger();
        EXPECT_EQ(d.messages().at(0).title, "Save As Cancelled");
    }
    {
        SCOPED_TRACE("overwrite refused");
        ScriptedDialogs d;
        // The chosen file already exists, so the writer asks before overwriting, and No keeps
        // other.dat.
        d.saveFile(dir.file("other.dat")).answer(Dialogs::No);
        item("mnuFileSaveAs")->trigger();
        EXPECT_EQ(dir.read("other.dat"), base);
    }
    {
        SCOPED_TRACE("read-only target");
        // Yes to overwriting still fails on a read-only file, and the target keeps its bytes.
        ASSERT_EQ(::chmod(dir.file("other.dat").c_str(), 0444), 0);
        ScriptedDialogs d;
        d.saveFile(dir.file("other.dat")).answer(Dialogs::Yes);
        item("mnuFileSaveAs")->trigger();
        EXPECT_EQ(dir.read("other.dat"), base);
        EXPECT_GE(d.messages().size(), 2u); // the question and the writer's report
        ASSERT_EQ(::chmod(dir.file("other.dat").c_str(), 0644), 0);
    }
    // After the three refused attempts, nothing is saved, the open file is still a.dat, and the
    // recent list holds one entry.
    EXPECT_FALSE(store.DataSaved);
    EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
    EXPECT_EQ(hangTimeIn("a.dat"), hangTimeIn("other.dat"));
    EXPECT_EQ(w->mnuFilesList(2), nullptr);

    ScriptedDialogs d;
    d.saveFile(dir.file("new.dat"));
    item("mnuFileSaveAs")->trigger();
    EXPECT_TRUE(store.DataSaved);
    EXPECT_EQ(hangTimeIn("new.dat"), "88");
    EXPECT_EQ(w->windowTitle().toStdString(), ExpectedCaption(dir.file("new.dat")));
    EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("new.dat"));
    // Save As writes only the new file; a.dat keeps the baseline bytes.
    EXPECT_EQ(dir.read("a.dat"), base);
}

TEST_F(DatFileCommandsTest, OptionMenuRewritesTheKeyAndReloadsFromDisk)
{
    open("a.dat");
    {
        ScriptedDialogs d;
        // Cancel on the first question leaves the file as it was.
        d.answer(Dialogs::Cancel);
        item("mnuRTCyes")->trigger();
        EXPECT_EQ(dir.read("a.dat"), base);
    }
    applyEdit("99");
    ScriptedDialogs d;
    // Unsaved edits first: saved under the same name, then the change.
    d.answer(Dialogs::Yes).saveFile(dir.file("a.dat")).answer(Dialogs::Yes).answer(Dialogs::OK);
    // The change writes HasRTC=1 and reloads, so the store, the menus and the hang time follow the
    // file.
    item("mnuRTCyes")->trigger();
    EXPECT_EQ(Declarations::ReadSetting("Version", "HasRTC", dir.file("a.dat")), "1");
    EXPECT_TRUE(store.HasRTC);
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(hangTimeIn("a.dat"), "99");
    EXPECT_EQ(store.HangTime1[1], "99"); // read back by the reload
    EXPECT_TRUE(item("mnuRTCyes")->isChecked());
    EXPECT_FALSE(item("mnuRTCno")->isChecked());
    // The Timers editor outlives the reload.
    EXPECT_NE(w->existingEditor(Tab::Timers), nullptr);
}

TEST_F(DatFileCommandsTest, AnOptionReachesTheFileOnlyWithAReloadThatGoesThrough)
{
    open("a.dat");
    // The file now says another firmware version: the reload asks about it.
    Declarations::WriteSetting("Version", "FirmwareVersion", "760", dir.file("a.dat"));
    const std::string before = dir.read("a.dat");
    {
        SCOPED_TRACE("version refused");
        ScriptedDialogs d;
        // The first box is answered OK and the version question No, so the file keeps the bytes
        // read before.
        d.answer(Dialogs::OK).answer(Dialogs::No);
        item("mnuRTCyes")->trigger();
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[1].title, "VERSION DIFFERENCE");
        EXPECT_EQ(dir.read("a.dat"), before);
        EXPECT_TRUE(store.FileLoaded);
        // The refused reload leaves the option off and No checked.
        EXPECT_FALSE(store.HasRTC);
        EXPECT_TRUE(item("mnuRTCno")->isChecked());
        EXPECT_FALSE(item("mnuRTCyes")->isChecked());
    }
    {
        SCOPED_TRACE("DVR, version refused");
        ScriptedDialogs d;
        // A single No refuses the DVR change, and the file and menu stay as they were.
        d.answer(Dialogs::No);
        item("mnuDVRWrite")->trigger();
        EXPECT_EQ(dir.read("a.dat"), before);
        EXPECT_TRUE(item("mnuDVRNoWrite")->isChecked());
        EXPECT_FALSE(item("mnuDVRWrite")->isChecked());
    }
    SCOPED_TRACE("version accepted, not overwritten");
    ScriptedDialogs d;
    // The answers are OK, then Yes to the version difference, then No. HasRTC is written while
    // FirmwareVersion stays 760.
    d.answer(Dialogs::OK).answer(Dialogs::Yes).answer(Dialogs::No);
    item("mnuRTCyes")->trigger();
    EXPECT_EQ(d.messages().size(), 3u);
    EXPECT_EQ(Declarations::ReadSetting("Version", "HasRTC", dir.file("a.dat")), "1");
    EXPECT_EQ(Declarations::ReadSetting("Version", "FirmwareVersion", dir.file("a.dat")), "760");
    EXPECT_TRUE(store.HasRTC);
    EXPECT_TRUE(item("mnuRTCyes")->isChecked());
    EXPECT_FALSE(item("mnuRTCno")->isChecked());
}

TEST_F(DatFileCommandsTest, RecentFilesComeBackAfterExit)
{
    dir.write("b.dat", base);
    open("a.dat");
    open("b.dat");
    {
        ScriptedDialogs d;
        // Exit reaches the endProgram hook once.
        item("mnuFileExit")->trigger();
        EXPECT_EQ(ended, 1);
    }
    // Once a.dat is removed, the new window's recent list shows only b.dat, at the first place.
    std::filesystem::remove(dir.file("a.dat"));
    w = makeWindow();
    EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("b.dat"));
    EXPECT_EQ(w->mnuFilesList(2), nullptr);
    // Choosing the first recent entry loads b.dat.
    item("mnuFilesList1")->trigger();
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(store.DatFilePath, dir.file("b.dat"));
}

TEST_F(DatFileCommandsTest, ARefusedFileLeavesTheWindowTheRecentListAndTheFilesAsTheyWere)
{
    dir.write("empty.dat", "");
    auto refuseEmptyFile = [&] {
        ScriptedDialogs d;
        // No version: typed in, found different, refused.
        d.openFile(dir.file("empty.dat")).answer(Dialogs::Yes).input("600").answer(Dialogs::No);
        item("mnuFileOpen")->trigger();
        EXPECT_EQ(d.messages().size(), 2u);
    };
    {
        SCOPED_TRACE("no file open");
        refuseEmptyFile();
        EXPECT_FALSE(store.FileLoaded);
        EXPECT_EQ(w->windowTitle(), "7.70");
        EXPECT_FALSE(w->SSTabEx2()->isEnabled());
        EXPECT_EQ(w->mnuFilesList(1), nullptr);
        // The refused load writes nothing into the empty file.
        EXPECT_EQ(dir.read("empty.dat"), "");
    }
    SCOPED_TRACE("a file open");
    open("a.dat");
    applyEdit("66");
    const QString caption = w->windowTitle();
    const std::string aBytes = dir.read("a.dat");
    {
        ScriptedDialogs d;
        d.answer(Dialogs::No); // do not save first
        d.openFile(dir.file("empty.dat")).answer(Dialogs::Yes).input("600").answer(Dialogs::No);
        item("mnuFileOpen")->trigger();
    }
    EXPECT_EQ(dir.read("empty.dat"), "");
    EXPECT_EQ(dir.read("a.dat"), aBytes);
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
    EXPECT_EQ(store.HangTime1[1], "66");
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_TRUE(w->SSTabEx2()->isEnabled());
    // The window stays on the Timers tab it showed before the refused open.
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), static_cast<int>(Tab::Timers));
    EXPECT_NE(w->existingEditor(Tab::Timers), nullptr);
    EXPECT_TRUE(item("mnuRTCno")->isChecked());
    EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("a.dat"));
    EXPECT_EQ(w->mnuFilesList(2), nullptr);
    // The open file is still the one saved to.
    ScriptedDialogs d;
    item("mnuFileSave")->trigger();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(hangTimeIn("a.dat"), "66");
}

TEST_F(DatFileCommandsTest, AFileThatCannotBeReadOrIsNoTextIsRefusedUntouched)
{
    // A valid DAT file with one NUL, a picture's start, and random bytes with
    // lone line ends: none of them may be loaded or written to.
    dir.write("nul.dat", base + std::string(1, '\0'));
    dir.write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20));
    std::string noise;
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 2654435761u) >> 13);
    dir.write("noise.bin", noise);
    dir.write("locked.dat", base);
    // Mode 0 denies reading to an ordinary user; the loop skips this case for a user who can still
    // read it.
    ASSERT_EQ(::chmod(dir.file("locked.dat").c_str(), 0), 0);
    // This is a folder named like a DAT file.
    ASSERT_TRUE(std::filesystem::create_directory(dir.file("folder.dat")));

    const std::string notDat =
        "\r\n\r\nIt holds binary data (a NUL byte).  Nothing was loaded and the file was not changed.";
    // The reason is the C library's, in the desktop's language.
    const auto unread = [](const std::string& path, int error) {
        return "The file could not be read\r\n\r\n" + path + "\r\n\r\n" + std::strerror(error)
            + ".  Nothing was loaded.";
    };
    struct Case {
        const char* name;
        std::string path;
        std::string text; // the box's, after "The file ... \r\n\r\n" and the path
        bool throughOpen; // Open's own check stops a folder before the load
    };
    const Case cases[] = {
        {"a NUL in a DAT file", dir.file("nul.dat"),
         "The file is not a DAT file\r\n\r\n" + dir.file("nul.dat") + notDat, true},
        {"a picture", dir.file("picture.png"), "The file is not a DAT file\r\n\r\n" + dir.file("picture.png") + notDat,
         true},
        {"random bytes", dir.file("noise.bin"), "The file is not a DAT file\r\n\r\n" + dir.file("noise.bin") + notDat,
         true},
        {"an input/output error", "/proc/self/mem", unread("/proc/self/mem", EIO), true},
        {"no permission", dir.file("locked.dat"), unread(dir.file("locked.dat"), EACCES), true},
        {"a folder", dir.file("folder.dat"), unread(dir.file("folder.dat"), EISDIR), false},
    };
    ASSERT_NE(noise.find('\0'), std::string::npos);

    open("a.dat");
    applyEdit("66");
    const QString caption = w->windowTitle();
    const std::string aBytes = dir.read("a.dat");
    // error.log must not grow, because a refused file is reported only in a box.
    const std::string errorLog = dir.read("error.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == dir.file("locked.dat") && ::access(c.path.c_str(), R_OK) == 0) {
            std::cout << "skipped " << c.name << ": a privileged user reads a file without read permission\n";
            continue;
        }
        // Only regular files in the test's folder have bytes to compare; /proc/self/mem and the
        // folder do not.
        const bool ours = c.path.starts_with(dir.path() + "/") && std::filesystem::is_regular_file(c.path);
        const std::string name = ours ? c.path.substr(dir.path().size() + 1) : "";
        const std::string bytesBefore = ours ? dir.read(name) : "";
        {
            ScriptedDialogs d;
            d.answer(Dialogs::No); // do not save first
            if (c.throughOpen) {
                d.openFile(c.path);
                item("mnuFileOpen")->trigger();
            } else {
                // Every open ends in the same load.
                EXPECT_TRUE(w->files().UnsavedChangesPrompt(FileCommands::OpenQuestion));
                EXPECT_FALSE(w->files().LoadDatFile(c.path));
            }
            const auto boxes = d.messages();
            // The first box is the unsaved-edits question and the second is the error.
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[1].title, "File Open Error");
            EXPECT_EQ(boxes[1].text, c.text);
            EXPECT_EQ(boxes[1].style, Dialogs::OKOnly | Dialogs::Exclamation);
        }
        if (ours) {
            EXPECT_EQ(dir.read(name), bytesBefore);
        }
        EXPECT_EQ(dir.read("a.dat"), aBytes);
        EXPECT_EQ(dir.read("error.log"), errorLog);
        EXPECT_TRUE(store.FileLoaded);
        EXPECT_FALSE(store.DataSaved);
        EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
        EXPECT_EQ(store.HangTime1[1], "66");
        EXPECT_EQ(w->windowTitle(), caption);
        EXPECT_TRUE(w->SSTabEx2()->isEnabled());
        EXPECT_NE(w->existingEditor(Tab::Timers), nullptr);
        EXPECT_TRUE(item("mnuRTCno")->isChecked());
        EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("a.dat"));
        EXPECT_EQ(w->mnuFilesList(2), nullptr);
    }
    ASSERT_EQ(::chmod(dir.file("locked.dat").c_str(), 0644), 0);
    // The open file is still the one saved to.
    ScriptedDialogs d;
    item("mnuFileSave")->trigger();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(hangTimeIn("a.dat"), "66");
}

TEST_F(DatFileCommandsTest, TheNextSaveRemovesWhatAKilledSaveLeftBesideTheFile)
{
    open("a.dat");
    applyEdit("44");
    // A save killed part-way leaves its temporary file, as large as the file;
    // a file of another name and one of the user's stay.
    const std::string folder = dir.path() + "/";
    // a.dat's temporary prefix plus six characters gives the name a killed replace of a.dat would
    // leave. The name built from b.dat's prefix, and a.dat.bak, belong to other files and must
    // stay.
    const std::string leftOver = IniFile::temporaryPrefix(dir.file("a.dat")).substr(folder.size()) + "q7Lm2Z";
    const std::string others[] = {IniFile::temporaryPrefix(dir.file("b.dat")).substr(folder.size()) + "q7Lm2Z",
                                  "a.dat.bak"};
    dir.write(leftOver, base);
    for (const std::string& name : others)
        dir.write(name, "mine");

    ScriptedDialogs d;
    item("mnuFileSave")->trigger();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(store.DataSaved);
    EXPECT_EQ(hangTimeIn("a.dat"), "44");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only a.dat's leftover is gone. error.log is listed because this test's folder is the program
    // folder.
    std::vector<std::string> expected = {"a.dat", "a.dat.bak", others[0], "error.log"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// A file opened and saved opens again without a question or a report, and
// saves the same bytes: a "NONE" macro number stays no macro, and the
// byte-order marks editors put before [Version] are no part of the file.
TEST_F(DatFileCommandsTest, WhatASaveWroteOpensAgainAsItWasSaved)
{
    // A copy of the baseline with two macro numbers set to NONE.
    IniFile::Document none = IniFile::Document::parse(base);
    none.set("Scheduler", "MacroToRun(1)", "NONE");
    none.set("Timers", "InActivityMacro(2)", "NONE");
    struct Case {
        const char* name;
        std::string bytes;
        const char* macroToRun; // as saved
    };
    // The expected MacroToRun(1) is what each saved file holds: 00 after NONE, and 90 for the
    // baseline read behind marks.
    const Case cases[] = {
        {"NONE in two macro numbers", none.serialize(), "00"},
        {"a byte-order mark", "\xEF\xBB\xBF" + base, "90"},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + base, "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("a.dat", c.bytes);
        std::string saved[2];
        // Two rounds of open and save are run, and the second save must write the bytes of the
        // first.
        for (std::string& save : saved) {
            ScriptedDialogs d; // a question or the report's summary would be unexpected
            d.openFile(dir.file("a.dat"));
            item("mnuFileOpen")->trigger();
            ASSERT_TRUE(store.FileLoaded);
            item("mnuFileSave")->trigger();
            EXPECT_TRUE(d.messages().empty());
            EXPECT_TRUE(store.DataSaved);
            save = dir.read("a.dat");
            EXPECT_EQ(Declarations::ReadSetting("Scheduler", "MacroToRun(1)", dir.file("a.dat")), c.macroToRun);
        }
        // The first line where the saves part, if they do.
        const auto firstDifference = [&] {
            const auto at = std::mismatch(saved[0].begin(), saved[0].end(), saved[1].begin(), saved[1].end());
            // The search backs up from the first differing byte to the start of its line, then
            // shows up to 60 characters, so a failure names the line.
            const size_t start = saved[0].rfind('\n', static_cast<size_t>(at.first - saved[0].begin()));
            // The saves count as equal only when both iterators reached their ends, which also
            // rules out one save being a prefix of the other.
            return at.first == saved[0].end() && at.second == saved[1].end()
                ? std::string()
                : saved[0].substr(start == std::string::npos ? 0 : start + 1, 60);
        };
        EXPECT_EQ(firstDifference(), "");
        // No byte-order mark survives a save.
        EXPECT_FALSE(saved[1].starts_with("\xEF\xBB\xBF"));
        EXPECT_EQ(store.MacroToRun[1], c.macroToRun);
    }
}
