// Timers, tail messages, auxiliary and general timers, fan, logic alarms.
#include "platform/numbers.h"
#include "store/dat_checks.h"
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/store.h"
#include "tables/init_timers.h"

namespace Declarations::Dat {
namespace {

// Kept as read when its value is 0 (off) or at least 15 seconds.
bool timeOut(const std::string& v, int)
{
    // The value is taken numerically, so "10" fails and the rule's default "180" applies, while
    // "0" and "15" are kept.
    double value = Numbers::Val(v);
    return value == 0 || value >= 15;
}

// A pending-ID timer of "NONE" counts as 0 minutes: no limit but the fixed one.
std::string pendingMinutes(int p) { return store.PIDTime[p] == "NONE" ? "0" : store.PIDTime[p]; }
// Uses whatever store.PIDTime holds for port p when the check runs; PIDTime is listed ahead of
// IDSpeakTime in the same pass.
bool idSpeakTime(const std::string& v, int p) { return Init_Timers::fCheckIDSpeakTime(v, pendingMinutes(p)) == 0; }
// Default speech time in seconds: sixty times the rounded pending-ID minutes, so a PIDTime of "10"
// gives "600".
std::string sixtyTimesPendingId(int p) { return std::to_string(60 * Numbers::ValRounded(store.PIDTime[p])); }

// Accepts a tail message number the table can index.
bool tailMessage(const std::string& v, int) { return Init_Timers::fTailMessageNumIndex(v) != -1; }

// Rule for a plain timer, reported with WordingA.
ItemRule timer(const char* stem, bool (*check)(const std::string&, int), const char* byDefault, const char* label)
{
    return {.stem = stem, .check = check, .defaultText = byDefault, .label = label, .wording = WordingA};
}

// Rule for a macro number from 1 to 105 with default "90", written in two-digit form.
// normaliseDefault is passed through: false for the per-port tail message macros and true
// everywhere else.
ItemRule macroNumber(const char* stem, const char* label, Wording wording, bool normaliseDefault)
{
    return {.stem = stem,
            .check = Range<1, 105>,
            .defaultText = "90",
            .label = label,
            .wording = wording,
            .normalise = TwoDigitForm,
            .normaliseDefault = normaliseDefault};
}

ItemRule alarmMacro(const char* stem, const char* label)
{
    // A stored "0" is mapped to "90" before the range check, which would otherwise reject it as
    // below 1.
    ItemRule r = macroNumber(stem, label, WordingA, true);
    r.replace = {{{"0", "90"}}};
    return r;
}

// Six passes, built once. The first covers ports 1 to 3 for the per-port timers and tail message
// settings. Next, for each of P1 to P3, tail messages 1 to 3, with the port fixed in the stem and
// label and {i} standing for the message number. Then come aux audio timers 1 to 3, general timers
// 1 to 6 with their macros, the unnumbered fan, transmit delay and timeout-link items, and logic
// alarms 1 to 5. IDSpeakTime has no defaultText; it takes its default from sixtyTimesPendingId.
const std::vector<Pass>& passes()
{
    // clang-format off
    static const std::vector<Pass> p = {
        {1, 3,
         {timer("HangTime1", Range<0, 255>, "50", "Timers: Port {i}: Hang Timer 1"),
          timer("HangTime2", Range<0, 255>, "50", "Timers: Port {i}: Hang Timer 2"),
          timer("HangTime3", Range<0, 255>, "50", "Timers: Port {i}: Hang Timer 3"),
          timer("TimeOut", timeOut, "180", "Timers: Port {i}: Timeout Timer"),
          timer("TOTReset", Range<0, 4>, "0", "Timers: Port {i}: TOT Reset Point"),
          timer("TOTResetTimer", Range<10, 200>, "10", "Timers: Port {i}: TOT Reset Timer"),
          timer("IIDTime", Range<0, 255>, "10", "Timers: Port {i}: Initial ID Timer"),
          timer("PIDTime", Range<0, 255>, "10", "Timers: Port {i}: Pending ID Timer"),
          timer("InActiveTime", Range<0, 255>, "20", "Timers: Port {i}: Inactivity Timer"),
          macroNumber("InActivityMacro", "Timers: Port {i}: Inactivity Timer Macro", WordingA, true),
          timer("DTMFTime", Range<0, 99>, "7", "Timers: Port {i}: DTMF Mute Timer"),
          timer("CTCSSTime", Range<0, 255>, "50", "Timers: Port {i}: Encode Timer"),
          timer("KerchunkTime", Range<0, 32000>, "1000", "Timers: Port {i}: Kerchunk Timer"),
          timer("KerchunkTimeout", Range<0, 255>, "60", "Timers: Port {i}: Kerchunk Timeout"),
          {.stem = "IDSpeakTime", .check = idSpeakTime, .defaultOf = sixtyTimesPendingId,
           .label = "Timers: Port {i}: Pending ID Speech Timer",
           .wording = withLine3(WordingA, "Defaulted to value of Pending ID Timer (in SECONDS) = {d}")},
          timer("AnnounceTime", Range<0, 3600>, "0", "Timers: Port {i}: TailMessage Timer"),
          {.stem = "TailMessageNum", .check = tailMessage, .defaultText = "0",
           .label = "Port Switches: Port {i}: Tail Message: Msg Nbr"},
          {.stem = "TailCounter", .check = Range<0, 254>, .defaultText = "0",
           .label = "Port Switches: Port {i}: Tail Message: Tail Counter:"}}},
        {1, 3,
         {macroNumber("P1MessageNum", "Port Switches: Port 1: Tail Message: Msg Nbr: {i}: Macro To Use",
                      WordingB, false),
          macroNumber("P2MessageNum", "Port Switches: Port 2: Tail Message: Msg Nbr: {i}: Macro To Use",
                      WordingB, false),
          macroNumber("P3MessageNum", "Port Switches: Port 3: Tail Message: Msg Nbr: {i}: Macro To Use",
                      WordingB, false)}},
        {1, 3,
         {{.stem = "AuxTime", .check = Range<0, 32767>, .defaultText = "50",
           .label = "Timers: public: Aux Audio Timers {i}", .wording = withLine3(WordingA, "Defaulted to '{d}"),
           .normalise = NumberForm}}},
        {1, 6,
         {{.stem = "GeneralTimer", .check = Range<0, 32767>, .defaultText = "0",
           .label = "Timers: public: General Timers: Timer {i}", .wording = WordingA},
          macroNumber("GeneralTimerMacro", "Timers: public: General Timers {i}: Macro To Use", WordingA,
                      true)}},
        {0, 0,
         {timer("FanTime", Range<0, 255>, "1", "Timers: public: Fan"),
          timer("FanSelect", Flag, "0", "Timers: public: Fan: All Xmt Activity"),
          timer("XmtDelay", Range<0, 32767>, "1000", "Timers: public: Speech/CW Delay Before Transmit"),
          timer("TimeoutLink", Flag, "0", "Timers: public: Timeout Timer Control: Enable Linking Control")}},
        {1, 5,
         {alarmMacro("AlarmLowMacroNum",
                     "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number {i} Low-to-High Macro To Use"),
          alarmMacro("AlarmHighMacroNum",
                     "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number {i} Alarm High-to-Low Macro"),
          {.stem = "Alarm", .check = Flag, .defaultText = "1",
           .label = "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup"}}},
    };
    // clang-format on
    return p;
}

} // namespace

// Both entry points use the same static pass list.
void ReadTimerItems() { ReadPasses(passes()); }
void TimerRules(Rules& rules) { AddRules(rules, passes()); }

} // namespace Declarations::Dat
