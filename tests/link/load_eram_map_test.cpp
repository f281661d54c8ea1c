// The main memory image decoded into the store: small images built with
// chosen bytes at chosen offsets, the decoded items checked area by area.
#include "eram_image.h"
#include "link/load_eram.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/statistics.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace LoadEram;
using Declarations::store;

namespace {

// One table entry: value i is written at offset+i as a decimal text line, and after the decode,
// item reads one store item as text to compare with expected. A row whose item returns "" only
// places bytes that another row's item reads.
struct Row {
    int offset;
    std::vector<std::string> values; // line values written from offset on
    // Called only after the whole image has decoded, so it sees the decoded store rather than the
    // state when the table was built.
    std::function<std::string()> item;
    std::string expected;
};

// Turns byte values into the decimal text one image line holds, e.g. B({244, 1}) gives "244" and
// "1". Rows that need other text, such as "007" or "junk", give the strings directly.
std::vector<std::string> B(std::initializer_list<int> bytes)
{
    std::vector<std::string> v;
    for (int b : bytes)
        v.push_back(std::to_string(b));
    return v;
}

// n copies of one byte's text, used to fill a whole entry: Repeat(22, 1) fills one 22-code voice
// list.
std::vector<std::string> Repeat(int n, int b) { return std::vector<std::string>(size_t(n), std::to_string(b)); }

// The store and EEPROMProbeReply are shared globals, so SetUp resets them before each test, and
// TearDown clears the reply and HasEEPROM so no test sees another's external-EEPROM state.
class Map : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        // An empty reply means the decode sees no external EEPROM; tests that want the extended
        // area set "YES" first.
        EEPROMProbeReply.clear();
    }
    void TearDown() override
    {
        EEPROMProbeReply.clear();
        store.HasEEPROM = false;
    }

    // Writes the image as download.mem in the temp folder, with eol between lines, and returns
    // LoadEram's result code, Decoded or Failed; each call overwrites the same file.
    int decode(const EramImage& image, const std::string& eol = "\r\n")
    {
        image.write(dir.file("download.mem"), eol);
        return LoadEram::LoadEram(dir.file("download.mem"));
    }

    // Writes every row into one image (fill 0), decodes it and checks each row.
    void check(const std::vector<Row>& rows, int lines = LinesWithoutEEPROM)
    {
        // Offsets the rows do not touch stay 0; tests pass LinesWithEEPROM when they need the
        // extended area.
        EramImage image(lines);
        // Rows are written in table order, so a later row touching the same offset wins.
        for (const auto& r : rows)
            for (size_t i = 0; i < r.values.size(); ++i)
                image.value(r.offset + int(i), r.values[i]);
        // ASSERT ends the test on a failed decode, so no row is checked against a partly decoded
        // store.
        ASSERT_EQ(decode(image), Decoded);
        // All rows are checked after the one decode, which lets a list row depend on a length
        // placed by another row of the same table.
        for (const auto& r : rows)
            EXPECT_EQ(r.item(), r.expected) << "row at offset " << r.offset;
    }

    TempFolder dir;
};

// The expression is evaluated only when check calls the row's item.
#define ITEM(expr) [] { return std::string(expr); }

} // namespace

// Offsets 0 to 185. Text fields take character codes up to a 0 byte (49,50,0,57 gives "12") or up
// to their width (the unlock code at 85 keeps 8 of its 9 bytes). Two-byte values come low byte
// first: 44,1 gives 44+256=300, while KerchunkTime shows 244,1 (500) as 1000. A 255 can mean
// empty, as in PLEncodePolarity[1], and a line "007" comes back as 7.
TEST_F(Map, PrefixesTimersSwitchesUnlockCodesAndIdentifierSettings)
{
    auto& s = store;
    check({
        {0, B({49, 50, 0, 57}), ITEM(s.PreAccessPrefix), "12"},
        {4, B({0, 49, 49, 49, 49, 49}), ITEM(s.DTMFTestPrefix), ""},
        {10, {"7"}, ITEM(s.SayHour), "0"},
        {11, B({10, 11, 12}), ITEM(s.HangTime1[1] + s.HangTime1[2] + s.HangTime1[3]), "101112"},
        {14, B({14}), ITEM(s.HangTime2[1]), "14"},
        {19, B({19}), ITEM(s.HangTime3[3]), "19"},
        {20, B({20}), ITEM(s.IIDTime[1]), "20"},
        {25, B({25}), ITEM(s.PIDTime[3]), "25"},
        {26, B({1}), ITEM(s.TxEnable[1]), "1"},
        {31, B({1}), ITEM(s.DTMFCovertone[3]), "1"},
        {32, B({7, 0, 7, 1}), ITEM(s.DTMFTime[1] + "," + s.DTMFTime[2]), "7,8"},
        {40, B({1}), ITEM(s.Kerchunk[3]), "1"},
        {41, B({244, 1}), ITEM(s.KerchunkTime[1]), "1000"},
        {47, B({3}), ITEM(s.DTMFMuteDigitSelect), "3"},
        {48, B({1}), ITEM(s.CTCSSID[1]), "1"},
        {53, B({1}), ITEM(s.CTCSSCT[3]), "1"},
        {54, B({54}), ITEM(s.TimeoutLink), "54"},
        {55, B({44, 1}), ITEM(s.XmtDelay), "300"},
        {57, B({255, 1}), ITEM(s.PLEncodePolarity[1] + "," + s.PLEncodePolarity[2]), ",1"},
        {60, B({48, 48, 49, 48, 57, 48, 55}), ITEM(s.MacroSubset), "001090"},
        {69, B({1}), ITEM(s.COSClose[3]), "1"},
        {70, B({1}), ITEM(s.DTMFEnable[1]), "1"},
        {75, B({1}), ITEM(s.DTMFNeedPL[3]), "1"},
        {76, B({49, 50, 51, 0, 52, 52, 52, 52, 52}), ITEM(s.CurrentPortUnlock[1]), "123"},
        {85, B({55, 56, 57, 49, 50, 51, 52, 53, 54}), ITEM(s.CurrentPortUnlock[2]), "78912345"},
        {103, {"255", "1", "007"}, ITEM(s.SpeechIDOverride[1] + s.SpeechIDOverride[2] + s.SpeechIDOverride[3]), "017"},
        {106, B({244, 1}), ITEM(s.CWTone1[1]), " 500"},
        {112, B({0, 0, 244, 1}), ITEM(s.CWTone2[1] + "," + s.CWTone2[2]), "0000, 500"},
        {120, B({20}), ITEM(s.CWSpeed[3]), "20"},
        {121, {"02"}, ITEM(s.CWID1Length[1]), "2"},
        {126, B({3}), ITEM(s.CWID2Length[3]), "3"},
        {127, B({4}), ITEM(s.VoiceID1Length[1]), "4"},
        {131, B({5}), ITEM(s.VoiceID2Length[2]), "5"},
        {135, B({6}), ITEM(s.VoiceID3Length[3]), "6"},
        {136, B({1}), ITEM(s.PLAccess[1]), "1"},
        {141, B({1}), ITEM(s.MonMix[3]), "1"},
        {146, B({16, 39}), ITEM(s.AuxTime[3]), "10000"},
        {148, B({30}), ITEM(s.InActiveTime[1]), "30"},
        {153, B({1}), ITEM(s.SpeechOverride[3]), "1"},
        {154, B({15}), ITEM(s.CTCSSTime[1]), "15"},
        {159, B({1}), ITEM(s.FDup[3]), "1"},
        {164, B({184, 11}), ITEM(s.TimeOut[3]), "3000"},
        {166, B({1}), ITEM(s.DTMFMute[1]), "1"},
        {169, B({1, 0, 1, 0, 1}), ITEM(s.Alarm[1] + s.Alarm[2] + s.Alarm[3] + s.Alarm[4] + s.Alarm[5]), "10101"},
        {178, B({78}), ITEM(s.AlarmLowMacroNum[5]), "78"},
        {179, B({79}), ITEM(s.AlarmHighMacroNum[1]), "79"},
        {184, B({8, 2}), ITEM(s.Vref), "520"},
    });
}

// Offsets 186 to 331. Two-byte values come low byte first (1,2 gives 1+2*256=513), and RealLow
// turns 255,255 into 0 and 10,255 into 10. The set points at 282 take four bytes each and match
// little-endian floats times 100: 0,0,128,63 is 1.0 and gives 100, and four 255s give 0.
TEST_F(Map, MetersAlarmsReceiverMacrosAndIdentifiers)
{
    auto& s = store;
    // CW lists hold 15 codes each from 328, so CWID1[2] starts at 343 and CWID2[3] at
    // 328+5*15=403; voice lists hold 22 codes from 418, so InitialID3[3] is at 594. The lengths at
    // 121 to 135 cut each list: 0 leaves it empty, and 25 in a 22-code list yields 22 words.
    check({
        {186, B({0, 0, 224, 0, 225, 0, 224, 1, 176, 0}),
         ITEM(s.Meter[1] + "," + s.Meter[2] + "," + s.Meter[3] + "," + s.Meter[4] + "," + s.Meter[5]), "0,1,,,6"},
        {202, B({255, 255, 255, 1, 10, 255}), ITEM(s.RealLow[1] + "," + s.RealLow[2] + "," + s.RealLow[3]), "0,256,10"},
        {232, B({1, 2}), ITEM(s.MeterLow[8]), "513"},
        {234, B({255, 1}), ITEM(s.RealHigh[1]), "256"},
        {250, B({10, 255}), ITEM(s.MeterHigh[1]), "10"},
        // Only an exact 255 is left out; the sum is rounded once.
        {252, {"254.6", "0", "0.4", "0.4"}, ITEM(s.MeterHigh[2] + "," + s.MeterHigh[3]), "255,103"},
        {266, B({255, 3}), ITEM(s.MeterNum[1] + s.MeterNum[2]), "03"},
        {274,
         {"21", "255", "2", "23"},
         ITEM(s.MeterAlarmType[1] + s.MeterAlarmType[2] + s.MeterAlarmType[3] + "," + s.MeterAlarmType[4]),
         "102,23"},
        {282, B({0, 0, 128, 63, 205, 204, 76, 64, 0, 0, 128, 191, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 71}),
         ITEM(s.MeterSetPoint[1] + "," + s.MeterSetPoint[2] + "," + s.MeterSetPoint[3] + "," + s.MeterSetPoint[4] + ","
              + s.MeterSetPoint[5] + "," + s.MeterSetPoint[6]),
         "100,320,-100,0,0,3276800"},
        {314, B({255, 5}), ITEM(s.MeterMacro[1] + s.MeterMacro[2]), "05"},
        {322, B({95, 90, 255, 7}),
         ITEM(s.RcvMacroActive[1] + s.RcvMacroActive[2] + s.RcvMacroActive[3] + s.RcvMacroInactive[1]), "9090907"},
        // Lengths, then the lists they cut.
        {121, B({2, 3}), ITEM(s.CWID1[1] + "|" + s.CWID1[2]), "W A|/  A"},
        {328, B({91, 21, 21}), ITEM(""), ""},
        {343, B({12, 99, 21}), ITEM(""), ""},
        {126, B({1}), ITEM(s.CWID2[3]), "W"},
        {403, B({91}), ITEM(""), ""},
        {127, B({0}), ITEM(s.InitialID1[1]), ""},
        {418, B({1, 2}), ITEM(""), ""},
        {131, B({25}), ITEM(s.InitialID2[2]),
         "ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE "
         "ONE ONE ONE ONE ONE"},
        {506, Repeat(22, 1), ITEM(""), ""},
        {135, B({2}), ITEM(s.InitialID3[3]), "REPEATER TWO"},
        {594, B({190, 2, 1}), ITEM(""), ""},
    });
}

// Offsets 616 to 1175. Courtesy-tone tables hold ten two-byte entries each, so P1Tone2[10] is at
// 876+18=894 and 1,1 gives 257. Non-numeric text at 816 still lets the image decode.
TEST_F(Map, SchedulerAndCourtesyTones)
{
    auto& s = store;
    // Set before the decode; the expected third group "04255" relies on this value.
    s.Week[3] = "4";
    check({
        {616, B({23, 5, 255}),
         ITEM(s.Monthly[1] + s.Week[1] + s.DOW[1] + "," + s.Monthly[2] + s.DOW[2] + "," + s.Monthly[3] + s.Week[3]
              + s.DOW[3]),
         "123,05,04255"},
        {695, B({12}), ITEM(s.MonthToRun[40]), "12"},
        {696, B({7, 23, 254, 255}), ITEM(s.Hours[1] + s.Hours[2] + s.Hours[3] + s.Hours[4]), "07230A0"},
        {736, B({5, 255, 30}), ITEM(s.Minutes[1] + s.Minutes[2] + s.Minutes[3]), "05030"},
        {776, B({0, 7, 105, 255}), ITEM(s.MacroToRun[1] + s.MacroToRun[2] + s.MacroToRun[3] + s.MacroToRun[4]),
         "01071050"},
        {816, {"x", "y"}, ITEM(""), ""},
        {856, B({232, 3}), ITEM(s.P1Tone1[1]), "1000"},
        {894, B({1, 1}), ITEM(s.P1Tone2[10]), "257"},
        {1020, B({100, 0}), ITEM(s.P1Delay1[3]), "100"},
        {1156, B({44, 1}), ITEM(s.P1Dur4[1]), "300"},
        {1174, B({255, 255}), ITEM(s.P1Dur4[10]), "65535"},
    });
}

// Offsets 1176 to 1975. DTMF memories are 11 bytes apart from 1190 (DTMF[20] at 1190+19*11=1399),
// print their characters blank-separated up to a 0 byte, and read "NONE STORED" when they start
// with 255. Message macros are 10 bytes apart from 1576, so [40] sits at 1966.
TEST_F(Map, RemoteSetupDTMFMemoriesRecorderAndMessageMacros)
{
    auto& s = store;
    check({
        {1176, {"3", "2", "10"}, ITEM(s.RadioType + s.YaesuType + s.FanTime), "3210"},
        {1179, B({49, 50, 51, 52, 53, 54, 55}), ITEM(s.DTMFRegenPrefix[1]), "123456"},
        {1186,
         {"1", "1", "255", "255"},
         ITEM(s.TwentyFour + s.FanSelect + "," + s.DTMFDur + "," + s.DTMFDelay),
         "11,,255"},
        {1190, B({65, 42, 0}), ITEM(s.DTMF[1]), "A *"},
        {1201, B({255}), ITEM(s.DTMF[2]), "NONE STORED"},
        {1399, B({49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 35}), ITEM(s.DTMF[20]), "1 2 3 4 5 6 7 8 9 0 #"},
        {1410, B({12}), ITEM(s.DVRSeconds[1]), "12"},
        {1473, B({64}), ITEM(s.DVRSeconds[64]), "64"},
        {1493, B({20}), ITEM(s.DVRTracks[20]), "20"},
        {1494, B({44, 1}), ITEM(s.DVRRowsUsed[1]), " 300"},
        {1534, {" 1"}, ITEM(s.AllowTerminatorSpeech), "1"},
        {1544, B({2}), ITEM(s.RadioMode[10]), "2"},
        {1549, B({95, 0}), ITEM(s.InActivityMacro[3]), "95"},
        {1551, {"123", "1"}, ITEM(s.EnablePatch + "," + s.PatchMute), "123,1"},
        {1563, B({16, 14}), ITEM(s.GeneralTimer[6]), "3600"},
        {1565, B({1, 0, 0, 0, 0, 6}), ITEM(s.GeneralTimerMacro[1] + s.GeneralTimerMacro[6]), "16"},
        {1571, B({49, 50, 51, 52, 53}), ITEM(s.PreProgramPrefix), "1234"},
        {1576, B({1, 2, 0, 190}), ITEM(s.MessageMacro[1]), "ONE TWO"},
        {1586, B({0}), ITEM(s.MessageMacro[2]), "NONE STORED"},
        {1966, B({255, 190}), ITEM(s.MessageMacro[40]), "ZERO REPEATER"},
    });
    // Items the main image does not hold keep their value.
    EXPECT_EQ(s.DTMF[21], "");
    // Index 21 and 41 lie past the 20 memories and 40 message macros the image holds, so the
    // cleared values stay.
    EXPECT_EQ(s.MessageMacro[41], "");
}

// Offsets 1976 to 3424: macros 16 bytes apart from 1985, their codes 5 bytes from 2625, short
// macros 7 bytes from 2825, their codes 5 from 3175. A 255 in a macro adds into the next value:
// 12,255,45,0 gives "12 300", seven 255s give 1020 and 765. Codes take two digits per byte, low
// nibble first, so 0x21 reads 1 then 2, and a 0 byte ends the code.
TEST_F(Map, IdentifierExtrasMacrosAndCodes)
{
    auto& s = store;
    check({
        {1976, B({1, 2, 3, 4, 5, 6, 7, 8, 255}),
         ITEM(s.ID1Extras[1] + s.ID2Extras[1] + s.ID3Extras[1] + s.ID1Extras[2] + s.ID3Extras[2] + s.ID1Extras[3] + ","
              + s.ID3Extras[3]),
         "123467,255"},
        {1985, B({12, 255, 45, 0}), ITEM(s.Macro[1]), "12 300"},
        {2001, B({255, 255, 10, 0}), ITEM(s.Macro[2]), "520"},
        {2609, Repeat(16, 255), ITEM(s.Macro[40]), "1020 1020 1020 1020"},
        {2625, B({33, 18, 0, 5, 5}), ITEM(s.MacroCode[1]), "1221"},
        {2820, B({0x21, 0x43, 0x65, 0x87, 0x99}), ITEM(s.MacroCode[40]), "12345678"},
        {2825, B({1, 2, 3, 4, 5, 6, 7}), ITEM(s.ShortMacro[1]), "1 2 3 4 5 6 7"},
        {3168, Repeat(7, 255), ITEM(s.ShortMacro[50]), "1020 765"},
        {3175, B({0x0B, 0x0C, 0, 0, 0}), ITEM(s.ShortMacroCode[1]), "*#"},
        {3420, B({0x0D, 0, 0, 0, 0}), ITEM(s.ShortMacroCode[50]), "A"},
    });
    // A zero-filled macro reads "NONE STORED", while a zero-filled code reads empty.
    EXPECT_EQ(store.Macro[3], "NONE STORED");
    EXPECT_EQ(store.MacroCode[2], "");
}

// Offsets 3425 to 3930. Frequency strings are 8 bytes from 3562 and read "NONE" when they start
// with 0 or are all 255. Pending identifiers keep three lengths each from 3724 and 22-code lists
// from 3733, so PendingID2[3] is at 3733+5*22=3843.
TEST_F(Map, MacroPortsCodesTailMessagesMemoriesRegenerationAndPendingIdentifiers)
{
    auto& s = store;
    check({
        {3425, {"123", "0"}, ITEM(s.PortToAllow[1] + "," + s.PortToAllow[2]), "123,0"},
        {3514, B({13}), ITEM(s.PortToAllow[90]), "13"},
        {3519, B({136, 19}), ITEM(s.IDSpeakTime[3]), "5000"},
        {3521, B({1}), ITEM(s.SpeechEnable[1]), "1"},
        {3524, B({1}), ITEM(s.MacroSubsetEnable), "1"},
        {3525, B({252, 57, 48, 253, 55, 56}), ITEM(s.RemoteBasePrefix), "907"},
        {3531, B({35, 0, 1, 1, 1}), ITEM(s.Lock), "#"},
        {3536, B({68, 65}), ITEM(s.Terminator), "D"},
        {3538, B({251, 255}), ITEM(s.ClockCorrection), "A5"},
        {3540, B({1}), ITEM(s.SayYear), "1"},
        {3541, B({1, 2, 3, 4, 5, 6, 7, 8, 9}),
         ITEM(s.P1MessageNum[1] + s.P1MessageNum[3] + s.P2MessageNum[1] + s.P3MessageNum[3]), "1349"},
        {3550, B({0, 2, 3}), ITEM(s.TailMessageNum[1] + s.TailMessageNum[3]), "03"},
        {3553, B({44, 1}), ITEM(s.AnnounceTime[1]), "300"},
        {3561, B({254}), ITEM(s.TailCounter[3]), "254"},
        {3562, B({49, 52, 54, 53, 50, 48, 50, 0}), ITEM(s.FreqString[1]), "1465202"},
        {3570, B({0, 49}), ITEM(s.FreqString[2]), "NONE"},
        {3578, B({255, 49, 0}), ITEM(s.FreqString[3]), "1"},
        {3634, Repeat(8, 255), ITEM(s.FreqString[10]), "NONE"},
        {3642, B({12}), ITEM(s.CTCSS[1]), "12"},
        {3661, B({2}), ITEM(s.CTCSSMode[10]), "2"},
        {3662, {"23", "45"}, ITEM(s.DTMFPort[1] + "," + s.DTMFSpeech[1]), "23,45"},
        {3664, B({49, 50, 51, 52, 53, 54}), ITEM(s.APHangUpPrefix), "12345"},
        {3670, {" 1 "}, ITEM(s.DR1Select), "1"},
        {3673, B({1}), ITEM(s.TOTReset[3]), "1"},
        {3674, B({30}), ITEM(s.KerchunkTimeout[1]), "30"},
        {3677, {" 2"}, ITEM(s.WindDirectionSelect), "2"},
        {3678, {" 1", "0", "1"}, ITEM(s.ConstantID[1] + s.ConstantID[2] + s.ConstantID[3]), "101"},
        {3683, {"1 "}, ITEM(s.IDStartSelect[3]), "1"},
        {3686, B({9}), ITEM(s.TOTResetTimer[3]), "9"},
        {3687, {"junk"}, ITEM(""), ""},
        {3688, B({49, 50, 51, 52, 53, 54, 55}), ITEM(s.DTMFRegenPrefix[2]), "123456"},
        {3695, B({0, 50}), ITEM(s.DTMFRegenPrefix[3]), ""},
        {3702,
         {"3", "12", "40", "41"},
         ITEM(s.DTMFPort[2] + s.DTMFPort[3] + s.DTMFSpeech[2] + s.DTMFSpeech[3]),
         "3124041"},
        {3706, B({42, 0}), ITEM(s.APOffHookPrefix), "*"},
        {3712, B({35, 35}), ITEM(s.APAutoDialPrefix), "##"},
        {3718, B({65, 66, 67, 68, 49, 50}), ITEM(s.APTimerExtendPrefix), "ABCD1"},
        {3724, B({2, 0, 25}), ITEM(PendingID1Length[1] + PendingID1Length[2] + PendingID1Length[3]), "2025"},
        {3733, B({190, 2, 1}), ITEM(s.PendingID1[1]), "REPEATER TWO"},
        {3755, B({1}), ITEM(s.PendingID1[2]), ""},
        {3777, Repeat(22, 2), ITEM(s.PendingID1[3]),
         "TWO TWO TWO TWO TWO TWO TWO TWO TWO TWO TWO TWO TWO TWO TWO TWO "
         "TWO TWO TWO TWO TWO TWO"},
        {3727, B({0, 0, 2}), ITEM(s.PendingID2[3]), "TWO"},
        {3843, B({255, 2}), ITEM(""), ""},
        {3730, B({0, 0, 1}), ITEM(s.PendingID3[3]), "ONE"},
        {3909, B({1}), ITEM(""), ""},
    });
}

// Offsets 3931 to 4053. The transmit counts at 4008 are four-byte little-endian integers: 1,1,0,0
// gives 257 and 0,0,0,200 gives 200*16777216=3355443200, while four 255s give 0. Port permissions
// 91 to 105 continue at 4027.
TEST_F(Map, RecorderChipStatisticsRSSIAndDaylightSaving)
{
    auto& s = store;
    check({
        {3931, {"5"}, ITEM(s.ISDSelect), "0"},
        {3932, B({65}), ITEM(s.DVRSeconds[65]), "65"},
        {3995, B({128}), ITEM(s.DVRSeconds[128]), "128"},
        {3996, B({0, 0, 72, 66, 0, 0, 32, 65, 255, 255, 255, 255}),
         ITEM(Declarations::TXTotalTime[1] + "," + Declarations::TXTotalTime[2] + "," + Declarations::TXTotalTime[3]),
         "50,10,0"},
        {4008, B({1, 1, 0, 0, 255, 255, 255, 255, 0, 0, 0, 200}),
         ITEM(Declarations::TXKeyupCount[1] + "," + Declarations::TXKeyupCount[2] + ","
              + Declarations::TXKeyupCount[3]),
         "257,0,3355443200"},
        {4020, B({1}), ITEM(s.TxKeySelect), "1"},
        {4021, B({10, 20, 30, 40, 50, 60}), ITEM(s.RSSILow[1] + s.RSSILow[3] + s.RSSIHigh[1] + s.RSSIHigh[3]),
         "10304060"},
        {4027, {"123"}, ITEM(s.PortToAllow[91]), "123"},
        {4041, {"2"}, ITEM(s.PortToAllow[105]), "2"},
        {4042, B({48, 51, 49, 7}), ITEM(s.DSTMonthStart + "," + s.DSTWeekStart), "3,1"},
        {4046, B({49, 49, 50, 0}), ITEM(s.DSTMonthStop + "," + s.DSTWeekStop), "11,2"},
        {4050, {"2", "junk", " 1", "3"}, ITEM(s.DSTStartHour + s.VoiceResponse + s.DSTEndHour), "213"},
    });
    // With an empty probe reply no external EEPROM is stored and no extended macro is decoded.
    EXPECT_EQ(store.HasEEPROM, false);
    EXPECT_EQ(store.ExtendedMacro[1], "");
}

// A chip-type line of 4 gives ISDSelect "1" where 5 gives "0", and a daylight-saving month
// starting with a 0 byte leaves both items empty.
TEST_F(Map, ChipTypeOtherThanFiveAndEmptyDaylightSaving)
{
    check({
        {3931, {"4"}, ITEM(store.ISDSelect), "1"},
        // A transmitter time beyond 16 bits is kept whole.
        {3996, B({0, 0, 0, 71}), ITEM(Declarations::TXTotalTime[1]), "32768"},
        {4042, B({0, 49, 49, 49}), ITEM(store.DSTMonthStart + "," + store.DSTWeekStart), ","},
    });
}

// With the reply "YES" and LinesWithEEPROM lines, extended macros are decoded 21 bytes apart from
// 4098, so [15] is at 4098+14*21=4392, and their codes 5 bytes apart from 4413.
TEST_F(Map, ExternalEEPROMAddsExtendedMacrosAndCodes)
{
    EEPROMProbeReply = "YES";
    auto& s = store;
    check(
        {
            {4054, {"x", "y"}, ITEM(""), ""},
            {4098, B({12, 255, 45, 0}), ITEM(s.ExtendedMacro[1]), "12 300"},
            {4392, Repeat(21, 255), ITEM(s.ExtendedMacro[15]), "1020 1020 1020 1020 1020 255"},
            {4413, B({33, 18, 0}), ITEM(s.ExtendedMacroCode[1]), "1221"},
            {4483, B({0x21, 0x43, 0x65, 0x87, 0x99}), ITEM(s.ExtendedMacroCode[15]), "12345678"},
        },
        LinesWithEEPROM);
    EXPECT_TRUE(store.HasEEPROM);
    EXPECT_EQ(s.ExtendedMacro[2], "NONE STORED");
}

// Lowercase, a trailing blank, other text and an empty reply all leave HasEEPROM false.
TEST_F(Map, OnlyAnExactYesMeansExternalEEPROM)
{
    for (std::string reply : {"yes", "YES ", "+", "", "NO"}) {
        EEPROMProbeReply = reply;
        // Preset true so a pass proves the decode clears the flag, not just that it stayed false.
        store.HasEEPROM = true;
        EXPECT_EQ(decode(EramImage(LinesWithoutEEPROM)), Decoded) << reply;
        EXPECT_FALSE(store.HasEEPROM) << reply;
    }
}

TEST_F(Map, LineEndsAndLineShapes)
{
    EramImage image;
    // Offset 11 holds HangTime1[1], so a 42 there shows the line was read.
    image.set(11, {42});
    for (std::string eol : {"\r\n", "\n", "\r"}) {
        // Cleared each pass so a 42 left by the previous line ending cannot pass the check.
        store.HangTime1[1].clear();
        EXPECT_EQ(decode(image, eol), Decoded);
        EXPECT_EQ(store.HangTime1[1], "42");
    }
    // No comma: the whole line is the value; a blank after the comma stays.
    std::string text = image.text();
    std::string lines;
    int n = 0;
    for (size_t at = 0; n < LinesWithoutEEPROM; ++n) {
        size_t end = text.find("\r\n", at);
        std::string line = text.substr(at, end - at);
        if (n == 11)
            line = "77";
        if (n == 12)
            line = "lead, 34";
        lines += line + "\r\n";
        at = end + 2;
    }
    // Lines past the image are appended, and the decode still succeeds.
    lines += "extra,1\r\nextra,2\r\n";
    dir.write("download.mem", lines);
    EXPECT_EQ(LoadEram::LoadEram(dir.file("download.mem")), Decoded);
    EXPECT_EQ(store.HangTime1[1], "77");
    EXPECT_EQ(store.HangTime1[2], " 34");
    // The decode writes download.era beside the input and keeps that path in EramOutputPath.
    EXPECT_TRUE(dir.exists("download.era"));
    EXPECT_EQ(EramOutputPath, dir.file("download.era"));
}

TEST_F(Map, ErasedImageDecodes)
{
    EEPROMProbeReply = "YES";
    ASSERT_EQ(decode(EramImage(LinesWithEEPROM, "255")), Decoded);
    auto& s = store;
    const std::string ff(1, '\xFF');
    EXPECT_EQ(s.PreAccessPrefix, std::string(3, '\xFF'));
    EXPECT_EQ(s.DTMFTestPrefix, std::string(5, '\xFF'));
    EXPECT_EQ(s.MacroSubset, std::string(6, '\xFF'));
    EXPECT_EQ(s.CurrentPortUnlock[3], std::string(8, '\xFF'));
    EXPECT_EQ(s.SayHour, "0");
    EXPECT_EQ(s.PLEncodePolarity[2], "");
    EXPECT_EQ(s.SpeechIDOverride[1], "0");
    EXPECT_EQ(s.DTMFTime[1], "510");
    EXPECT_EQ(s.KerchunkTime[3], "131070");
    EXPECT_EQ(s.CWTone1[1], " 65535");
    EXPECT_EQ(s.CWTone2[2], " 65535");
    EXPECT_EQ(s.TimeOut[1], "65535");
    EXPECT_EQ(s.HangTime1[1], "255");
    EXPECT_EQ(s.Meter[1], "");
    EXPECT_EQ(s.RealLow[1], "0");
    EXPECT_EQ(s.MeterSetPoint[8], "0");
    EXPECT_EQ(s.MeterNum[1], "0");
    EXPECT_EQ(s.MeterAlarmType[1], "0");
    EXPECT_EQ(s.RcvMacroActive[1], "90");
    EXPECT_EQ(s.CWID1[1], "");
    EXPECT_EQ(s.Hours[1], "0");
    EXPECT_EQ(s.MacroToRun[40], "0");
    EXPECT_EQ(s.DTMF[1], "NONE STORED");
    EXPECT_EQ(s.DTMFDur, "");
    EXPECT_EQ(s.MessageMacro[1], "ZERO ZERO ZERO ZERO ZERO ZERO ZERO ZERO ZERO");
    EXPECT_EQ(s.Macro[1], "1020 1020 1020 1020");
    EXPECT_EQ(s.ShortMacro[50], "1020 765");
    EXPECT_EQ(s.MacroCode[1], "CCCCCCCC");
    EXPECT_EQ(s.FreqString[1], "NONE");
    EXPECT_EQ(s.RemoteBasePrefix, std::string(5, '\xFF'));
    EXPECT_EQ(s.ClockCorrection, "A1");
    EXPECT_EQ(s.Lock, std::string(4, '\xFF'));
    EXPECT_EQ(s.Terminator, ff);
    EXPECT_EQ(s.ISDSelect, "1");
    EXPECT_EQ(Declarations::TXTotalTime[1], "0");
    EXPECT_EQ(Declarations::TXKeyupCount[3], "0");
    EXPECT_EQ(s.DSTMonthStart, ff + ff);
    EXPECT_EQ(s.DSTWeekStart, ff);
    EXPECT_EQ(s.ExtendedMacro[15], "1020 1020 1020 1020 1020 255");
    EXPECT_EQ(s.ExtendedMacroCode[15], "CCCCCCCC");
}

// Empty lists read "NONE STORED" or "NONE", while single fields such as PreAccessPrefix and
// Meter[1] show 0.
TEST_F(Map, AllZeroImageDecodes)
{
    EEPROMProbeReply = "YES";
    ASSERT_EQ(decode(EramImage(LinesWithEEPROM, "0")), Decoded);
    auto& s = store;
    EXPECT_EQ(s.PreAccessPrefix, "0");
    EXPECT_EQ(s.DTMFTestPrefix, "");
    EXPECT_EQ(s.CWTone2[1], "0000");
    EXPECT_EQ(s.Meter[1], "0");
    EXPECT_EQ(s.MeterSetPoint[1], "0");
    EXPECT_EQ(s.MacroToRun[1], "01");
    EXPECT_EQ(s.Hours[1], "00");
    EXPECT_EQ(s.DTMF[1], "NONE STORED");
    EXPECT_EQ(s.MessageMacro[1], "NONE STORED");
    EXPECT_EQ(s.Macro[1], "NONE STORED");
    EXPECT_EQ(s.FreqString[1], "NONE");
    EXPECT_EQ(s.ClockCorrection, "0");
    EXPECT_EQ(Declarations::TXTotalTime[1], "0");
    EXPECT_EQ(Declarations::TXKeyupCount[1], "0");
    EXPECT_EQ(s.ExtendedMacro[1], "NONE STORED");
}

// Each case breaks one line of a zero image and expects one error box naming the step where the
// decode stopped; offset 11 is set to 42 first, so HangTime1[1] shows items decoded before that
// step are kept.
TEST_F(Map, FailuresNameTheStepAndKeepWhatWasDecoded)
{
    struct Case {
        const char* name;
        int lines;
        std::string reply;
        int offset;
        std::string value;
        std::string step;
    };
    // A short image fails at the last step, DSTEndHour at 4052, whether or not the reply asks for
    // the extended area.
    const Case cases[] = {
        {"one line short", LinesWithoutEEPROM - 1, "", 0, "0", "DSTEndHour(4052)"},
        {"external EEPROM with a short image", LinesWithoutEEPROM, "YES", 0, "0", "DSTEndHour(4052)"},
        {"char text not a number", LinesWithoutEEPROM, "", 1179, "x", "DTMF Regen Prefix 1 (1179 - 1185)"},
        {"spaced text above 255", LinesWithoutEEPROM, "", 1195, "300", "DTMF Memories (1190 - 1409)"},
        {"receiver macro not a number", LinesWithoutEEPROM, "", 323, "ab", "Rcv Macros (322 - 327)"},
        {"infinite set point", LinesWithoutEEPROM, "", 285, "127", "Meter Alarm Setpoint (292-331)"},
        {"function byte not a number", LinesWithoutEEPROM, "", 2830, "1e", "Macro 41-90 (2823 - 3172)"},
        {"clock correction byte", LinesWithoutEEPROM, "", 3539, "256", "Clock Correction (3538 - 3539)"},
        {"statistics byte", LinesWithoutEEPROM, "", 4000, "-1", "Total TX Uptime (3996)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Declarations::ClearData();
        EEPROMProbeReply = c.reply;
        EramImage image(c.lines);
        image.set(11, {42});
        // Bytes 284 and 285 complete the set point at 282 as 0,0,128,127, a little-endian float
        // infinity.
        if (c.name == std::string("infinite set point"))
            image.set(284, {128, 127});
        else
            image.value(c.offset, c.value);
        // Collects the message boxes the decode shows, so their count, title and text can be
        // checked.
        ScriptedDialogs dialogs;
        EXPECT_EQ(decode(image), Failed);
        auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "***** Verivi SYSTEM ERROR *****");
        // The location line must end right after the step name, so a step whose name only begins
        // with it cannot match.
        EXPECT_NE(boxes[0].text.find("Location = LoadEram: LoadEram: " + c.step + "\r\n"), std::string::npos)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("Error in decoding download file"), std::string::npos);
        EXPECT_EQ(store.HangTime1[1], "42");
    }
}

TEST_F(Map, MissingOrUnreadableFileFailsAtOpenFile)
{
    // A directory with the .mem name: the path exists but cannot be read as a file.
    std::filesystem::create_directory(dir.file("folder.mem"));
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case& c : {Case{"nothing.mem", "Error Number = 53"}, Case{"folder.mem", "Error Number = 75"}}) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        EXPECT_EQ(LoadEram::LoadEram(dir.file(c.name)), Failed);
        auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.error), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("Location = LoadEram: LoadEram: Open File\r\n"), std::string::npos);
    }
}

// Numbers far beyond 64 bits saturate: 400 nines as either byte give INT64_MAX, a negative huge
// low byte with a huge high byte still gives INT64_MAX, and huge then negative huge gives 0. Text
// that only starts with digits, such as "12abc", is kept as it is.
TEST_F(Map, HostileNumbersSaturateInsteadOfOverflowing)
{
    const std::string huge(400, '9');
    const std::string max = std::to_string(INT64_MAX);
    auto& s = store;
    check({
        {41, {huge, huge}, ITEM(s.KerchunkTime[1]), max},
        {55, {"-" + huge, huge}, ITEM(s.XmtDelay), max},
        {32, {huge, "-" + huge}, ITEM(s.DTMFTime[1]), "0"},
        {202, {"-" + huge, huge}, ITEM(s.RealLow[1]), max},
        {11, {"12abc"}, ITEM(s.HangTime1[1]), "12abc"},
        {121, {huge}, ITEM(s.CWID1Length[1]), max},
        // A huge length takes the 15 entries there are (code 0 is the digit 0).
        {328, B({91, 21}), ITEM(s.CWID1[1]), "W A 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    });
}

// A folder named download.era blocks the output file, yet the decode returns Decoded and fills the
// store.
TEST_F(Map, AnUncreatableOutputFileDoesNotStopTheDecode)
{
    std::filesystem::create_directory(dir.file("download.era"));
    EramImage image;
    image.set(11, {42});
    EXPECT_EQ(decode(image), Decoded);
    EXPECT_EQ(store.HangTime1[1], "42");
}
