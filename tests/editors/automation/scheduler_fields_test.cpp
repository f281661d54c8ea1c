// The scheduler editor on its model: the clock correction's refusals, the
// stored forms that showing converts only on screen (Apply keeps them until
// the user edits them), the enabling rules, and Apply's flags and DataSaved.
#include "editors/automation/scheduler_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;
using EditorTests::FieldCase;

namespace {

// All 40 setpoints get one fixed set of stored strings, and the DST and clock options get fixed
// values. DataSaved starts true so each test can see whether Apply cleared it.
class SchedulerFields : public EditorTests::EditorFixture<Scheduler::SchedulerModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        auto& s = store;
        for (int i = 1; i <= 40; ++i) {
            s.DOW[i] = "0";
            s.MonthToRun[i] = "0";
            s.Monthly[i] = "0";
            s.Week[i] = "1";
            s.Hours[i] = "25";
            s.Minutes[i] = "00";
            s.MacroToRun[i] = "01";
        }
        s.DSTMonthStart = "3";
        s.DSTWeekStart = "2";
        s.DSTStartHour = "2";
        s.DSTMonthStop = "11";
        s.DSTWeekStop = "1";
        s.DSTEndHour = "2";
        s.SayYear = "0";
        s.TwentyFour = "1";
        s.SayHour = "1";
        s.ClockCorrection = "0";
        s.DataSaved = true;
    }
    void TearDown() override { Declarations::ClearData(); }
};

TEST_F(SchedulerFields, ClockCorrectionChecks)
{
    const char* const message =
        "Clock correction must be an integer between 0 and 59, with a leading 'A' allowed to indicate negative "
        "correction";
    // Accepted cases expect no refusal and an empty last field. Refused ones expect the shared
    // message and the "Clock Corrections" title.
    const auto accepted = [](const char* typed) { return FieldCase{"ClockCorrectionSet", 1, typed, nullptr, ""}; };
    const auto refused = [&](const char* typed) {
        return FieldCase{"ClockCorrectionSet", 1, typed, message, "Clock Corrections"};
    };
    // A leading A in either case followed by 0–59 passes, as does NONE. A bare A, a minus sign,
    // 60, A60 and a decimal are refused.
    const FieldCase cases[] = {
        accepted("A5"), accepted("a5"), accepted("59"), accepted("NONE"), refused("A"),
        refused("-5"),  refused("60"),  refused("A60"), refused("1.5"),
    };
    // A fresh load per case keeps one case's state out of the next. Every case, accepted or
    // refused, must leave the edit state at the clock-correction code.
    for (const FieldCase& c : cases) {
        auto& m = load();
        EditorTests::FieldCaseRun(m, c).TypeAndLeave();
        EXPECT_EQ(m.EditState(), Scheduler::ClockCorrectionCode) << c.typed;
    }
    auto& m = load();
    const int f = F("ClockCorrectionSet");
    // A box holding only spaces becomes "0" in the working copy once it is left.
    m.Type(f, 1, "  ");
    EXPECT_FALSE(m.Leave(f, 1));
    EXPECT_EQ(m.Working(f, 1), "0");
}

// One refused field fails the whole Apply. The day-of-week choice on setpoint 3 is neither stored
// nor flagged, two dialogs appear (the field's own, then APPLY FAIL), and DataSaved stays true.
TEST_F(SchedulerFields, RefusedCorrectionFailsApplyAndStoresNothing)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    m.Choose(F("DOWSet"), 3, 2);
    m.Type(F("ClockCorrectionSet"), 1, "A99");
    EXPECT_FALSE(m.Apply());
    EXPECT_EQ(store.DOW[3], "0");
    EXPECT_EQ(store.SetPointChanged[3], 0);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Clock Corrections");
    EXPECT_EQ(dialogs.shown()[1].title, "APPLY FAIL");
    EXPECT_TRUE(store.DataSaved);
}

// These stored forms differ from the list's own form: month "NONE", hour "02", and macro 95, which
// is outside the list. Each is shown as a row or as no row but kept verbatim and unmarked in the
// working copy, and Apply writes it back unchanged with no flag.
TEST_F(SchedulerFields, StoredFormsAreShownConvertedAndKeptUntilEdited)
{
    store.MonthToRun[1] = "NONE";
    store.DSTStartHour = "02";
    store.MacroToRun[5] = "95"; // above the 90 macros without the memory board
    store.HasEEPROM = false;
    auto& m = load();
    const int month = F("MonthToRunSet"), hour = F("DSTStartHourSet");
    EXPECT_EQ(m.ChosenRow(month, 1), 0);
    EXPECT_EQ(m.Working(month, 1), "NONE");
    EXPECT_EQ(m.Rows(hour)[static_cast<size_t>(m.ChosenRow(hour, 1))].text, "2 AM");
    EXPECT_EQ(m.Working(hour, 1), "02");
    EXPECT_EQ(m.ChosenRow(F("MacroSet"), 5), -1);
    EXPECT_EQ(m.Working(F("MacroSet"), 5), "95");
    EXPECT_FALSE(m.Marked(month, 1));
    // Loading alone leaves the edit state at -1, the value seen whenever nothing has been edited.
    EXPECT_EQ(m.EditState(), -1);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.MonthToRun[1], "NONE");
    EXPECT_EQ(store.SetPointChanged[1], 0);
    EXPECT_EQ(store.DSTStartHour, "02");
    EXPECT_EQ(store.DSTChanged, 0);
    EXPECT_TRUE(store.DataSaved);
    // Choosing the shown row stores the list's form.
    m.Choose(month, 1, 0);
    m.Choose(hour, 1, m.ChosenRow(hour, 1));
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.MonthToRun[1], "0");
    EXPECT_EQ(store.SetPointChanged[1], -1);
    EXPECT_EQ(store.DSTStartHour, "2");
    EXPECT_EQ(store.DSTChanged, -1);
    EXPECT_EQ(store.MacroToRun[5], "95");
    EXPECT_EQ(store.SetPointChanged[5], 0);
    EXPECT_FALSE(store.DataSaved);
}

// List and check-box edits need no field check. Row 2 of the hours list stores "00", and the edit
// state is 0 rather than a field code. Only setpoint 7's flag and SayYear's flag are set; the DST
// and 24-hour flags stay 0.
TEST_F(SchedulerFields, ListEditsApplyWithoutACheckAndSetTheirOwnFlags)
{
    auto& m = load();
    m.Choose(F("HoursSet"), 7, 2); // "12 AM"
    m.Tick(F("SayYearSet"), 1, true);
    EXPECT_EQ(m.Working(F("HoursSet"), 7), "00");
    EXPECT_EQ(m.EditState(), 0);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.Hours[7], "00");
    EXPECT_EQ(store.SayYear, "1");
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(store.SetPointChanged[i], i == 7 ? -1 : 0) << i;
    EXPECT_EQ(store.SayYearChanged, -1);
    EXPECT_EQ(store.DSTChanged, 0);
    EXPECT_EQ(store.TwentyFourChanged, 0);
}

// An Apply with nothing edited keeps DataSaved true only while no change flag is pending. One -1
// flag left in the store makes the same Apply clear it.
TEST_F(SchedulerFields, ApplyWithoutChangesClearsDataSavedWhileAFlagIsPending)
{
    auto& m = load();
    ASSERT_TRUE(m.Apply());
    EXPECT_TRUE(store.DataSaved);
    store.SetPointChanged[12] = -1; // left from an earlier Apply, not yet uploaded
    ASSERT_TRUE(m.Apply());
    EXPECT_FALSE(store.DataSaved);
}

// Week is enabled only for a setpoint with Monthly set or the DOM box ticked. Row 0 of the DST
// start month disables the other DST fields but not the start month or start hour. Unticking
// 24-hour disables the say-hours box yet keeps its tick, stored value and flag.
TEST_F(SchedulerFields, EnablingFollowsMonthlyDstStartAndTwentyFourHours)
{
    store.Monthly[2] = "1";
    auto& m = load();
    const int week = F("WeekSet");
    EXPECT_FALSE(m.Enabled(week, 1));
    EXPECT_TRUE(m.Enabled(week, 2));
    m.Tick(F("DOMEnable"), 1, true);
    EXPECT_TRUE(m.Enabled(week, 1));

    const int start = F("DSTMonthStartSet");
    for (const char* name : {"DSTWeekStartSet", "DSTMonthStopSet", "DSTWeekStopSet", "DSTEndHourSet"})
        EXPECT_TRUE(m.Enabled(F(name), 1)) << name;
    m.Choose(start, 1, 0); // Disabled
    for (const char* name : {"DSTWeekStartSet", "DSTMonthStopSet", "DSTWeekStopSet", "DSTEndHourSet"})
        EXPECT_FALSE(m.Enabled(F(name), 1)) << name;
    EXPECT_TRUE(m.Enabled(start, 1));
    EXPECT_TRUE(m.Enabled(F("DSTStartHourSet"), 1));

    const int sayHours = F("HoursSelect");
    EXPECT_TRUE(m.Enabled(sayHours, 1));
    m.Tick(F("TwentyFourSet"), 1, false);
    EXPECT_FALSE(m.Enabled(sayHours, 1));
    EXPECT_TRUE(m.Checked(sayHours, 1)); // still shown, and kept
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.SayHour, "1");
    EXPECT_EQ(store.SayHourChanged, 0);
}

// Each load() reads HasRTC at that moment, and the correction box is enabled only when it is
// false.
TEST_F(SchedulerFields, ClockCorrectionOnlyWithoutAnRtcBoard)
{
    store.HasRTC = true;
    auto& m = load();
    EXPECT_FALSE(m.Enabled(F("ClockCorrectionSet"), 1));
    store.HasRTC = false;
    auto& other = load();
    EXPECT_TRUE(other.Enabled(F("ClockCorrectionSet"), 1));
}

// A stored "NONE" stop month matches no row and stays as the working value, and loading still
// raises no edit.
TEST_F(SchedulerFields, DstMonthStoredAsNoneChoosesNoRow)
{
    store.DSTMonthStop = "NONE";
    auto& m = load();
    const int stop = F("DSTMonthStopSet");
    EXPECT_EQ(m.ChosenRow(stop, 1), -1);
    EXPECT_EQ(m.Working(stop, 1), "NONE");
    EXPECT_EQ(m.EditState(), -1);
}

// Switching the shown setpoint is not an edit. The edit state and the mark on setpoint 1's minutes
// both survive the switch.
TEST_F(SchedulerFields, ChoosingASetPointKeepsTheEditStateAndTheMarks)
{
    store.MonthToRun[9] = "NONE";
    auto& m = load();
    m.Choose(F("MinutesSet"), 1, 30);
    m.ChooseSetPoint(9);
    EXPECT_EQ(m.CurrentSetPoint(), 9);
    EXPECT_EQ(m.EditState(), 0);
    EXPECT_TRUE(m.Marked(F("MinutesSet"), 1));
    // Setpoint 9's month is shown as EveryMonth but was not edited.
    EXPECT_FALSE(m.Marked(F("MonthToRunSet"), 9));
}

} // namespace
