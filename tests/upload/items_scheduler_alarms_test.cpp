// The scheduler, clock-option, meter and alarm items: store values in,
// exact serial lines and DTMF keys out, and which items a change selects.
#include "item_cases.h"
#include "upload/items.h"

using namespace Upload;
using namespace item_cases;

namespace {

using V = std::vector<std::string>;

// Fills scheduler slot i with the five fields a case varies, fixes minutes at "30" and macro at
// "45", so every setpoint line ends "*30*45" and every key list ends "* 30 * 45 *".
void setpoint(Declarations::Store& s, int i, const char* dow, const char* week, const char* monthly, const char* month,
              const char* hours)
{
    s.DOW[i] = dow;
    s.Week[i] = week;
    s.Monthly[i] = monthly;
    s.MonthToRun[i] = month;
    s.Hours[i] = hours;
    s.Minutes[i] = "30";
    s.MacroToRun[i] = "45";
    // The slot is flagged with -1, the same marking the other rows below put on the change flags
    // they set.
    s.SetPointChanged[i] = -1;
}

// Each row holds a description, a flag, a setup, the item name, the exact serial lines and the
// DTMF keys. The rows whose flag is false set a change flag in their setup; the true rows set
// none. Going by the rows, hours "0A" and "254" both come out as "99", and month "0" becomes "00"
// on the line but a single key 0.
const Case cases[] = {
    {"monthly setpoint 12: week and day, hour 0A as 99", false,
     [](auto& s) { setpoint(s, 12, "3", "2", "1", "12", "0A"); }, "SetPoint(12)", V{"1*400112*23*12*99*30*45"},
     K("*4001 12 * 23 * 12 * 99 * 30 * 45 *")},
    {"weekly setpoint, every month: 00 on the line, one key 0 over the air", false,
     [](auto& s) { setpoint(s, 1, "3", "2", "0", "0", "25"); }, "SetPoint(1)", V{"1*40011*3*00*25*30*45"},
     K("*4001 1 * 3 * 0 * 25 * 30 * 45 *")},
    {"hour 254 as 99, month 05 as two keys", false, [](auto& s) { setpoint(s, 40, "7", "1", "0", "05", "254"); },
     "SetPoint(40)", V{"1*400140*7*05*99*30*45"}, K("*4001 40 * 7 * 05 * 99 * 30 * 45 *")},
    {"month NONE: the line carries it, the tones have no key for it", false,
     [](auto& s) { setpoint(s, 2, "1", "1", "0", "NONE", "8"); }, "SetPoint(2)", V{"1*40012*1*NONE*8*30*45"},
     K("*4001 2 * 1 * * 8 * 30 * 45 *")},
    {"daylight-saving months padded on both forms", true,
     [](auto& s) {
         // Each rule goes out as the month padded to two digits followed by the week: start 3 and
         // week 2 give "032", stop 11 and week 1 give "111", the same on the line and in the keys.
         s.DSTMonthStart = "3";
         s.DSTWeekStart = "2";
         s.DSTMonthStop = "11";
         s.DSTWeekStop = "1";
     },
     "DSTMonths", V{"1*21311032", "1*21310111"}, K("*31311 032 D *31310 111 D")},
    {"daylight-saving hours padded on the line only, a pause between", true,
     [](auto& s) {
         // Start hour 2 becomes "02" on the line but stays "2" in the keys, and hour 14 is
         // unchanged in both; a pause token sits between the two key commands.
         s.DSTStartHour = "2";
         s.DSTEndHour = "14";
     },
     "DSTHours", V{"1*2132102", "1*2132214"}, K("*31321 2 D {~250} *31322 14 D")},
    {"say year, value one key", false,
     [](auto& s) {
         s.SayYear = "1";
         s.SayYearChanged = -1;
     },
     "SayYear", V{"1*51021"}, K("*5102 1 D")},
    {"24-hour", true, [](auto& s) { s.TwentyFour = "0"; }, "TwentyFour", V{"1*51030"}, K("*5103 0 D")},
    {"say hour", true, [](auto& s) { s.SayHour = "1"; }, "SayHour", V{"1*51041"}, K("*5104 1 D")},
    {"clock correction without the RTC board", false,
     [](auto& s) {
         // The lower-case "a3" goes out as typed on the line and upper-cased as "A3" in the keys.
         s.ClockCorrection = "a3";
         s.ClockCorrectionChanged = -1;
     },
     "ClockCorrection", V{"1*5105a3"}, K("*5105 A3 D")},
    {"meter channel 3: fields closed by stars on both forms", true,
     [](auto& s) {
         s.Meter[3] = "2";
         s.RealLow[3] = "0";
         s.MeterLow[3] = "10";
         s.RealHigh[3] = "500";
         s.MeterHigh[3] = "250";
     },
     "Meter(3)", V{"1*20643*2*0*10*500*250*"}, K("*2064 3 * 2 * 0 * 10 * 500 * 250 * D")},
    {"reference voltage on element 9 of the channel flags", false,
     [](auto& s) {
         // Vref has no change flag of its own; the row selects it through element 9 of
         // MeterChanged.
         s.Vref = "512";
         s.MeterChanged[9] = -1;
     },
     "Vref", V{"1*2065512"}, K("*2065 512 D")},
    {"meter alarm 8", true,
     [](auto& s) {
         s.MeterNum[8] = "4";
         s.MeterAlarmType[8] = "2";
         s.MeterSetPoint[8] = "1275";
         s.MeterMacro[8] = "90";
     },
     "MeterAlarm(8)", V{"1*20668*4*2*1275*90*"}, K("*2066 8 * 4 * 2 * 1275 * 90 * D")},
    {"meter alarm of type 0 is disabled", true, [](auto& s) { s.MeterAlarmType[5] = "0"; }, "MeterAlarmEnable(5)",
     V{"1160050"}, K("1600 5 0 D")},
    {"meter alarm of another type is enabled", true, [](auto& s) { s.MeterAlarmType[5] = "3"; }, "MeterAlarmEnable(5)",
     V{"1160051"}, K("1600 5 1 D")},
    {"logic alarm high macro", false,
     [](auto& s) {
         s.AlarmHighMacroNum[2] = "17";
         s.AlarmHighMacroNumChanged[2] = -1;
     },
     "AlarmHighMacroNum(2)", V{"1*2102217"}, K("*2102 2 17 D")},
    {"logic alarm low macro", true, [](auto& s) { s.AlarmLowMacroNum[5] = "105"; }, "AlarmLowMacroNum(5)",
     V{"1*21015105"}, K("*2101 5 105 D")},
    {"logic alarm enable: 91 after the alarm, 19 before it over the air", false,
     [](auto& s) {
         // The line "14911" reads 1, alarm 4, 91, value 1, while the keys send 19 first, then the
         // alarm 4 and the value 1.
         s.Alarm[4] = "1";
         s.AlarmChanged[4] = -1;
     },
     "Alarm(4)", V{"14911"}, K("19 4 1 D")},
};

// check builds each row's store, finds the named item and compares its lines and keys.
TEST(SchedulerAlarmItems, StoreValuesGiveTheirLinesAndKeys)
{
    for (const Case& c : cases)
        check(c);
}

TEST(SchedulerAlarmItems, TheSerialSetpointStoresTheMonthItSends)
{
    Declarations::Store s;
    setpoint(s, 7, "1", "1", "0", "0", "8");
    // Element 6 of the scheduler-and-clock list is the item for slot 7, as the next assertion
    // requires.
    const Item item = Items::schedulerClock(Context{s, false, ""}).at(6);
    ASSERT_EQ(item.name, "SetPoint(7)");
    EXPECT_EQ(s.MonthToRun[7], "0"); // building changes nothing
    ASSERT_TRUE(item.beforeSerial);
    // Calling the hook rewrites the stored month "0" as "00", the form the serial line carries.
    item.beforeSerial();
    EXPECT_EQ(s.MonthToRun[7], "00");
    // Only a "0" changes.
    s.MonthToRun[7] = "12";
    item.beforeSerial();
    EXPECT_EQ(s.MonthToRun[7], "12");
}

TEST(SchedulerAlarmItems, SelectionAndTheFlagsEachItemClears)
{
    Declarations::Store s;
    s.MeterAlarmChanged[3] = -1;
    s.DSTChanged = -1;
    s.AlarmLowMacroNumChanged[1] = -1;
    s.AlarmLowMacroNum[1] = "0"; // no macro: not sent, flag kept
    s.AlarmHighMacroNumChanged[1] = -1;
    s.AlarmHighMacroNum[1] = "12";
    s.HasRTC = true;
    s.ClockCorrectionChanged = -1; // never sent with the RTC board
    const auto plan = buildPlan(Context{s, false, ""});
    // One DSTChanged flag selects both DST items, and one MeterAlarmChanged[3] selects the alarm
    // and its enable. The low macro "0" and the clock correction on a board with an RTC stay
    // unselected.
    EXPECT_EQ(selected(plan),
              (V{"DSTMonths", "DSTHours", "MeterAlarm(3)", "MeterAlarmEnable(3)", "AlarmHighMacroNum(1)"}));
    // Of each pair sharing a flag, only the later item lists it, so the flag is cleared only
    // through the second item.
    EXPECT_TRUE(find(plan, "DSTMonths")->flags.empty());
    EXPECT_EQ(find(plan, "DSTHours")->flags, std::vector<int*>{&s.DSTChanged});
    EXPECT_TRUE(find(plan, "MeterAlarm(3)")->flags.empty());
    EXPECT_EQ(find(plan, "MeterAlarmEnable(3)")->flags, std::vector<int*>{&s.MeterAlarmChanged[3]});
    // The unsent low-macro item still lists its flag, and since it is never sent, the flag stays
    // set.
    EXPECT_EQ(find(plan, "AlarmLowMacroNum(1)")->flags, std::vector<int*>{&s.AlarmLowMacroNumChanged[1]});
    // Even a complete upload, with the context's second field true, leaves ClockCorrection
    // unselected while HasRTC is set.
    EXPECT_FALSE(find(buildPlan(Context{s, true, ""}), "ClockCorrection")->selected);
}

TEST(SchedulerAlarmItems, StepsOfTheirGroups)
{
    Declarations::Store s;
    // The step counts of these four groups must not depend on HasRTC.
    for (bool rtc : {false, true}) {
        s.HasRTC = rtc;
        const auto plan = buildPlan(Context{s, true, ""});
        EXPECT_EQ(totalSteps({*group(plan, 10)}), 46);
        EXPECT_EQ(totalSteps({*group(plan, 11)}), 25);
        EXPECT_EQ(totalSteps({*group(plan, 14)}), 10);
        EXPECT_EQ(totalSteps({*group(plan, 24)}), 7);
    }
}

} // namespace
