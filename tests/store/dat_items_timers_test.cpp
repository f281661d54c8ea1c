/*
 * Checks timer, tail-message and logic-alarm items read from the Timers, Port Switches and Alarms
 * sections. Timers and Alarms entries use the "was"/"Defaulted to" wording of wasA, and Port
 * Switches entries use the "is"/"Value has been defaulted to" wording of isB. The pending ID
 * speech timer has its own third line, naming the pending ID timer in seconds.
 */
#include "dat_item_cases.h"

using namespace DatTesting;
using DatTimerItems = DatItemTest;

namespace {
const char* const T = "Timers";
const char* const PS = "PortSwitches";
const char* const AL = "Alarms";

std::string wasA(const std::string& label, const std::string& key, const std::string& value, const std::string& d)
{
    return lines(label + " not valid -- DAT item: " + key, "Value received was '" + value + "'", "Defaulted to " + d);
}
std::string isB(const std::string& label, const std::string& key, const std::string& value, const std::string& d)
{
    return lines(label + " not valid -- DAT item: " + key, "Value received is '" + value + "'",
                 "Value has been defaulted to " + d);
}
// The default shown is the pending ID timer in seconds, taken after any defaulting of that timer.
std::string speech(int p, const std::string& value, const std::string& d)
{
    return lines("Timers: Port " + std::to_string(p) + ": Pending ID Speech Timer not valid -- DAT item: IDSpeakTime("
                     + std::to_string(p) + ")",
                 "Value received was '" + value + "'", "Defaulted to value of Pending ID Timer (in SECONDS) = " + d);
}
} // namespace

TEST_F(DatTimerItems, PortTimers)
{
    // Not every value is checked: 0, 15 and 99999 pass while 7 and -5 are defaulted to 180, abc is
    // kept with no entry, and a missing timeout stays empty. Macro numbers are padded to two
    // digits and NONE is held as 00.
    run({
        item(T, "TimeOut(1)", "7", {wasA("Timers: Port 1: Timeout Timer", "TimeOut(1)", "7", "180")}, "180"),
        item(T, "TimeOut(1)", "-5", {wasA("Timers: Port 1: Timeout Timer", "TimeOut(1)", "-5", "180")}, "180"),
        item(T, "TimeOut(1)", "0", {}, "0"),
        item(T, "TimeOut(1)", "15", {}, "15"),
        item(T, "TimeOut(1)", "99999", {}, "99999"),
        item(T, "TimeOut(1)", "abc", {}, "abc"),
        item(T, "TimeOut(1)", std::nullopt, {}, ""),
        item(T, "HangTime1(2)", "256", {wasA("Timers: Port 2: Hang Timer 1", "HangTime1(2)", "256", "50")}, "50"),
        item(T, "HangTime3(3)", "  12 ", {}, "12"),
        // A value that looks like a placeholder of the entry's wording is shown as it is.
        item(T, "HangTime2(1)", "{d}{label}",
             {wasA("Timers: Port 1: Hang Timer 2", "HangTime2(1)", "{d}{label}", "50")}, "50"),
        item(T, "TOTReset(3)", "5", {wasA("Timers: Port 3: TOT Reset Point", "TOTReset(3)", "5", "0")}, "0"),
        item(T, "TOTResetTimer(2)", "5", {wasA("Timers: Port 2: TOT Reset Timer", "TOTResetTimer(2)", "5", "10")},
             "10"),
        item(T, "TOTResetTimer(1)", "200", {}, "200"),
        item(T, "IIDTime(1)", "x", {wasA("Timers: Port 1: Initial ID Timer", "IIDTime(1)", "x", "10")}, "10"),
        item(T, "InActiveTime(2)", "", {wasA("Timers: Port 2: Inactivity Timer", "InActiveTime(2)", "", "20")}, "20"),
        item(T, "InActivityMacro(3)", "5", {}, "05"),
        item(T, "InActivityMacro(3)", "NONE", {}, "00"),
        item(T, "InActivityMacro(3)", "106",
             {wasA("Timers: Port 3: Inactivity Timer Macro", "InActivityMacro(3)", "106", "90")}, "90"),
        item(T, "DTMFTime(1)", "100", {wasA("Timers: Port 1: DTMF Mute Timer", "DTMFTime(1)", "100", "7")}, "7"),
        item(T, "CTCSSTime(2)", "1E2", {wasA("Timers: Port 2: Encode Timer", "CTCSSTime(2)", "1E2", "50")}, "50"),
        item(T, "KerchunkTime(2)", "32001",
             {wasA("Timers: Port 2: Kerchunk Timer", "KerchunkTime(2)", "32001", "1000")}, "1000"),
        item(T, "KerchunkTimeout(1)", "300",
             {wasA("Timers: Port 1: Kerchunk Timeout", "KerchunkTimeout(1)", "300", "60")}, "60"),
        item(T, "AnnounceTime(3)", "3601", {wasA("Timers: Port 3: TailMessage Timer", "AnnounceTime(3)", "3601", "0")},
             "0"),
        item(PS, "TailMessageNum(1)", "4",
             {isB("Port Switches: Port 1: Tail Message: Msg Nbr", "TailMessageNum(1)", "4", "0")}, "0"),
        item(PS, "TailMessageNum(1)", "01",
             {isB("Port Switches: Port 1: Tail Message: Msg Nbr", "TailMessageNum(1)", "01", "0")}, "0"),
        item(PS, "TailMessageNum(1)", "NONE",
             {isB("Port Switches: Port 1: Tail Message: Msg Nbr", "TailMessageNum(1)", "NONE", "0")}, "0"),
        item(PS, "TailMessageNum(1)", "3", {}, "3"),
        item(PS, "TailCounter(2)", "255",
             {isB("Port Switches: Port 2: Tail Message: Tail Counter:", "TailCounter(2)", "255", "0")}, "0"),
    });
}

TEST_F(DatTimerItems, PendingIdSpeechTimerFollowsThePendingIdTimer)
{
    // Each case sets both the pending ID timer in minutes and the speech timer in seconds. The
    // speech timer comes last, so it is the item checked, and both keys stay in one round.
    auto withPending = [](int p, std::optional<std::string> minutes, std::optional<std::string> seconds,
                          std::vector<std::string> entries, const std::string& held) {
        std::string n = std::to_string(p);
        return ItemCase{
            {{T, "PIDTime(" + n + ")", minutes}, {T, "IDSpeakTime(" + n + ")", seconds}}, std::move(entries), held};
    };
    // The bad pending ID timer's entry comes first in the report, before the speech timer's entry
    // that depends on it.
    const std::string pendingBad = wasA("Timers: Port 1: Pending ID Timer", "PIDTime(1)", "300", "10");
    // The speech timer is held against the pending ID timer times sixty: with 10 minutes the limit
    // and default are 600, so 700 becomes 600. With 0 minutes the limit is 15300, which is 255
    // times 60, but the default is 0. With 255 minutes a bad value defaults to 15300.
    run({
        withPending(2, "10", "700", {speech(2, "700", "600")}, "600"),
        withPending(2, "10", "600", {}, "600"),
        withPending(2, "0", "15300", {}, "15300"),
        withPending(2, "0", "15301", {speech(2, "15301", "0")}, "0"),
        withPending(2, "5", "NONE", {}, "NONE"),
        withPending(2, "255", "x", {speech(2, "x", "15300")}, "15300"),
        // A bad pending-ID timer is defaulted first; the speech timer is held against the default.
        withPending(1, "300", "601", {pendingBad, speech(1, "601", "600")}, "600"),
        withPending(1, "300", "600", {pendingBad}, "600"),
        // A pending-ID timer of NONE counts as 0 minutes.
        withPending(3, "NONE", "900", {}, "900"),
        withPending(3, "NONE", "16000", {speech(3, "16000", "0")}, "0"),
        withPending(3, "10", std::nullopt, {speech(3, "", "600")}, "600"),
    });
}

TEST_F(DatTimerItems, TailMessageMacros)
{
    auto label = [](int port, int i) {
        // Macro labels take the port from the key's P prefix and the message number from its
        // index, so P2MessageNum(3) is Port 2, Msg Nbr 3.
        return "Port Switches: Port " + std::to_string(port) + ": Tail Message: Msg Nbr: " + std::to_string(i)
            + ": Macro To Use";
    };
    // The values 0 and a missing value default to 90 with an entry, 7 is padded to 07, and 105 is
    // kept.
    run({
        item(PS, "P2MessageNum(3)", "0", {isB(label(2, 3), "P2MessageNum(3)", "0", "90")}, "90"),
        item(PS, "P2MessageNum(3)", "7", {}, "07"),
        item(PS, "P1MessageNum(1)", "105", {}, "105"),
        item(PS, "P3MessageNum(2)", std::nullopt, {isB(label(3, 2), "P3MessageNum(2)", "", "90")}, "90"),
    });
}

TEST_F(DatTimerItems, SharedTimersAndLogicAlarms)
{
    // The two alarm labels are worded differently, so each is spelled out whole.
    const std::string lowLabel = "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number 4 Low-to-High Macro To Use";
    const std::string highLabel = "LgcAlrms/RBase/AuxAudio: Logic Alarm Setup: Alarm Number 1 Alarm High-to-Low Macro";
    // AuxTime drops leading zeros, and its entry is written by hand because its wording differs
    // from wasA. GeneralTimer rejects 32768 while XmtDelay keeps 32767. AlarmLowMacroNum turns 0
    // into 90 silently but reports 000, and a missing Alarm switch is reported and defaulted to 1.
    run({
        item(T, "AuxTime(2)", "0050", {}, "50"),
        item(T, "AuxTime(2)", "40000",
             {lines("Timers: public: Aux Audio Timers 2 not valid -- DAT item: AuxTime(2)",
                    "Value received was '40000'", "Defaulted to '50")},
             "50"),
        item(AL, "GeneralTimer(1)", "32768",
             {wasA("Timers: public: General Timers: Timer 1", "GeneralTimer(1)", "32768", "0")}, "0"),
        item(AL, "GeneralTimerMacro(6)", "7", {}, "07"),
        item(AL, "GeneralTimerMacro(6)", "0",
             {wasA("Timers: public: General Timers 6: Macro To Use", "GeneralTimerMacro(6)", "0", "90")}, "90"),
        item(T, "FanTime", "256", {wasA("Timers: public: Fan", "FanTime", "256", "1")}, "1"),
        item(T, "FanSelect", std::nullopt, {wasA("Timers: public: Fan: All Xmt Activity", "FanSelect", "", "0")}, "0"),
        item(T, "XmtDelay", "32767", {}, "32767"),
        item(T, "TimeoutLink", "2",
             {wasA("Timers: public: Timeout Timer Control: Enable Linking Control", "TimeoutLink", "2", "0")}, "0"),
        item(AL, "AlarmLowMacroNum(4)", "0", {}, "90"),
        // "00" is the form a "NONE" is kept in, and reads as "NONE" does.
        item(AL, "AlarmLowMacroNum(4)", "NONE", {}, "00"),
        item(AL, "AlarmLowMacroNum(4)", "00", {}, "00"),
        item(AL, "AlarmLowMacroNum(4)", "000", {wasA(lowLabel, "AlarmLowMacroNum(4)", "000", "90")}, "90"),
        item(AL, "AlarmLowMacroNum(4)", "5", {}, "05"),
        item(AL, "AlarmHighMacroNum(1)", "106", {wasA(highLabel, "AlarmHighMacroNum(1)", "106", "90")}, "90"),
        item(PS, "Alarm(5)", std::nullopt, {isB("LgcAlrms/RBase/AuxAudio: Logic Alarm Setup", "Alarm(5)", "", "1")},
             "1"),
        item(PS, "Alarm(5)", "0", {}, "0"),
    });
}
