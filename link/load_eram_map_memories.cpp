// Offsets 616 to 1975: scheduler setpoints, courtesy tones, the remote-base
// setup, DTMF parameters and memories 1 to 20, the voice-recorder tables,
// general timers and message macros 1 to 40.
#include "link/load_eram_fields.h"
#include "store/store.h"

namespace LoadEram {

namespace {
// A one-character text gains a leading zero, so "7" gives "07". An empty text gives "0".
std::string twoDigits(std::string v) { return v.size() < 2 ? "0" + v : v; }

using Tone = Indexed<std::string, 10>;
} // namespace

void DecodeSchedulerAndTones(ImageReader& r)
{
    auto& s = Declarations::store;

    r.step("Sched DOW (616 - 655)");
    for (int i = 1; i <= 40; ++i) {
        std::string v = r.byte();
        // A two-character value marks a monthly entry: "23" gives week 2 and day 3. Any other
        // length is weekly and is kept whole as the day; Week is left as it was.
        if (v.size() == 2) {
            s.Monthly[i] = "1";
            s.Week[i] = v.substr(0, 1);
            s.DOW[i] = v.substr(1, 1);
        } else {
            s.Monthly[i] = "0";
            s.DOW[i] = v;
        }
    }
    r.step("Sched Months (656 - 695)");
    for (int i = 1; i <= 40; ++i)
        s.MonthToRun[i] = r.byte();
    r.step("Sched Hours (696 - 735)");
    for (int i = 1; i <= 40; ++i) {
        std::string v = r.byte();
        // A 255 hour is cleared and then padded to "0", and a 254 hour becomes "0A".
        if (NumberOf(v) == 255)
            v.clear();
        if (NumberOf(v) == 254)
            v = "0A";
        s.Hours[i] = twoDigits(v);
    }
    r.step("Sched Minutes (736 - 775)");
    for (int i = 1; i <= 40; ++i) {
        std::string v = r.byte();
        if (NumberOf(v) == 255)
            v.clear();
        s.Minutes[i] = twoDigits(v);
    }
    r.step("Sched Macro (776 - 815)");
    for (int i = 1; i <= 40; ++i) {
        std::string v = r.byte();
        // Values below 1 become "01", and 255 becomes "0" after padding.
        if (NumberOf(v) < 1)
            v = "01";
        if (NumberOf(v) == 255)
            v.clear();
        s.MacroToRun[i] = twoDigits(v);
    }
    r.step("Sched Resume/Suspend (816 - 855)");
    // The 40 resume and suspend lines are read and dropped to keep the offsets aligned.
    r.skip(40);

    r.step("Courtesy Tone(856 - 1175)");
    // The row order fixes the offsets: 16 rows of 10 two-line words take 320 lines.
    Tone* rows[] = {&s.P1Tone1,  &s.P1Tone2,  &s.P1Tone3,  &s.P1Tone4,  &s.P1Tone5, &s.P1Tone6, &s.P1Tone7, &s.P1Tone8,
                    &s.P1Delay1, &s.P1Delay2, &s.P1Delay3, &s.P1Delay4, &s.P1Dur1,  &s.P1Dur2,  &s.P1Dur3,  &s.P1Dur4};
    for (Tone* row : rows)
        for (int t = 1; t <= 10; ++t)
            (*row)[t] = r.word();
}

void DecodeMemoriesAndMessages(ImageReader& r)
{
    auto& s = Declarations::store;

    r.step("Radio Type (1176)");
    s.RadioType = r.byte();
    r.step("Yaesu Type (1177)");
    s.YaesuType = r.byte();
    r.step("Fan Timeout (1178)");
    s.FanTime = r.byte();
    r.step("DTMF Regen Prefix 1 (1179 - 1185)");
    s.DTMFRegenPrefix[1] = r.charText(7);
    r.step("Clock 12/24 (1186)");
    s.TwentyFour = r.byte();
    r.step("Fan Active Select (1187)");
    s.FanSelect = r.byte();
    r.step("DTMF Duration (1188)");
    {
        std::string v = r.byte();
        // A 255 duration means no value and is stored empty.
        s.DTMFDur = NumberOf(v) == 255 ? "" : v;
    }
    r.step("DTMF PauseTime (1189)");
    s.DTMFDelay = r.byte();
    r.step("DTMF Memories (1190 - 1409)");
    // Twenty memories of 11 lines each take 220 lines.
    for (int m = 1; m <= 20; ++m)
        s.DTMF[m] = r.spacedText();
    r.step("DVR Seconds (1410 - 1473)");
    for (int i = 1; i <= 64; ++i)
        s.DVRSeconds[i] = r.byte();
    r.step("DVR Track (1474 - 1493)");
    for (int t = 1; t <= 20; ++t)
        s.DVRTracks[t] = r.byte();
    r.step("DVR Rows Used (1494 - 1533)");
    // Twenty two-line words take 40 lines; a non-negative count is stored with a leading blank.
    for (int t = 1; t <= 20; ++t)
        s.DVRRowsUsed[t] = r.blankWord();
    r.step("Allow Speech w/ Terminator (1534)");
    s.AllowTerminatorSpeech = r.byteTrimmed();
    r.step("Radio Mode (1535 - 1544)");
    for (int m = 1; m <= 10; ++m)
        s.RadioMode[m] = r.byte();
    r.step("Port Inactivity Macro (1545 - 1550)");
    for (int p = 1; p <= 3; ++p)
        s.InActivityMacro[p] = r.word(); // checked by the DAT reader
    r.step("AP Allowed Port(s) (1551)");
    s.EnablePatch = r.byte();
    r.step("AP Mute (1552)");
    s.PatchMute = r.byte();
    r.step("General Timers (1553 - 1558)");
    for (int g = 1; g <= 6; ++g) {
        // The step label changes at timer 4, so an error in timers 4 to 6 names the second half.
        if (g == 4)
            r.step("General Timers4-6 (1559 - 1564)");
        s.GeneralTimer[g] = r.word();
    }
    r.step("General Timer Macro (1565 - 1567)");
    for (int g = 1; g <= 6; ++g) {
        if (g == 4)
            r.step("General Timer Macro4-6 (1568 - 1570)");
        s.GeneralTimerMacro[g] = r.byte();
    }
    r.step("PreProgram Prefix (1571 -1575)");
    s.PreProgramPrefix = r.charText(5);
    r.step("Message Macros (1576 - 1975)");
    // Forty messages of 10 lines each take 400 lines.
    for (int n = 1; n <= 40; ++n)
        s.MessageMacro[n] = r.messageWords();
}

} // namespace LoadEram
