// The Port Switches editor: the RSSI boxes' refusals and stored forms, the
// switches and option pairs with their flags, the DataSaved rule for flags
// still pending, and the timer unit that relabels the Timers editor.
#include "editors/port/port_switches_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;

namespace {

// Fixture for the Port Switches model. It gives every switch of ports 1 to 3 a known stored value
// and collects each timer unit the model reports into units.
class PortSwitchesFixture : public EditorTests::EditorFixture<PortSwitches::PortSwitchesModel> {
protected:
    // SetUp runs Startup::InitProgram before ClearData, and TearDown clears again, so each test
    // begins from the same store contents.
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        auto& s = store;
        for (int p = 1; p <= 3; ++p) {
            // Every listed switch starts at "0" on each port. A test that ticks one then sees a
            // change from a known value, and an untouched switch must keep its flag at 0 after
            // Apply.
            for (auto* item : {&s.TxEnable, &s.RxEnable, &s.FDup, &s.DTMFEnable, &s.DTMFNeedPL, &s.DTMFMute,
                               &s.DTMFCovertone, &s.MonMix, &s.Kerchunk, &s.SpeechOverride, &s.SpeechIDOverride,
                               &s.CTCSSCT, &s.CTCSSID, &s.PLEncodePolarity, &s.COSClose, &s.IDStartSelect})
                (*item)[p] = "0";
            // TxEnable and PLAccess are overridden to "1" after the loop. This is why TxEnable
            // shows ticked and AccessMode shows row 1 at load.
            s.TxEnable[p] = "1";
            s.PLAccess[p] = "1";
            // Both thresholds lie inside the 0 to 100 range named by the refusal. Only a box a
            // test types into can then fail Apply's recheck.
            s.RSSILow[p] = "20";
            s.RSSIHigh[p] = "50";
        }
        s.AllowTerminatorSpeech = "0";
        // "1" is the stored Hours unit: at load TxKeyHoursSelect shows row 0 and units receives
        // true.
        s.TxKeySelect = "1";
        // DataSaved starts true so that a test can see Apply clear it.
        s.DataSaved = true;
    }
    void TearDown() override { Declarations::ClearData(); }

    void Prepare(PortSwitches::PortSwitchesModel& m) override
    {
        // Records true for hours and false for minutes. The load test expects {true} right after
        // load(), so this hook must be attached before the model first reports its unit.
        m.onTimerUnit = [this](bool hours) { units.push_back(hours); };
    }

    std::vector<bool> units;
};

using EditorTests::FieldCase;

class RssiCases : public PortSwitchesFixture, public ::testing::WithParamInterface<FieldCase> {};

// Two ports stay untouched in each case. This lets the loop after Apply prove that only the typed
// port can carry a set flag.
TEST_P(RssiCases, TypedTextIsRefusedOrStoredWithTheOneFlagOfThePort)
{
    const FieldCase& c = GetParam();
    auto& m = load();
    // RSSILow and RSSIHigh of a port share the one RSSIChanged flag. The run is therefore told to
    // check that flag, whichever of the two boxes the case names.
    EditorTests::FieldCaseRun run(m, c, {{}, Editors::FlagOf(&Declarations::Items::RSSIChanged)});
    run.TypeAndLeave();
    // TypeAndLeave can stop on a fatal assertion. Returning here keeps the later checks from
    // running on a field that was never typed.
    if (HasFatalFailure())
        return;
    if (c.refusal) {
        EXPECT_EQ(m.Text(run.field(), c.index), c.typed); // the refused text stays
    } else {
        // An accepted value marks the box before any Apply.
        EXPECT_TRUE(m.Marked(run.field(), c.index));
    }
    run.Apply();
    // Only the edited port's flag may change. Every other port must still read 0 after Apply,
    // whether the case was refused or stored.
    for (int p = 1; p <= 3; ++p) {
        if (p != c.index) {
            EXPECT_EQ(store.RSSIChanged[p], 0);
        }
    }
}

// Both boxes share this text. Only the dialog title, for example "WhichPort 3: RSSIHigh", says
// which port and box refused.
constexpr const char* Refused = "RSSI Value invalid, must be between 0 and 100";

// Outer blanks are ignored but an inner one is not, so "5 0" is refused. An empty High box is
// refused, while " none " in a Low box is stored as "0". "050" is stored without its leading zero
// as "50", and both ends of the range, 0 and 100, are accepted.
INSTANTIATE_TEST_SUITE_P(Thresholds, RssiCases,
                         ::testing::Values(FieldCase{"RSSILowSet", 1, "101", Refused, "WhichPort 1: RSSILow"},
                                           FieldCase{"RSSIHighSet", 3, "", Refused, "WhichPort 3: RSSIHigh"},
                                           FieldCase{"RSSIHighSet", 2, "-5", Refused, "WhichPort 2: RSSIHigh"},
                                           FieldCase{"RSSILowSet", 2, "5 0", Refused, "WhichPort 2: RSSILow"},
                                           FieldCase{"RSSILowSet", 1, "100", nullptr, "100"},
                                           FieldCase{"RSSILowSet", 3, " none ", nullptr, "0"},
                                           FieldCase{"RSSIHighSet", 2, "050", nullptr, "50"},
                                           FieldCase{"RSSIHighSet", 1, "0", nullptr, "0"}),
                         EditorTests::CaseName);

TEST_F(PortSwitchesFixture, SwitchesListsAndOptionPairsStoreTheirValuesWithTheirOwnFlags)
{
    auto& m = load();
    EXPECT_TRUE(m.Checked(F("TxEnable"), 2));
    EXPECT_EQ(m.ChosenRow(F("AccessMode"), 1), 1); // "Tone & Carrier"
    EXPECT_EQ(m.ChosenRow(F("TxKeyHoursSelect"), 1), 0); // Hours

    // Each edit goes to a different port or item. The flag checks below can then show that every
    // change sets only its own flag.
    m.Tick(F("TxEnable"), 2, false);
    m.Choose(F("AccessMode"), 3, 0);
    // Row 1 of PLCOS is PLCT, which Apply stores as CTCSSCT "1". Row 0 stands for the stored "0".
    m.Choose(F("PLCOS"), 1, 1); // PLCT
    m.Choose(F("IDCOSSelect"), 2, 1); // IDPTTSelect
    m.Tick(F("PLID"), 3, true);
    m.Tick(F("AllowTerminatorSpeechSet"), 1, true);
    m.Choose(F("TxKeyHoursSelect"), 1, 1); // Minutes
    // Ticking and choosing alone leave the edit state at 0. Only the Apply below sets it to -1.
    EXPECT_EQ(store.PortSwitchesEditState, 0);
    EXPECT_TRUE(m.Apply());

    EXPECT_EQ(store.TxEnable[2], "0");
    EXPECT_EQ(store.TxEnableChanged[2], -1);
    // Port 1's TxEnable was not touched, so its flag stays 0 beside port 2's -1.
    EXPECT_EQ(store.TxEnableChanged[1], 0);
    EXPECT_EQ(store.PLAccess[3], "0");
    EXPECT_EQ(store.PLAccessChanged[3], -1);
    EXPECT_EQ(store.CTCSSCT[1], "1");
    EXPECT_EQ(store.CTCSSCTChanged[1], -1);
    EXPECT_EQ(store.IDStartSelect[2], "1");
    EXPECT_EQ(store.IDStartSelectChanged[2], -1);
    EXPECT_EQ(store.CTCSSID[3], "1");
    EXPECT_EQ(store.CTCSSIDChanged[3], -1);
    EXPECT_EQ(store.AllowTerminatorSpeech, "1");
    EXPECT_EQ(store.AllowTerminatorSpeechChanged, -1);
    EXPECT_EQ(store.TxKeySelect, "0");
    EXPECT_EQ(store.TxKeySelectChanged, -1);
    // PLEncodePolarity was never edited, so Apply leaves its flag at 0 rather than flagging every
    // item.
    EXPECT_EQ(store.PLEncodePolarityChanged[1], 0);
    EXPECT_EQ(store.PortSwitchesEditState, -1);
    // Any stored change leaves DataSaved false after Apply.
    EXPECT_FALSE(store.DataSaved);
}

TEST_F(PortSwitchesFixture, ChoosingTheStoredOptionBackClearsTheMarkButKeepsTheEditState)
{
    auto& m = load();
    const int f = F("PLLow");
    // Row 1 differs from the stored row 0, so port 2 is marked. Choosing row 0 again clears the
    // mark.
    m.Choose(f, 2, 1);
    EXPECT_TRUE(m.Marked(f, 2));
    m.Choose(f, 2, 0);
    EXPECT_FALSE(m.Marked(f, 2));
    // The edit state, once set by an edit, is not reset by undoing that edit by hand.
    EXPECT_EQ(store.PortSwitchesEditState, 0);
}

TEST_F(PortSwitchesFixture, ApplyWithNothingEditedClearsDataSavedOnlyForAPortFlagStillPending)
{
    auto& m = load();
    store.IDStartSelectChanged[1] = -1; // counts only when changed by this Apply
    store.TxKeySelectChanged = -1;
    // Flags that were already -1 before this Apply do not clear DataSaved when nothing was edited.
    EXPECT_TRUE(m.Apply());
    EXPECT_TRUE(store.DataSaved);

    // A pending RSSIChanged on any port does clear DataSaved on an Apply with no edits, and sets
    // the edit state to -1.
    store.RSSIChanged[3] = -1;
    EXPECT_TRUE(m.Apply());
    EXPECT_FALSE(store.DataSaved);
    EXPECT_EQ(store.PortSwitchesEditState, -1);
}

TEST_F(PortSwitchesFixture, AnAccessModeMatchingNoRowChoosesNoneAndStaysAsStored)
{
    // "7" matches none of the AccessMode rows.
    store.PLAccess[2] = "7";
    auto& m = load();
    const int f = F("AccessMode");
    // With no row to show, ChosenRow is -1 and no mark is made, because nothing was chosen.
    EXPECT_EQ(m.ChosenRow(f, 2), -1);
    EXPECT_FALSE(m.Marked(f, 2));
    EXPECT_TRUE(m.Apply());
    // Apply leaves the unmatched "7" in place with its flag at 0, instead of writing a row's value
    // over it.
    EXPECT_EQ(store.PLAccess[2], "7");
    EXPECT_EQ(store.PLAccessChanged[2], 0);
}

TEST_F(PortSwitchesFixture, TheTimerUnitIsToldAtOnceAndAgainWhenCancelBringsTheStoredUnitBack)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    EXPECT_EQ(units, std::vector<bool>{true}); // shown at load
    // Choosing Minutes reports false at once. The store still holds "1" until an Apply.
    m.Choose(F("TxKeyHoursSelect"), 1, 1);
    EXPECT_EQ(units.back(), false);
    EXPECT_EQ(store.TxKeySelect, "1");
    // Yes answers the confirmation that CancelChanges shows.
    dialogs.answer(Dialogs::Yes);
    EXPECT_TRUE(m.CancelChanges());
    // Cancelling brings the stored Hours back and reports true again, so a listener relabelled for
    // minutes returns to hours.
    EXPECT_EQ(units.back(), true);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "This will cancel all Port Switch changes made since your last Port Switch 'Apply' or Port Switch "
              "'Cancel Changes'\r\n\r\nYes to proceed, No to return to editing without cancelling");
    EXPECT_EQ(dialogs.messages()[0].title, "PORT SWITCH CANCEL CHANGES");
}

TEST_F(PortSwitchesFixture, ApplyRechecksAnRssiBoxThatWasNeverLeft)
{
    // The Apply button does not take the focus, so the box's own check may
    // not have run: Apply must not store the bad threshold.
    ScriptedDialogs dialogs;
    auto& m = load();
    m.Type(F("RSSIHighSet"), 2, "abc");
    // Apply refuses and keeps the stored 50. The box's own refusal comes first and the APPLY FAIL
    // box second: two messages in that order.
    EXPECT_FALSE(m.Apply());
    EXPECT_EQ(store.RSSIHigh[2], "50");
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].title, "WhichPort 2: RSSIHigh");
    EXPECT_EQ(dialogs.messages()[1].title, "APPLY FAIL");
}

} // namespace
