#include "expected_caption.h"
#include "scripted_dialogs.h"
#include "shell/file_commands.h"
#include "shell/tabs.h"
#include "shell_doubles.h"
#include "store/settings_file.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Shell;
using Declarations::store;

namespace {
// Compared byte for byte with what the open prompt shows, including the CR LF breaks and the blank
// line before the question.
const char* const UnsavedTitle = "UNSAVED CHANGES IN YOUR DAT FILE";
const char* const UnsavedText = "You have not saved your current .DAT file changes.\r\n"
                                "All changes will be lost unless you save the file.\r\n\r\n"
                                "Do you want to save the current .DAT file before opening a different .DAT file?";
// The exit prompt is a single line with no breaks, unlike the open prompt.
const char* const ExitText = "You have not saved your new settings. All changes will be lost unless you do. Do "
                             "you want to save the database file before exiting?";
} // namespace

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is a global shared by every test, so it is rebuilt here; setting the version
        // makes captions match ExpectedCaption.
        store = Declarations::Store{};
        store.ProgramVersion = "7.70";
        // a.dat and b.dat are valid files; broken.dat holds only a [Version] header, which the
        // tests expect the reader to refuse.
        dir.write("a.dat", tinyDat());
        dir.write("b.dat", tinyDat());
        dir.write("broken.dat", "[Version]\r\n");
    }
    // Reset again so later suites do not start with this test's loaded file or flags.
    void TearDown() override { store = Declarations::Store{}; }

    // A file loaded as Open leaves it, with unsaved edits when asked.
    void loaded(const std::string& name, bool unsaved = false)
    {
        // Loads through the DAT double directly, not through FileCommands, so no dialog, recent
        // entry or caption change is involved.
        store.DatFilePath = dir.file(name);
        dat.load();
        ASSERT_TRUE(store.FileLoaded);
        // DataSaved false is what makes the commands raise the unsaved-changes prompt.
        store.DataSaved = !unsaved;
        // Clearing the record means a later check of loads sees only the command's own loads.
        dat.loads.clear();
    }
    std::string ini() const { return dir.file("verivi.ini"); }

    TempFolder dir;
    RecordingHost host;
    TinyDatFile dat;
    RecentFiles recent;
    // Declared after host, recent and dat because members are built in declaration order, and
    // FileCommands is given those three at construction.
    FileCommands files{host, recent, dat.access()};
};

TEST_F(FileCommandsTest, OpenLoadsTheChosenFileAndListsIt)
{
    ScriptedDialogs d;
    d.openFile(dir.file("a.dat"));
    // Set beforehand so the test can see that a successful Open clears it.
    store.LoadedFromDownload = true;
    files.Open();

    ASSERT_EQ(d.shown().size(), 1u);
    EXPECT_EQ(d.shown()[0].title, "Open Controller Database File");
    EXPECT_EQ(dat.loads, std::vector<std::string>{dir.file("a.dat")});
    // One unload means the previous state is dropped once before the new file is read.
    EXPECT_EQ(host.unloads, 1);
    EXPECT_FALSE(store.LoadedFromDownload);
    EXPECT_EQ(recent.entries(), std::vector<std::string>{dir.file("a.dat")});
    EXPECT_EQ(host.caption, ExpectedCaption(dir.file("a.dat")));
    EXPECT_EQ(host.shownLoads, 1);
}

TEST_F(FileCommandsTest, OpenThatGoesNowhereKeepsTheOpenFile)
{
    struct Case {
        const char* name;
        // An empty answer makes the scripted open dialog act as cancelled.
        std::string chosen; // "" cancels
        std::vector<std::pair<std::string, std::string>> boxes;
    };
    const Case cases[] = {
        {"cancelled", "", {}},
        {"missing file",
         dir.file("gone.dat"),
         {{"File Open Error", "The file does not exist\r\n\r\n" + dir.file("gone.dat")}}},
        {"a folder", dir.path(), {{"File Open Error", "The file does not exist\r\n\r\n" + dir.path()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from b.dat loaded and saved, so no unsaved prompt appears and only the
        // error box and the beep are counted.
        loaded("b.dat");
        ScriptedDialogs d;
        d.openFile(c.chosen);
        files.Open();
        // Each way of going nowhere beeps exactly once, including a plain cancel that shows no
        // box.
        EXPECT_EQ(d.beeps(), 1);
        ASSERT_EQ(d.messages().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(d.messages()[i].title, c.boxes[i].first);
            EXPECT_EQ(d.messages()[i].text, c.boxes[i].second);
        }
        EXPECT_EQ(store.DatFilePath, dir.file("b.dat"));
        EXPECT_TRUE(store.FileLoaded);
        EXPECT_TRUE(dat.loads.empty());
        EXPECT_EQ(host.unloads, 0);
    }
}

TEST_F(FileCommandsTest, AFileTheReaderRefusesLeavesTheOpenFileAsItWas)
{
    {
        SCOPED_TRACE("no file open");
        ScriptedDialogs d;
        d.openFile(dir.file("broken.dat"));
        files.Open();
        EXPECT_EQ(dat.loads.size(), 1u);
        EXPECT_FALSE(store.FileLoaded);
        EXPECT_EQ(store.DatFilePath, "");
        EXPECT_TRUE(recent.entries().empty());
        EXPECT_EQ(host.caption, "");
        EXPECT_EQ(host.shownLoads + host.shownAgain, 0);
    }
    SCOPED_TRACE("a file open, with unsaved edits");
    // These flags make the open file's state differ from a fresh one, so a partly applied refused
    // load would show up.
    dir.write("a.dat", tinyDat("HasRTC=1\r\nHasZE7=0\r\nHasEEPROM=1\r\nDVRWrite=0\r\n"));
    loaded("a.dat", true);
    // An unsaved edit that must survive the refused load.
    store.HangTime1[1] = "77";
    recent.update(dir.file("a.dat"));
    host.caption = "Raduva Verivi Programmer  7.70  a.dat";
    // Menu state and the broken file's bytes are captured now so both paths can be checked against
    // them afterwards.
    const Declarations::OptionMenuState menus = Declarations::optionMenus;
    const std::string broken = dir.read("broken.dat");

    for (bool fromRecent : {false, true}) {
        ScriptedDialogs d;
        // Declines saving first, so the command goes straight on to the load.
        d.answer(Dialogs::No); // do not save first
        if (fromRecent) {
            // The recent list puts the newest entry first, so this order leaves broken.dat as
            // entry 2 and a.dat as entry 1.
            recent.update(dir.file("broken.dat"));
            recent.update(dir.file("a.dat"));
        } else {
            d.openFile(dir.file("broken.dat"));
        }
        // Captured after any list update so the check shows that the failed load leaves the list
        // as it was.
        const std::vector<std::string> listed = recent.entries();
        if (fromRecent)
            files.OpenRecent(2);
        else
            files.Open();
        EXPECT_EQ(dat.loads.back(), dir.file("broken.dat"));
        EXPECT_TRUE(store.FileLoaded);
        EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
        EXPECT_EQ(store.HangTime1[1], "77");
        EXPECT_TRUE(store.HasRTC);
        EXPECT_FALSE(store.DataSaved);
        EXPECT_EQ(Declarations::optionMenus, menus);
        EXPECT_EQ(recent.entries(), listed);
        EXPECT_EQ(host.caption, "Raduva Verivi Programmer  7.70  a.dat");
        EXPECT_EQ(host.shownLoads, 0);
        EXPECT_EQ(dir.read("broken.dat"), broken);
    }
    // The current file is shown again once for each of the two refused loads.
    EXPECT_EQ(host.shownAgain, 2);
}

TEST_F(FileCommandsTest, ALoadThatFailsBeyondRepairEndsTheProgram)
{
    const std::string fatal = dir.file("fatal.dat");
    // The extra key makes the test's DAT double fail this load beyond repair, which should end the
    // program with a failure code.
    dir.write("fatal.dat", tinyDat() + "Fatal=1\r\n");
    // Ended at once: nothing is shown or listed.
    auto expectEnded = [&] {
        EXPECT_EQ(dat.loads.back(), fatal);
        EXPECT_TRUE(host.ended);
        EXPECT_EQ(host.exitCode, EXIT_FAILURE);
        EXPECT_EQ(host.shownLoads + host.shownAgain, 0);
        EXPECT_EQ(host.caption, "");
    };
    {
        ScriptedDialogs d;
        d.openFile(fatal);
        files.Open();
    }
    // Opened from the dialog, the file never reaches the recent list.
    expectEnded();
    EXPECT_TRUE(recent.entries().empty());

    // A fresh host so the second run's ended flag and counters start clean.
    host = RecordingHost{};
    recent.update(fatal);
    files.OpenRecent(1);
    expectEnded();
    // Opened from the list, the entry stays where it was.
    EXPECT_EQ(recent.entries(), std::vector<std::string>{fatal});
}

TEST_F(FileCommandsTest, EveryFileCommandStopsAtTheGuard)
{
    loaded("a.dat", true);
    recent.update(dir.file("b.dat"));
    // A refused guard must stop every command before any prompt, load, write or exit.
    host.guardResult = GuardRefused;
    ScriptedDialogs d; // any box fails the test
    files.Open();
    files.OpenRecent(1);
    files.Save();
    EXPECT_FALSE(files.SaveAs());
    files.Exit();
    EXPECT_EQ(files.CloseRequest(), FileCommands::CloseAnswer::KeepOpen);
    // Six commands were called and each consults the guard once.
    EXPECT_EQ(host.guardCalls, 6);
    EXPECT_TRUE(dat.loads.empty());
    EXPECT_TRUE(dat.writes.empty());
    EXPECT_FALSE(host.ended);
    EXPECT_FALSE(dir.exists("verivi.ini"));
    EXPECT_FALSE(store.DataSaved);
}

TEST_F(FileCommandsTest, UnsavedChangesPromptBeforeOpening)
{
    struct Case {
        const char* name;
        int answer;
        std::string saveAs; // the save dialog's answer when asked
        bool opens;
        std::vector<std::string> written;
    };
    // Yes leads to the save dialog; cancelling that save cancels the open too, as Cancel does.
    const Case cases[] = {
        {"Cancel", Dialogs::Cancel, "", false, {}},
        {"No", Dialogs::No, "", true, {}},
        {"Yes, saved", Dialogs::Yes, "new.dat", true, {"new.dat"}},
        {"Yes, but the save was cancelled", Dialogs::Yes, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loaded("a.dat", true);
        dat.writes.clear();
        ScriptedDialogs d;
        d.answer(c.answer);
        // The save dialog is queued only when Yes will reach it; an empty name cancels the save.
        if (c.answer == Dialogs::Yes)
            d.saveFile(c.saveAs.empty() ? "" : dir.file(c.saveAs));
        if (c.opens)
            d.openFile(dir.file("b.dat"));
        files.Open();
        ASSERT_GE(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, UnsavedTitle);
        EXPECT_EQ(d.messages()[0].text, UnsavedText);
        EXPECT_EQ(d.messages()[0].style, Dialogs::YesNoCancel | Dialogs::Exclamation);
        std::vector<std::string> written;
        // Only file names are compared because the temporary folder's path differs between runs.
        for (const auto& w : dat.writes)
            written.push_back(Declarations::fGetFileName(w));
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(dat.loads.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(store.DatFilePath, dir.file(c.opens ? "b.dat" : "a.dat"));
    }
}

TEST_F(FileCommandsTest, RecentEntryLoadsAnExistingFileAndMovesItUp)
{
    // After these updates b.dat is entry 1 and a.dat entry 2.
    recent.update(dir.file("a.dat"));
    recent.update(dir.file("b.dat"));
    ScriptedDialogs d;
    files.OpenRecent(2);
    EXPECT_EQ(dat.loads, std::vector<std::string>{dir.file("a.dat")});
    // Opening entry 2 moves a.dat to the top.
    EXPECT_EQ(recent.entries(), (std::vector<std::string>{dir.file("a.dat"), dir.file("b.dat")}));
    EXPECT_EQ(host.shownLoads, 1);
    // Nothing unsaved and no file to choose, so no box at all.
    EXPECT_TRUE(d.shown().empty());
}

TEST_F(FileCommandsTest, MissingRecentFileLeavesTheOpenFileAndTheList)
{
    loaded("a.dat");
    recent.update(dir.file("gone.dat"));
    ScriptedDialogs d;
    files.OpenRecent(1);
    EXPECT_EQ(d.beeps(), 1);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "File Open Error");
    EXPECT_EQ(d.messages()[0].text, "The file does not exist on this computer");
    EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
    EXPECT_TRUE(store.FileLoaded);
    // A missing file stays in the list rather than being dropped.
    EXPECT_EQ(recent.entry(1), dir.file("gone.dat"));
    EXPECT_TRUE(dat.loads.empty());
}

TEST_F(FileCommandsTest, SaveWritesTheOpenFileAndRefusesWithoutOne)
{
    {
        // With no file loaded, Save shows a single "Save Database" box and writes nothing.
        ScriptedDialogs d;
        files.Save();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Save Database");
        EXPECT_TRUE(dat.writes.empty());
    }
    loaded("a.dat", true);
    files.Save();
    EXPECT_EQ(dat.writes, std::vector<std::string>{dir.file("a.dat")});
    EXPECT_TRUE(store.DataSaved);
    // The saved file carries Saved=1 under [Version].
    EXPECT_EQ(Declarations::ReadSetting("Version", "Saved", dir.file("a.dat")), "1");
    // A plain save changes neither the recent list nor the caption.
    EXPECT_TRUE(recent.entries().empty());
    EXPECT_EQ(host.caption, "");

    store.DataSaved = false;
    // A failed write must leave the unsaved flag as it was.
    dat.failWrites = true;
    files.Save();
    EXPECT_FALSE(store.DataSaved);
}

TEST_F(FileCommandsTest, SaveAsOutcomes)
{
    struct Case {
        const char* name;
        std::string chosen; // "" cancels
        // Non-zero also queues that answer for the overwrite question.
        int overwrite; // answer to the overwrite question, 0 when not asked
        bool failWrite;
        bool saved;
        std::string box; // title of the last box
    };
    const Case cases[] = {
        {"cancelled", "", 0, false, false, "Save As Cancelled"},
        {"existing, No", "b.dat", Dialogs::No, false, false, "Save Database"},
        {"existing, Yes", "b.dat", Dialogs::Yes, false, true, "Save Database"},
        {"new name", "new.dat", 0, false, true, ""},
        {"write fails", "new.dat", 0, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // b.dat is rewritten and new.dat removed each time so every case finds the same files on
        // disk.
        dir.write("b.dat", tinyDat());
        std::filesystem::remove(dir.file("new.dat"));
        loaded("a.dat", true);
        // An empty list and a marker caption make any change by a failed save visible.
        recent = RecentFiles{};
        host.caption = "before";
        dat.writes.clear();
        dat.failWrites = c.failWrite;
        ScriptedDialogs d;
        d.saveFile(c.chosen.empty() ? "" : dir.file(c.chosen));
        if (c.overwrite)
            d.answer(c.overwrite);
        EXPECT_EQ(files.SaveAs(), c.saved);

        // The save dialog always comes first and offers the current file's path as its default.
        EXPECT_EQ(d.shown()[0].kind, ShownBox::SaveFile);
        EXPECT_EQ(d.shown()[0].title, "Save Controller Database File");
        EXPECT_EQ(d.shown()[0].defaultText, dir.file("a.dat"));
        auto boxes = d.messages();
        // Empty when no message box was shown.
        EXPECT_EQ(boxes.empty() ? "" : boxes.back().title, c.box);
        if (std::string(c.name) == "cancelled") {
            EXPECT_EQ(boxes.back().text, "A SaveAs file was not selected\r\n\r\nThe data was NOT saved");
        }
        if (c.overwrite) {
            EXPECT_EQ(boxes.back().text, "File Already Exists! Are you sure you want to overwrite?");
        }

        EXPECT_EQ(store.DataSaved, c.saved);
        if (c.saved) {
            EXPECT_EQ(store.DatFilePath, dir.file(c.chosen));
            EXPECT_EQ(recent.entry(1), dir.file(c.chosen));
            EXPECT_EQ(host.caption, ExpectedCaption(dir.file(c.chosen)));
            EXPECT_EQ(Declarations::ReadSetting("Version", "Saved", dir.file(c.chosen)), "1");
        } else {
            EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
            EXPECT_TRUE(recent.entries().empty());
            EXPECT_EQ(host.caption, "before");
            // A refused or failed save leaves the existing b.dat untouched.
            EXPECT_EQ(dir.read("b.dat"), tinyDat());
        }
    }
}

TEST_F(FileCommandsTest, SaveAsGivesABareNameTheDatExtension)
{
    std::filesystem::create_directory(dir.file("sub.d"));
    struct Case {
        std::string typed;
        std::string saved;
    };
    // ".dat" is added only when the name part has no extension; trailing spaces are trimmed first,
    // a dot in a folder name or a leading dot does not count, and any other extension, in any
    // case, is kept.
    const Case cases[] = {
        {"myrepeater", "myrepeater.dat"},
        {"myrepeater  ", "myrepeater.dat"},
        {"sub.d/myrepeater", "sub.d/myrepeater.dat"}, // a dot in the folder is no extension
        {".hidden", ".hidden.dat"},
        {"my.repeater", "my.repeater"},
        {"club.DAT", "club.DAT"},
        {"new.dat", "new.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Removed first so no overwrite question interrupts the case.
        std::filesystem::remove(dir.file(c.saved));
        loaded("a.dat", true);
        ScriptedDialogs d;
        d.saveFile(dir.file(c.typed));
        EXPECT_TRUE(files.SaveAs());
        EXPECT_EQ(store.DatFilePath, dir.file(c.saved));
        EXPECT_EQ(recent.entry(1), dir.file(c.saved));
        // Any Saved value shows that the write reached the final name.
        EXPECT_FALSE(Declarations::ReadSetting("Version", "Saved", dir.file(c.saved)).empty());
    }
}

TEST_F(FileCommandsTest, SaveAsAsksBeforeOverwritingTheFileABareNameMeans)
{
    loaded("a.dat", true);
    ScriptedDialogs d;
    // The bare name means b.dat, which exists, so the overwrite question is asked.
    d.saveFile(dir.file("b")).answer(Dialogs::No);
    EXPECT_FALSE(files.SaveAs());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "File Already Exists! Are you sure you want to overwrite?");
    EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
    EXPECT_EQ(dir.read("b.dat"), tinyDat());
    // Declining writes neither b.dat nor a file named "b".
    EXPECT_FALSE(std::filesystem::exists(dir.file("b")));
}

TEST_F(FileCommandsTest, SaveAsRefusesWithoutAnOpenFile)
{
    ScriptedDialogs d;
    EXPECT_FALSE(files.SaveAs());
    ASSERT_EQ(d.shown().size(), 1u);
    // Only a message box: the save dialog is never opened.
    EXPECT_EQ(d.shown()[0].kind, ShownBox::Message);
    EXPECT_TRUE(dat.writes.empty());
}

TEST_F(FileCommandsTest, ExitOutcomes)
{
    struct Case {
        const char* name;
        bool unsaved;
        int answer;
        std::string saveAs;
        bool ended;
        bool settingsWritten;
    };
    // Saving first on Yes must succeed before the settings are written and the program ends; No
    // ends without writing settings.
    const Case cases[] = {
        {"nothing unsaved", false, 0, "", true, true},
        {"No ends at once", true, Dialogs::No, "", true, false},
        {"Cancel stays", true, Dialogs::Cancel, "", false, false},
        {"Yes and saved", true, Dialogs::Yes, "new.dat", true, true},
        {"Yes but not saved", true, Dialogs::Yes, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each case so the existence check shows whether this case wrote the file.
        std::filesystem::remove(ini());
        std::filesystem::remove(dir.file("new.dat"));
        loaded("a.dat", c.unsaved);
        recent = RecentFiles{};
        recent.update(dir.file("b.dat"));
        recent.update(dir.file("a.dat"));
        // Reset by hand because the host outlives the cases.
        host.ended = false;
        host.serialCloses = 0;
        ScriptedDialogs d;
        if (c.answer)
            d.answer(c.answer);
        if (c.answer == Dialogs::Yes)
            d.saveFile(c.saveAs.empty() ? "" : dir.file(c.saveAs));
        files.Exit();

        if (c.unsaved) {
            ASSERT_GE(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].title, "Save Database");
            EXPECT_EQ(d.messages()[0].text, ExitText);
            EXPECT_EQ(d.messages()[0].style, Dialogs::YesNoCancel);
        }
        EXPECT_EQ(host.ended, c.ended);
        EXPECT_EQ(dir.exists("verivi.ini"), c.settingsWritten);
        // The serial port is closed once exactly when the settings are written.
        EXPECT_EQ(host.serialCloses, c.settingsWritten ? 1 : 0);
        if (c.settingsWritten) {
            EXPECT_EQ(Declarations::ReadSetting("Main", "Window Width", ini()), "15000");
            EXPECT_EQ(Declarations::ReadSetting("Main", "Window Left", ini()), "1200");
            EXPECT_EQ(Declarations::ReadSetting("Main", "Window State", ini()), "0");
            // The recent list is stored in order under numbered keys.
            EXPECT_EQ(Declarations::ReadSetting("Main", "LastTZFile(1)", ini()), recent.entry(1));
            EXPECT_EQ(Declarations::ReadSetting("Main", "LastTZFile(2)", ini()), recent.entry(2));
            // Slots with no recent file are still written, as empty keys, up to slot 10.
            EXPECT_NE(dir.read("verivi.ini").find("LastTZFile(10)=\r\n"), std::string::npos);
        }
    }
}

TEST_F(FileCommandsTest, ExitSettingsGoInOneWriteThatKeepsTheRestAndSkipsAnUnchangedFile)
{
    // Other keys of the file stay; a large file is rewritten once, not per key.
    const std::string others = "[Ports]\r\nCOM1=/dev/ttyACM0\r\n[Main]\r\nComPort=2\r\n";
    // A 1 MiB value (1 << 20 characters) alongside other sections checks that unrelated keys
    // survive the write.
    dir.write("verivi.ini", others + "Padding=" + std::string(1 << 20, 'x') + "\r\n");
    recent.update(dir.file("a.dat"));
    ScriptedDialogs d;
    files.Exit();
    ASSERT_TRUE(host.ended);
    EXPECT_EQ(host.exitCode, EXIT_SUCCESS);
    EXPECT_EQ(Declarations::ReadSetting("Ports", "COM1", ini()), "/dev/ttyACM0");
    EXPECT_EQ(Declarations::ReadSetting("Main", "ComPort", ini()), "2");
    EXPECT_EQ(Declarations::ReadSetting("Main", "Window Height", ini()), "9000");
    EXPECT_EQ(Declarations::ReadSetting("Main", "LastTZFile(1)", ini()), dir.file("a.dat"));
    EXPECT_EQ(Declarations::ReadSetting("Main", "Padding", ini()).size(), 1u << 20);

    // Inode and modification time are recorded to show that an Exit with nothing changed leaves
    // the file alone.
    struct stat before {};
    ASSERT_EQ(::stat(ini().c_str(), &before), 0);
    host.ended = false;
    files.Exit(); // the same placement and list again
    EXPECT_TRUE(host.ended);
    struct stat after {};
    ASSERT_EQ(::stat(ini().c_str(), &after), 0);
    // The same inode rules out replacement by a new file; the same nanoseconds rule out an
    // in-place write.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(FileCommandsTest, CloseRequestOutcomes)
{
    struct Case {
        const char* name;
        bool unsaved;
        int answer;
        std::string saveAs;
        FileCommands::CloseAnswer close;
        bool ended;
        bool saved;
    };
    using CA = FileCommands::CloseAnswer;
    // Close lets the window shut only when nothing is unsaved; No ends the program itself, while
    // Cancel and a completed Yes keep the window.
    const Case cases[] = {
        {"nothing unsaved", false, 0, "", CA::Close, false, true},
        {"No ends at once", true, Dialogs::No, "", CA::KeepOpen, true, false},
        {"Cancel keeps the window", true, Dialogs::Cancel, "", CA::KeepOpen, false, false},
        {"Yes saves and keeps the window", true, Dialogs::Yes, "new.dat", CA::KeepOpen, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.file("new.dat"));
        loaded("a.dat", c.unsaved);
        host.ended = false;
        ScriptedDialogs d;
        if (c.answer)
            d.answer(c.answer);
        if (c.answer == Dialogs::Yes)
            d.saveFile(dir.file(c.saveAs));
        EXPECT_EQ(files.CloseRequest(), c.close);
        EXPECT_EQ(host.ended, c.ended);
        EXPECT_EQ(store.DataSaved, c.saved);
        // A close request never writes the settings file.
        EXPECT_FALSE(dir.exists("verivi.ini"));
    }
}

TEST(DialogFilter, ClassicFiltersBecomeDialogFilters)
{
    // Each "description|pattern" pair becomes one entry and entries are joined with ";;"; spaces
    // around the bar are dropped, and a description that does not already show its pattern gets it
    // added in parentheses.
    EXPECT_EQ(DialogFilter("VU40 Database Files (*.dat)|*.dat|All files (*.*)|*.*"),
              "VU40 Database Files (*.dat);;All files (*.*)");
    EXPECT_EQ(DialogFilter("VU40 Database Files (*.dat) | *.dat"), "VU40 Database Files (*.dat)");
    EXPECT_EQ(DialogFilter("Memory files|*.mem"), "Memory files (*.mem)");
}
