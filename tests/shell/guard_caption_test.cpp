/*
 * Checks the guard that blocks leaving a tab with unapplied edits, the table that maps each tab to
 * its edit state in the store, and the window caption built from the DAT path. The guard and table
 * tests reset the store's data before and after, and the caption test clears the fields it sets,
 * so no test sees another's edit states or path.
 */
#include "scripted_dialogs.h"
#include "shell/caption.h"
#include "shell/tabs.h"
#include "store/store.h"

#include <gtest/gtest.h>

using namespace Shell;
using Declarations::store;

class GuardTest : public ::testing::Test {
protected:
    void SetUp() override { Declarations::ClearData(); }
    void TearDown() override { Declarations::ClearData(); }
};

TEST_F(GuardTest, PassesSilentlyWhileNoEditorHoldsEdits)
{
    ScriptedDialogs d;
    // Runs from -1 through TabCount, one step outside the valid range at each end; every index
    // must pass while all edit states are clear.
    for (int i = -1; i <= TabCount; ++i)
        EXPECT_EQ(CheckUnappliedChanges(i), GuardPassed) << i;
    EXPECT_TRUE(d.shown().empty());
}

TEST_F(GuardTest, RefusesWithTheWarningOfTheCurrentTabOnly)
{
    struct Case {
        Tab tab;
        const char* title;
        const char* what;
    };
    const Case cases[] = {
        {Tab::Timers, "Unapplied Timer Changes", "Timer"},
        {Tab::Courtesy, "Unapplied Courtesy Tone Changes", "Courtesy Tone"},
        {Tab::Macros, "Unapplied Macro Changes", "Macro"},
        {Tab::Scheduler, "Unapplied Scheduler Changes", "Scheduler"},
        {Tab::Analog, "Unapplied Analog Changes", "Analog"},
        {Tab::ID, "Unapplied ID Changes", "ID"},
        {Tab::MessageMacros, "Unapplied Messages Changes", "Messages"},
        {Tab::DTMF, "Unapplied DTMF Changes", "DTMF"},
        {Tab::Alarms_Remote, "Unapplied Alarm/Remote Base Changes", "Alarm/Remote Base"},
        {Tab::SpecialCodes, "Unapplied Special Codes/Autopatch Changes", "Special Codes/Autopatch"},
        {Tab::PortSwitches, "Unapplied Port Switch Changes", "Port Switch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Declarations::ClearData();
        // Only the tab under test holds edits, so only its own guard may refuse.
        EditStateOf(c.tab) = 1;
        ScriptedDialogs d;
        int index = static_cast<int>(c.tab);
        EXPECT_EQ(CheckUnappliedChanges(index), GuardRefused);
        // Another tab's guard does not look at this editor.
        EXPECT_EQ(CheckUnappliedChanges((index + 1) % TabCount), GuardPassed);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, c.title);
        EXPECT_EQ(d.messages()[0].text,
                  std::string("You have unapplied ") + c.what
                      + " changes, you must either apply them or cancel them before you "
                        "can leave the form");
        EXPECT_EQ(d.messages()[0].style, Dialogs::OKOnly | Dialogs::Exclamation);
    }
}

TEST(TabTable, EditStatesAreTheStoresOwnInTabOrder)
{
    Declarations::ClearData();
    // Member pointers in tab order; writing through EditStateOf and reading back through these
    // catches any tab mapped to the wrong field.
    const int Declarations::EditStates::*expected[] = {
        &Declarations::EditStates::TimersEditState,        &Declarations::EditStates::CourtesyEditState,
        &Declarations::EditStates::MacrosEditState,        &Declarations::EditStates::SchedulerEditState,
        &Declarations::EditStates::AnalogEditState,        &Declarations::EditStates::IDEditState,
        &Declarations::EditStates::MessageMacrosEditState, &Declarations::EditStates::DTMFEditState,
        &Declarations::EditStates::Alarms_RemoteEditState, &Declarations::EditStates::SpecialCodesEditState,
        &Declarations::EditStates::PortSwitchesEditState,
    };
    for (int i = 0; i < TabCount; ++i) {
        // A distinct value per tab, so two swapped fields would not match.
        EditStateOf(static_cast<Tab>(i)) = 100 + i;
        const Declarations::EditStates& s = store;
        EXPECT_EQ(s.*expected[i], 100 + i) << i;
    }
    Declarations::ClearData();
}

TEST(Caption, ShowsTheWholePathUpToFortyCharactersElseTheFileName)
{
    store.ProgramVersion = "7.70";
    struct Case {
        std::string path;
        std::string shown;
    };
    // Nine characters of folder, 27 letters and ".dat" make exactly 40, the longest path still
    // shown whole; one more letter gives 41 and only the file name is shown.
    const std::string forty = "/home/op/" + std::string(27, 'a') + ".dat"; // 40 characters
    const std::string fortyOne = "/home/op/" + std::string(28, 'a') + ".dat";
    const Case cases[] = {
        {"", ""},
        {forty, forty},
        {fortyOne, std::string(28, 'a') + ".dat"},
        // Characters, not bytes: 40 characters of which some take two bytes.
        {"/home/op/" + std::string(25, 'a') + "\xc3\xa9\xc3\xa9.dat",
         "/home/op/" + std::string(25, 'a') + "\xc3\xa9\xc3\xa9.dat"},
    };
    for (const Case& c : cases) {
        store.DatFilePath = c.path;
        EXPECT_EQ(fGetCaption(), "Raduva Verivi Programmer  7.70  " + c.shown) << c.path;
    }
    store.DatFilePath.clear();
    store.ProgramVersion.clear();
}
