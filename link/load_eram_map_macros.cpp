// Offsets 1976 to the end: identifier extras, macros and their codes, macro
// ports, codes, tail messages, remote-base memories 1 to 10, regeneration,
// autopatch prefixes, pending identifiers, the voice-recorder chip,
// transmitter statistics, RSSI, daylight saving and the extended macros.
#include "link/load_eram_fields.h"
#include "store/statistics.h"
#include "store/store.h"

namespace LoadEram {

void DecodeMacros(ImageReader& r)
{
    auto& s = Declarations::store;

    r.step("ID Extras (1974 - 1982)");
    // Each pass reads the ID1, ID2 and ID3 values for one port, so the three arrays are filled in
    // turn, port by port.
    for (int p = 1; p <= 3; ++p) {
        // Stored as read, 255 included: the DAT reader checks them.
        s.ID1Extras[p] = r.byte();
        s.ID2Extras[p] = r.byte();
        s.ID3Extras[p] = r.byte();
    }
    r.step("Macros 1 - 40 (1983 - 2622)");
    // 40 macros of 16 lines each take 640 lines.
    for (int m = 1; m <= 40; ++m)
        s.Macro[m] = r.functionList(16);
    r.step("Macro 1-40 Code (2623 - 2822)");
    // Each code is a 5-line field, so 40 codes take 200 lines.
    for (int m = 1; m <= 40; ++m)
        s.MacroCode[m] = r.codeField();
    r.step("Macro 41-90 (2823 - 3172)");
    // 50 short macros of 7 lines each take 350 lines.
    for (int m = 1; m <= 50; ++m)
        s.ShortMacro[m] = r.functionList(7);
    r.step("Short Macro 41-90 Code (3173- 3422)");
    for (int m = 1; m <= 50; ++m)
        s.ShortMacroCode[m] = r.codeField();
}

void DecodeCodesAndMemories(ImageReader& r)
{
    auto& s = Declarations::store;

    r.step("Macro Port Allow (3423 - 3512)");
    // One byte for each of macros 1 to 90; DecodeTail fills 91 to 105 later.
    for (int m = 1; m <= 90; ++m)
        s.PortToAllow[m] = r.byte();
    r.step("Speak Pending ID Time (3513 - 3518)");
    // Each time is a two-line word, so this area takes six lines.
    for (int p = 1; p <= 3; ++p)
        s.IDSpeakTime[p] = r.word();
    r.step("Speech ID Enable (3519 - 3521)");
    for (int p = 1; p <= 3; ++p)
        s.SpeechEnable[p] = r.byte();
    r.step("Macro Subset Enable (3522)");
    s.MacroSubsetEnable = r.byte();
    r.step("Remote Base Prefix (3523 - 3528)");
    s.RemoteBasePrefix = r.remotePrefix();
    r.step("Lock Code (3529 - 3533)");
    // A 5-line field holds at most four characters, since its last line is never kept.
    s.Lock = r.charText(5);
    r.step("Terminator (3534 - 3535)");
    s.Terminator = r.charText(2);
    r.step("Clock Correction (3538 - 3539)");
    // A negative correction is stored with an "A" prefix, for example "A2".
    s.ClockCorrection = r.signedWord();
    r.step("Say Year(3538)");
    s.SayYear = r.byte();
    r.step("Tail Messages (3539 - 3541)");
    // Nine lines are read as three per port, ports 1, 2 and 3 in turn.
    for (int i = 1; i <= 3; ++i)
        s.P1MessageNum[i] = r.byte();
    for (int i = 1; i <= 3; ++i)
        s.P2MessageNum[i] = r.byte();
    for (int i = 1; i <= 3; ++i)
        s.P3MessageNum[i] = r.byte();
    r.step("Tail Timer (3548 - 3550)");
    for (int p = 1; p <= 3; ++p)
        s.TailMessageNum[p] = r.byte();
    r.step("Tail Messages (3551 - 3556)");
    for (int p = 1; p <= 3; ++p)
        s.AnnounceTime[p] = r.word();
    r.step("Tail Counter (3557 - 3559)");
    for (int p = 1; p <= 3; ++p)
        s.TailCounter[p] = r.byte();
    r.step("RB Memories (3560 - 3639)");
    // Ten memories of 8 lines each take 80 lines.
    for (int m = 1; m <= 10; ++m)
        s.FreqString[m] = r.memoryText();
    r.step("CTCSSTone (3640 - 3649)");
    for (int m = 1; m <= 10; ++m)
        s.CTCSS[m] = r.byte();
    r.step("CTCSSMode (3650 - 3659)");
    for (int m = 1; m <= 10; ++m)
        s.CTCSSMode[m] = r.byte();
    r.step("DTMF Memory Port (3660)");
    s.DTMFPort[1] = r.byte();
    r.step("DTMF Regen Message (3661)");
    s.DTMFSpeech[1] = r.byte();
    r.step("AP Hangup Code (3662 - 3667)");
    // A 6-line field holds at most five characters.
    s.APHangUpPrefix = r.charText(6);
    r.step("DR1x Mode (3668)");
    s.DR1Select = r.byteTrimmed();
    r.step("TOT Reset(3669 - 3671)");
    for (int p = 1; p <= 3; ++p)
        s.TOTReset[p] = r.byte();
    r.step("Kerchunk Timeout(3672 - 3674)");
    for (int p = 1; p <= 3; ++p)
        s.KerchunkTimeout[p] = r.byte();
    r.step("Wind Direction Select (3675)");
    s.WindDirectionSelect = r.byteTrimmed();
    r.step("Constant ID (3676 - 3678)");
    for (int p = 1; p <= 3; ++p)
        s.ConstantID[p] = r.byteTrimmed();
    r.step("ID Start COS/PTT (3679 - 3681)");
    for (int p = 1; p <= 3; ++p)
        s.IDStartSelect[p] = r.byteTrimmed();
    r.step("TOT Reset Timer (3682 -3684)");
    for (int p = 1; p <= 3; ++p)
        s.TOTResetTimer[p] = r.byte();
    r.step("DSTFlag(3685)");
    // The DST flag line is still read, so the offsets of every later field stay aligned.
    r.skip(1);
    r.step("DTMF Regen Prefix 2 (3686 - 3692)");
    s.DTMFRegenPrefix[2] = r.charText(7);
    r.step("DTMF Regen Prefix 3 (3693 - 3699)");
    s.DTMFRegenPrefix[3] = r.charText(7);
    r.step("DTMF Regen Port 2 (3700)'");
    s.DTMFPort[2] = r.byte();
    r.step("DTMF Regen Port 3 (3701)'");
    s.DTMFPort[3] = r.byte();
    r.step("DTMF Regen Speech 3 (3702)");
    s.DTMFSpeech[2] = r.byte();
    r.step("DTMF Regen Speech 3 (3703)");
    s.DTMFSpeech[3] = r.byte();
    r.step("AP Off Hook Prefix (3704 - 3709)");
    s.APOffHookPrefix = r.charText(6);
    r.step("AP AutoDial Prefix (3710 - 3715)");
    s.APAutoDialPrefix = r.charText(6);
    r.step("AP Timer Extend Prefix (3716 - 3721)");
    s.APTimerExtendPrefix = r.charText(6);
    r.step("Pending Voice ID1 Length(3722 - 3724)");
    // Normalised through NumberOf because these texts are used below as entry counts for
    // speechList. They must be read before the voice ID lists.
    for (int p = 1; p <= 3; ++p)
        PendingID1Length[p] = r.number();
    r.step("Pending Voice ID2 Length (3725 - 3727)");
    for (int p = 1; p <= 3; ++p)
        PendingID2Length[p] = r.number();
    r.step("Pending Voice ID3 Length (3728 - 3730)");
    for (int p = 1; p <= 3; ++p)
        PendingID3Length[p] = r.number();

    // Ties each pending ID array to its length array and to the step label of each port's block.
    struct Pending {
        Indexed<std::string, 3>& item;
        Indexed<std::string, 3>& length;
        const char* steps[3];
    };
    // clang-format off
    Pending pending[] = {
        {s.PendingID1, PendingID1Length, {"Voice ID (3731 - 3752)", "Voice ID (3753 - 3774)", "Voice ID (3775 - 3796)"}},
        {s.PendingID2, PendingID2Length, {"Voice ID (3797 - 3818)", "Voice ID (3819 - 3840)", "Voice ID (3841 - 3862)"}},
        {s.PendingID3, PendingID3Length, {"Voice ID (3863- 3884)", "Voice ID (3885 - 3906)", "Voice ID (3907 - 3928)"}},
    };
    // clang-format on
    for (auto& id : pending)
        for (int p = 1; p <= 3; ++p) {
            r.step(id.steps[p - 1]);
            // Each list reads 22 lines whatever its length, so the nine lists cover 198 lines: ID1
            // ports 1 to 3, then ID2, then ID3.
            id.item[p] = r.speechList(id.length[p]);
        }
}

namespace {
// Four 255 bytes mark a value never written. Decoded as a single they would give an infinite
// value, which RoundSingle refuses; decoded as a long they would give 4294967295.
bool erased(const std::array<uint8_t, 4>& b) { return b == std::array<uint8_t, 4>{255, 255, 255, 255}; }

std::array<uint8_t, 4> fourBytes(ImageReader& r)
{
    std::array<uint8_t, 4> b{};
    // Every one of the four lines must be a strict byte.
    for (auto& x : b)
        x = StrictByte(r.value());
    return b;
}

// "031" is month 3, week 1; "112" month 11, week 2.
void splitDaylightSaving(const std::string& text, std::string& month, std::string& week)
{
    // The month is the first two characters with one leading zero dropped, and the week is the
    // last character. A one-character text such as "5" gives "5" for both, and an empty text gives
    // two empty strings.
    month = text.substr(0, 2);
    if (!month.empty() && month[0] == '0')
        month = month.substr(1);
    week = text.empty() ? "" : text.substr(text.size() - 1);
}
} // namespace

void DecodeTail(ImageReader& r, bool withEEPROM)
{
    auto& s = Declarations::store;

    r.step("ISD Type (3929)");
    // Only a trimmed "5" gives "0"; any other value, blank included, gives "1".
    s.ISDSelect = r.byteTrimmed() == "5" ? "0" : "1";
    r.step("DVR Seconds High(3930 - 3993)");
    // Continues the DVRSeconds array, whose entries 1 to 64 come from the memories area.
    for (int i = 65; i <= 128; ++i)
        s.DVRSeconds[i] = r.byte();
    r.step("Total TX Uptime (3996)");
    for (int p = 1; p <= 3; ++p) {
        auto b = fourBytes(r);
        // Four lines per port, read as a single and rounded to a whole number.
        Declarations::TXTotalTime[p] = erased(b) ? "0" : std::to_string(RoundSingle(fBytesToSingle(b)));
    }
    r.step("Number of KeyUps (4006)");
    for (int p = 1; p <= 3; ++p) {
        auto b = fourBytes(r);
        // The key-up count is an unsigned 32-bit little-endian value.
        Declarations::TXKeyupCount[p] = erased(b) ? "0" : std::to_string(fBytesToLong(b[0], b[1], b[2], b[3]));
    }
    r.step("TxKeySelect(4018)");
    s.TxKeySelect = r.byte();
    r.step("RSSILow(4019 - 4021)");
    for (int p = 1; p <= 3; ++p)
        s.RSSILow[p] = r.byte();
    r.step("RSSIhigh(4022- 4024)");
    for (int p = 1; p <= 3; ++p)
        s.RSSIHigh[p] = r.byte();
    r.step("Macro Port Restrict 91-105(4024- 4039)");
    // Continues PortToAllow after macros 1 to 90.
    for (int m = 91; m <= 105; ++m)
        s.PortToAllow[m] = r.byte();
    r.step("DST START (4042 - 4045)");
    // A 4-line field holds at most three characters, matching the "031" form.
    splitDaylightSaving(r.charText(4), s.DSTMonthStart, s.DSTWeekStart);
    r.step("DST STOP (4046 - 4049)");
    splitDaylightSaving(r.charText(4), s.DSTMonthStop, s.DSTWeekStop);
    r.step("DSTStartHour(4050)");
    s.DSTStartHour = r.byte();
    // One line between the start hour and the voice response is read and dropped.
    r.skip(1);
    r.step("Voice Response (4051)");
    s.VoiceResponse = r.byteTrimmed();
    r.step("DSTEndHour(4052)");
    s.DSTEndHour = r.byte();
    // Without EEPROM the image ends here. With EEPROM the code reads 44 skipped lines, 15 extended
    // macros of 21 lines and 15 codes of 5 lines. That is 44 + 315 + 75 = 434 more lines, the gap
    // between LinesWithoutEEPROM and LinesWithEEPROM.
    if (!withEEPROM)
        return;

    r.skip(44);
    r.step("ExtendedMacros 91 - 105");
    for (int e = 1; e <= 15; ++e)
        s.ExtendedMacro[e] = r.functionList(21);
    r.step("Extended Macro 91-105 Code (External)");
    for (int e = 1; e <= 15; ++e)
        s.ExtendedMacroCode[e] = r.codeField();
}

} // namespace LoadEram
