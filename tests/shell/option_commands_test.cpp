/*
 * Checks OptionCommands::Choose for the RTC, ZE7, EEPROM and DVR options. It runs against a
 * RecordingHost, which counts what the command asks of the main window, and a TinyDatFile, which
 * records each load and write. The fixture resets the shared store and option menus, then writes
 * and loads a small a.dat with every option off, so each test starts from a loaded, saved file.
 * ScriptedDialogs supplies the answer to each message box and file dialog. The tests then check
 * the message text, the key on disk, the store flag, the reloads and the menu marks.
 */
#include "scripted_dialogs.h"
#include "shell/option_commands.h"
#include "shell/tabs.h"
#include "shell_doubles.h"
#include "store/option_menus.h"
#include "store/settings_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Shell;
using Declarations::store;

class OptionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store and option menus are process-wide, so each test starts and ends with fresh
        // ones; otherwise one test's loaded file would leak into the next.
        store = Declarations::Store{};
        Declarations::optionMenus = {};
        // tinyDat's default text has FirmwareVersion=770 and all four options at 0, so the load
        // sets FileLoaded and leaves every flag off.
        dir.write("a.dat", tinyDat());
        open("a.dat");
    }
    void TearDown() override
    {
        store = Declarations::Store{};
        Declarations::optionMenus = {};
    }
    void open(const std::string& name)
    {
        store.DatFilePath = dir.file(name);
        dat.load();
        // Clearing the record after this load means a test's dat.loads lists only the loads made
        // by the command under test.
        dat.loads.clear();
    }
    // Reads the key straight from the file, so an assertion sees what reached disk rather than the
    // in-memory store.
    std::string key(const char* k) { return Declarations::ReadSetting("Version", k, dir.file("a.dat")); }

    TempFolder dir;
    RecordingHost host;
    TinyDatFile dat;
    RecentFiles recent;
    // Members initialise in declaration order, so host, recent and dat exist before files and
    // options take references to them; declaring these two above them would hand over
    // unconstructed objects.
    FileCommands files{host, recent, dat.access()};
    OptionCommands options{host, files};
};

TEST_F(OptionCommandsTest, ConfirmedChangeWritesTheKeyReloadsAndMarksTheMenu)
{
    struct Case {
        EquipmentOption option;
        bool yes;
        const char* key;
        const char* title;
        std::string text;
    };
    const Case cases[] = {
        {EquipmentOption::RTC, true, "HasRTC", "Change RTC Status",
         "You are changing this file from RTC-NO (the controller does NOT have an RTC) to RTC-YES (the controller "
         "HAS an RTC).  This will provide access to message macros 41-70, remote base memories 11-40, and DTMF "
         "21-50\r\n\r\nPlease confirm this change\r\n\r\nOK to confirm that you want to make the change\r\nCANCEL "
         "to cancel the change and leave the file as RTC-NO"},
        {EquipmentOption::RTC, false, "HasRTC", "Change RTC Status",
         "You are changing this file from RTC-YES (the controller HAS an RTC) to RTC-NO (the controller does NOT "
         "have an RTC).  This will block access to message macros 41-70, remote base memories 11-40, and DTMF "
         "21-50\r\n\r\nPlease confirm this change\r\n\r\nOK to confirm that you want to make the change\r\nCANCEL "
         "to cancel the change and leave the file as RTC-YES"},
        {EquipmentOption::ZE7, true, "HasZE7", "Change ZE7 Status",
         "You are changing this file from NO (the controller DOES NOT have an ZE7) to YES (the controller DOES have "
         "an ZE7).  This will allow access to all Autopatch sections\r\n\r\nPlease confirm this change\r\n\r\nOK "
         "to confirm that you want to make the change\r\nCANCEL to cancel the change and leave the file as NO"},
        {EquipmentOption::ZE7, false, "HasZE7", "Change ZE7 Status",
         "You are changing this file from YES (the controller HAS an ZE7) to NO (the controller does NOT have an "
         "ZE7).  This will block access to all Autopatch sections\r\n\r\nPlease confirm this change\r\n\r\nOK to "
         "confirm that you want to make the change\r\nCANCEL to cancel the change and leave the file as YES"},
        {EquipmentOption::EEPROM, true, "HasEEPROM", "Change External EEPROM Status",
         "You are changing this file from EEPROM-NO (the controller does NOT have External EEPROM installed) to "
         "EEPROM-YES (the controller HAS have external EEPROM).  This will provide access to Macros 91 - "
         "105\r\n\r\nPlease confirm this change\r\n\r\nOK to confirm that you want to make the change\r\nCANCEL to "
         "cancel the change and leave the file as EEROM-NO"},
        {EquipmentOption::EEPROM, false, "HasEEPROM", "Change External EEPROM Status",
         "You are changing this file from EEPROM-YES (the controller HAS External EEPROM installed) to EEPROM-NO "
         "(the controller does NOT have external EEPROM).  This will block access to Macros 91 - 105\r\n\r\nPlease "
         "confirm this change\r\n\r\nOK to confirm that you want to make the change\r\nCANCEL to cancel the change "
         "and leave the file as EEROM-YES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(c.yes ? " yes" : " no"));
        // Writing the opposite value first and reloading makes each choice a real change: RTC yes
        // starts from HasRTC=0, so the confirmation is asked.
        Declarations::WriteSetting("Version", c.key, c.yes ? "0" : "1", dir.file("a.dat"));
        open("a.dat");
        // The host's counters accumulate across loop iterations, so they are zeroed before each
        // case.
        host.optionMenusShown = 0;
        host.unloads = host.shownLoads = 0;

        ScriptedDialogs d;
        // OK confirms the change in the single message box expected below.
        d.answer(Dialogs::OK);
        options.Choose(c.option, c.yes);

        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, c.title);
        EXPECT_EQ(d.messages()[0].text, c.text);
        // DefaultButton2 puts the default on Cancel.
        EXPECT_EQ(d.messages()[0].style, Dialogs::OKCancel | Dialogs::Question | Dialogs::DefaultButton2);
        EXPECT_EQ(key(c.key), c.yes ? "1" : "0");
        EXPECT_EQ(OptionFlag(c.option), c.yes);
        // open cleared the record, so the single entry here is the reload made after the change.
        EXPECT_EQ(dat.loads, std::vector<std::string>{dir.file("a.dat")});
        EXPECT_EQ(host.unloads, 1);
        EXPECT_EQ(host.shownLoads, 1);
        // At least one, as the menus may be refreshed more than once during a change.
        EXPECT_GE(host.optionMenusShown, 1);
        const auto& m = Declarations::optionMenus;
        // Selects the menu pair that belongs to the option of this case.
        const Declarations::OptionMenuPair& pair = c.option == EquipmentOption::RTC ? m.RTC
            : c.option == EquipmentOption::ZE7                                      ? m.ZE7
                                                                                    : m.EEPROM;
        EXPECT_EQ(pair.yesChecked, c.yes);
        EXPECT_EQ(pair.noChecked, !c.yes);
    }
}

TEST_F(OptionCommandsTest, CancelChangesNothing)
{
    // DVR is left out because it asks no confirmation, as a later test shows. Every option starts
    // off and true is chosen, so each call is a real change that Cancel must undo entirely.
    for (auto option : {EquipmentOption::RTC, EquipmentOption::ZE7, EquipmentOption::EEPROM}) {
        const std::string before = dir.read("a.dat");
        // Copy of the menu marks before the call, compared whole afterwards.
        const auto marks = Declarations::optionMenus;
        ScriptedDialogs d;
        d.answer(Dialogs::Cancel);
        options.Choose(option, true);
        EXPECT_EQ(dir.read("a.dat"), before);
        EXPECT_FALSE(OptionFlag(option));
        EXPECT_TRUE(dat.loads.empty());
        EXPECT_EQ(host.unloads, 0);
        EXPECT_EQ(Declarations::optionMenus, marks);
    }
}

// a.dat already has HasRTC=0, so choosing No asks nothing, yet the key is still written and the
// file reloaded once.
TEST_F(OptionCommandsTest, ChoosingTheCurrentStateAsksNothingAndStillRewritesAndReloads)
{
    ScriptedDialogs d;
    options.Choose(EquipmentOption::RTC, false);
    EXPECT_TRUE(d.shown().empty());
    EXPECT_EQ(key("HasRTC"), "0");
    EXPECT_EQ(dat.loads.size(), 1u);
}

// DVR changes apply without a question in both directions, each with its own reload, so there are
// two loads in total.
TEST_F(OptionCommandsTest, DvrChoicesAskNothing)
{
    ScriptedDialogs d;
    options.Choose(EquipmentOption::DVR, true);
    EXPECT_EQ(key("DVRWrite"), "1");
    EXPECT_TRUE(store.DVRWrite);
    EXPECT_TRUE(Declarations::optionMenus.DVR.yesChecked);
    EXPECT_FALSE(Declarations::optionMenus.DVR.noChecked);
    options.Choose(EquipmentOption::DVR, false);
    EXPECT_EQ(key("DVRWrite"), "0");
    EXPECT_FALSE(store.DVRWrite);
    EXPECT_FALSE(Declarations::optionMenus.DVR.yesChecked);
    EXPECT_TRUE(Declarations::optionMenus.DVR.noChecked);
    EXPECT_EQ(dat.loads.size(), 2u);
    EXPECT_TRUE(d.shown().empty());
}

// The first four blocks are refusals and must leave a.dat, the loads and the unloads untouched;
// only the last block, which saves under a new name, may change anything.
TEST_F(OptionCommandsTest, NothingUnappliedOrUnsavedIsLostOnTheWay)
{
    const std::string before = dir.read("a.dat");
    {
        SCOPED_TRACE("no file loaded");
        // With no file loaded the command only warns with an OK-only exclamation box; the flag is
        // restored for the following blocks.
        store.FileLoaded = false;
        ScriptedDialogs d;
        options.Choose(EquipmentOption::RTC, true);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].style, Dialogs::OKOnly | Dialogs::Exclamation);
        store.FileLoaded = true;
    }
    {
        SCOPED_TRACE("guard refuses");
        // While the guard refuses, a confirmed option and DVR each consult it once, two calls in
        // all, and go no further.
        host.guardResult = GuardRefused;
        ScriptedDialogs d;
        options.Choose(EquipmentOption::RTC, true);
        options.Choose(EquipmentOption::DVR, true);
        EXPECT_EQ(host.guardCalls, 2);
        host.guardResult = GuardPassed;
    }
    {
        SCOPED_TRACE("unsaved changes, Cancel");
        // DataSaved stays false from here into the following blocks, so each of them meets the
        // unsaved-changes question first.
        store.DataSaved = false;
        ScriptedDialogs d;
        d.answer(Dialogs::Cancel);
        options.Choose(EquipmentOption::DVR, true);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "UNSAVED CHANGES IN YOUR DAT FILE");
    }
    {
        SCOPED_TRACE("unsaved changes, Yes but the save is cancelled");
        ScriptedDialogs d;
        // Yes asks to save, and the save dialog returns an empty path, which ends in a second
        // message and stops before the option changes.
        d.answer(Dialogs::Yes).saveFile("");
        options.Choose(EquipmentOption::RTC, true);
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[1].title, "Save As Cancelled");
        EXPECT_FALSE(store.DataSaved);
        EXPECT_FALSE(store.HasRTC);
    }
    EXPECT_EQ(dir.read("a.dat"), before);
    EXPECT_TRUE(dat.loads.empty());
    EXPECT_EQ(host.unloads, 0);

    {
        SCOPED_TRACE("unsaved changes, Yes saves first");
        ScriptedDialogs d;
        // The answers are taken in order: Yes to saving, then the new file name, then OK to the
        // RTC confirmation.
        d.answer(Dialogs::Yes).saveFile(dir.file("saved.dat")).answer(Dialogs::OK);
        options.Choose(EquipmentOption::RTC, true);
        // The save goes to saved.dat, and the option change and its reload then act on that file
        // rather than on a.dat.
        EXPECT_EQ(dat.writes, std::vector<std::string>{dir.file("saved.dat")});
        EXPECT_EQ(Declarations::ReadSetting("Version", "HasRTC", dir.file("saved.dat")), "1");
        EXPECT_EQ(dat.loads, std::vector<std::string>{dir.file("saved.dat")});
    }
}

TEST_F(OptionCommandsTest, AFileThatCannotBeWrittenIsNotReloaded)
{
    // Mode 0444 makes a.dat read-only, so writing the key fails after the user has confirmed.
    ASSERT_EQ(::chmod(dir.file("a.dat").c_str(), 0444), 0);
    ScriptedDialogs d;
    d.answer(Dialogs::OK);
    options.Choose(EquipmentOption::ZE7, true);
    // The first message is the confirmation; the second, under the same title, reports that the
    // change could not be made.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[1].title, "Change ZE7 Status");
    EXPECT_FALSE(store.HasZE7);
    EXPECT_EQ(key("HasZE7"), "0");
    EXPECT_TRUE(dat.loads.empty());
    EXPECT_FALSE(Declarations::optionMenus.ZE7.yesChecked);
}
