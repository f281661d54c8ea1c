// Scheduler setpoints, daylight-saving rule, clock options.
#include "store/dat_checks.h"
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/store.h"
#include "tables/init_scheduler.h"
#include "tables/option_table.h"

namespace Declarations::Dat {
namespace {

// Each wrapper turns a table check that returns 0 on success into the predicate a rule expects;
// the item number is ignored.
bool dayOfWeek(const std::string& v, int) { return Init_Scheduler::fCheckDayOfWeek(v) == 0; }
bool month(const std::string& v, int) { return Init_Scheduler::fCheckMonth(v) == 0; }
bool weekOfMonth(const std::string& v, int) { return Init_Scheduler::fCheckWeekOfMonth(v) == 0; }
bool startHour(const std::string& v, int) { return Init_Scheduler::fCheckStartHour(v) == 0; }

// A month written as any number ("03", "3.0", "+3") is taken as its whole number.
void monthAsNumber(std::string& v)
{
    // Only text that reads as a number is rewritten; anything else reaches the month check as it
    // was read.
    if (Tables::ReadsAsNumber(v))
        v = NumberForm(v);
}

// The correction carries its sign as a leading "A" (minus); "a" is taken too.
bool hasSign(const std::string& v) { return !v.empty() && (v[0] == 'A' || v[0] == 'a'); }
std::string magnitude(const std::string& v) { return hasSign(v) ? v.substr(1) : v; }
// The check sees only the part after the sign, so "A12" passes as 12, which lies within 0 to 59.
bool clockCorrection(const std::string& v, int) { return fCheckNumberOrNone(magnitude(v), 0, 59) == 0; }
// Written back with any sign as an upper-case "A" before the NumberForm of the magnitude, so "a05"
// becomes "A" followed by NumberForm("05").
std::string clockCorrectionForm(const std::string& v) { return (hasSign(v) ? "A" : "") + NumberForm(magnitude(v)); }

// Every DST item, whatever its number, marks the single DSTChanged flag.
int* dstChanged(int) { return &store.DSTChanged; }

ItemRule setpoint(const char* stem, bool (*check)(const std::string&, int), const char* byDefault, const char* label)
{
    return {.stem = stem, .check = check, .defaultText = byDefault, .label = label};
}

// Like setpoint, but also names DSTChanged as the rule's flagOnDefault target.
ItemRule dst(const char* stem, bool (*check)(const std::string&, int), const char* byDefault, const char* label)
{
    return {.stem = stem, .check = check, .defaultText = byDefault, .label = label, .flagOnDefault = dstChanged};
}

const std::vector<Pass>& passes()
{
    // Built once; items needing extra fields are made as locals and changed before they go into
    // the list.
    static const std::vector<Pass> p = [] {
        ItemRule monthToRun =
            setpoint("MonthToRun", month, "0", "Scheduler/Clock: Scheduler: Setpoint {i}: Month To Run");
        monthToRun.adjust = monthAsNumber;
        ItemRule monthly = setpoint("Monthly", Flag, "0", "Scheduler/Clock: Scheduler: Setpoint {i}: Monthly");
        // A blank Monthly reads as "0" and a blank Week as "1", the same values as their defaults.
        monthly.replace = {{{"", "0"}}};
        ItemRule week =
            setpoint("Week", weekOfMonth, "1", "Scheduler/Clock: Scheduler: Setpoint {i}: Week Of The Month");
        week.replace = {{{"", "1"}}};
        ItemRule hours = setpoint("Hours", startHour, "25", "Scheduler/Clock: Scheduler: Setpoint {i}: Start Hours");
        // Two stored spellings, "0A" and "254", are both read as "99"; other values go to the
        // start-hour check, with "25" as the default.
        hours.replace = {{{"0A", "99"}, {"254", "99"}}};
        ItemRule minutes =
            setpoint("Minutes", Range<0, 59>, "00", "Scheduler/Clock: Scheduler: Setpoint {i}: Start Minutes");
        // Minutes and the macro number are written back in two-digit form, with normaliseDefault
        // set on both.
        minutes.normalise = TwoDigitForm;
        minutes.normaliseDefault = true;
        ItemRule macro =
            setpoint("MacroToRun", Range<1, 105>, "90", "Scheduler/Clock: Scheduler: Setpoint {i}: Macro To Run");
        macro.normalise = TwoDigitForm;
        macro.normaliseDefault = true;
        // Built directly rather than through setpoint, since it also needs clockCorrectionForm to
        // keep the sign.
        ItemRule correction = {.stem = "ClockCorrection",
                               .check = clockCorrection,
                               .defaultText = "0",
                               .label = "Scheduler/Clock: Real Time Clock: Clock Correction",
                               .normalise = clockCorrectionForm};
        // Setpoints 1 to 40 each take the seven items of the first pass. The second pass, numbered
        // 0 to 0, holds the DST rule and clock options, whose labels carry no number. The DST
        // hours are checked only for being non-empty.
        return std::vector<Pass>{
            {1,
             40,
             {setpoint("DOW", dayOfWeek, "0", "Scheduler/Clock: Scheduler: Setpoint {i}: Day Of The Week"), monthToRun,
              monthly, week, hours, minutes, macro}},
            {0,
             0,
             {dst("DSTMonthStart", month, "3", "Scheduler/Clock: DST: Start Month"),
              dst("DSTMonthStop", month, "11", "Scheduler/Clock: DST: Stop Month"),
              dst("DSTWeekStart", weekOfMonth, "1", "Scheduler/Clock: DST: Start Week"),
              dst("DSTWeekStop", weekOfMonth, "2", "Scheduler/Clock: DST: Stop Week"),
              dst("DSTStartHour", NotEmpty, "02", "Scheduler/Clock: DST: Hour"),
              dst("DSTEndHour", NotEmpty, "02", "Scheduler/Clock: DST: Hour"),
              setpoint("TwentyFour", Flag, "0", "Scheduler/Clock: Real Time Clock: 24 Hour Readback"),
              setpoint("SayHour", Flag, "1", "Scheduler/Clock: Real Time Clock: Say Hours"),
              setpoint("SayYear", Flag, "1", "Scheduler/Clock: Real Time Clock: Say Year"), correction}},
        };
    }();
    return p;
}

} // namespace

// Reading and rule listing share the one pass list built by passes().
void ReadSchedulerItems() { ReadPasses(passes()); }
void SchedulerRules(Rules& rules) { AddRules(rules, passes()); }

} // namespace Declarations::Dat
