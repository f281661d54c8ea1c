/*
 * Checks the Scheduler section: the forty setpoints, the daylight-saving rule and the clock
 * settings. It then checks the defaults and change flags when the whole section is missing, and
 * that a valid file leaves the daylight flag alone.
 */
#include "dat_item_cases.h"

using namespace Declarations;
using namespace DatTesting;
using DatSchedulerItems = DatItemTest;

namespace {
const char* const S = "Scheduler";
std::string entry(const std::string& label, const std::string& key, const std::string& value, const std::string& d)
{
    return lines(label + " not valid -- DAT item: " + key, "Value received is '" + value + "'",
                 "Value has been defaulted to " + d);
}
// A setpoint label is the shared prefix, the setpoint number and the item's name.
std::string setpoint(int i, const std::string& what)
{
    return "Scheduler/Clock: Scheduler: Setpoint " + std::to_string(i) + ": " + what;
}
const char* const correction = "Scheduler/Clock: Real Time Clock: Clock Correction";
} // namespace

TEST_F(DatSchedulerItems, Setpoints)
{
    // Hours of 0A and 254 both load as 99 with no entry, and the next save writes 0A; an hour of 5
    // is defaulted to 25 while 23 is kept. Minutes and macros are padded to two digits and NONE is
    // held as 00. MonthToRun drops leading zeros, a decimal part and a plus sign, and its entry
    // shows 0013 as 13.
    run({
        item(S, "Hours(3)", "0A", {}, "99", "0A"),
        item(S, "Hours(3)", "254", {}, "99", "0A"),
        item(S, "Hours(3)", "5", {entry(setpoint(3, "Start Hours"), "Hours(3)", "5", "25")}, "25"),
        item(S, "Hours(3)", "23", {}, "23"),
        item(S, "Minutes(4)", "5", {}, "05"),
        item(S, "Minutes(4)", "NONE", {}, "00"),
        item(S, "Minutes(4)", "60", {entry(setpoint(4, "Start Minutes"), "Minutes(4)", "60", "00")}, "00"),
        item(S, "MonthToRun(2)", "03", {}, "3"),
        item(S, "MonthToRun(2)", "3.0", {}, "3"),
        item(S, "MonthToRun(2)", "+4", {}, "4"),
        item(S, "MonthToRun(2)", "-1", {entry(setpoint(2, "Month To Run"), "MonthToRun(2)", "-1", "0")}, "0"),
        item(S, "MonthToRun(2)", "3A", {entry(setpoint(2, "Month To Run"), "MonthToRun(2)", "3A", "0")}, "0"),
        item(S, "MonthToRun(2)", "NONE", {}, "NONE"),
        item(S, "MonthToRun(2)", "13", {entry(setpoint(2, "Month To Run"), "MonthToRun(2)", "13", "0")}, "0"),
        item(S, "MonthToRun(2)", "0013", {entry(setpoint(2, "Month To Run"), "MonthToRun(2)", "13", "0")}, "0"),
        item(S, "MacroToRun(40)", "7", {}, "07"),
        item(S, "MacroToRun(40)", "105", {}, "105"),
        item(S, "MacroToRun(40)", "NONE", {}, "00"),
        item(S, "MacroToRun(40)", std::nullopt, {entry(setpoint(40, "Macro To Run"), "MacroToRun(40)", "", "90")},
             "90"),
        item(S, "Monthly(5)", std::nullopt, {}, "0"),
        item(S, "Monthly(5)", "2", {entry(setpoint(5, "Monthly"), "Monthly(5)", "2", "0")}, "0"),
        item(S, "Week(6)", std::nullopt, {}, "1"),
        item(S, "Week(6)", "6", {entry(setpoint(6, "Week Of The Month"), "Week(6)", "6", "1")}, "1"),
        item(S, "DOW(7)", "10", {entry(setpoint(7, "Day Of The Week"), "DOW(7)", "10", "0")}, "0"),
        item(S, "DOW(7)", "7", {}, "7"),
    });
}

TEST_F(DatSchedulerItems, DaylightSavingAndClock)
{
    // DSTStartHour keeps 99 and DSTMonthStart keeps NONE, but DSTMonthStart rejects 03 even though
    // MonthToRun takes that form. ClockCorrection upper-cases its A prefix and drops a leading
    // zero after it. A75, 75, a bare A and a missing value are reported and held as 0.
    run({
        item(S, "DSTStartHour", "99", {}, "99"),
        item(S, "DSTEndHour", std::nullopt, {entry("Scheduler/Clock: DST: Hour", "DSTEndHour", "", "02")}, "02"),
        item(S, "DSTMonthStart", "NONE", {}, "NONE"),
        item(S, "DSTMonthStart", "03", {entry("Scheduler/Clock: DST: Start Month", "DSTMonthStart", "03", "3")}, "3"),
        item(S, "DSTMonthStop", "", {entry("Scheduler/Clock: DST: Stop Month", "DSTMonthStop", "", "11")}, "11"),
        item(S, "DSTWeekStop", "0", {entry("Scheduler/Clock: DST: Stop Week", "DSTWeekStop", "0", "2")}, "2"),
        item(S, "SayHour", "x", {entry("Scheduler/Clock: Real Time Clock: Say Hours", "SayHour", "x", "1")}, "1"),
        item(S, "ClockCorrection", "A05", {}, "A5"),
        item(S, "ClockCorrection", "a7", {}, "A7"),
        item(S, "ClockCorrection", "NONE", {}, "0"),
        item(S, "ClockCorrection", "59", {}, "59"),
        item(S, "ClockCorrection", "A75", {entry(correction, "ClockCorrection", "A75", "0")}, "0"),
        item(S, "ClockCorrection", "75", {entry(correction, "ClockCorrection", "75", "0")}, "0"),
        item(S, "ClockCorrection", "A", {entry(correction, "ClockCorrection", "A", "0")}, "0"),
        item(S, "ClockCorrection", std::nullopt, {entry(correction, "ClockCorrection", "", "0")}, "0"),
    });
}

TEST_F(DatSchedulerItems, AMissingSectionGivesTheDefaultsAndMarksTheDaylightRule)
{
    // Every section but Scheduler.
    std::string bytes = BaselineDat();
    size_t from = bytes.find("[Scheduler]");
    size_t to = bytes.find("\r\n[", from + 1);
    ASSERT_NE(from, std::string::npos);
    // The cut runs from [Scheduler] up to the CR LF before the next section header, and the +2
    // drops that CR LF so the header follows the kept text directly.
    writeDat(bytes.substr(0, from) + bytes.substr(to + 2));
    ScriptedDialogs d;
    d.answer(Dialogs::No);
    // Besides the setpoints, the count takes six entries for the daylight rule and four for the
    // clock items checked below, 210 in all.
    FileLoad();
    // Monthly and Week are filled silently; five entries per setpoint.
    EXPECT_EQ(entries().size(), 40u * 5 + 6 + 4);
    for (int i : {1, 40}) {
        EXPECT_EQ(store.DOW[i], "0");
        EXPECT_EQ(store.MonthToRun[i], "0");
        EXPECT_EQ(store.Monthly[i], "0");
        EXPECT_EQ(store.Week[i], "1");
        EXPECT_EQ(store.Hours[i], "25");
        EXPECT_EQ(store.Minutes[i], "00");
        EXPECT_EQ(store.MacroToRun[i], "90");
        // Defaulting every setpoint item still leaves the setpoint change flags at 0.
        EXPECT_EQ(store.SetPointChanged[i], 0);
    }
    EXPECT_EQ((std::vector<std::string>{store.DSTMonthStart, store.DSTMonthStop, store.DSTWeekStart, store.DSTWeekStop,
                                        store.DSTStartHour, store.DSTEndHour}),
              (std::vector<std::string>{"3", "11", "1", "2", "02", "02"}));
    // The defaulted daylight rule is marked changed, unlike the setpoints and SayHour.
    EXPECT_EQ(store.DSTChanged, Changed);
    EXPECT_EQ((std::vector<std::string>{store.TwentyFour, store.SayHour, store.SayYear, store.ClockCorrection}),
              (std::vector<std::string>{"0", "1", "1", "0"}));
    EXPECT_EQ(store.SayHourChanged, 0);
}

TEST_F(DatSchedulerItems, ValidDaylightRuleLeavesItsFlag)
{
    writeDat(BaselineDat());
    ScriptedDialogs d;
    FileLoad();
    EXPECT_EQ(store.DSTChanged, 0);
}
