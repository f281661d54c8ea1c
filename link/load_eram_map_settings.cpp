// Offsets 0 to 615: prefixes, port timers and switches, unlock codes, the
// identifier settings, logic alarms, analog meters, meter alarms, receiver
// macros and the CW and initial voice identifiers.
#include "link/load_eram_fields.h"
#include "platform/numbers.h"
#include "store/store.h"

namespace LoadEram {

namespace {
using Port = Indexed<std::string, 3>;

// One byte per port, ports 1 to 3 in a row.
void perPort(ImageReader& r, const char* step, Port& item)
{
    // Each stage's label is set before its bytes are read, and the three reads that follow take
    // three consecutive bytes for ports 1, 2 and 3.
    r.step(step);
    for (int p = 1; p <= 3; ++p)
        item[p] = r.byte();
}

// This has the same layout as perPort, but each byte goes through r.number(); it is used for the
// ID lengths that later size the CW and voice lists read at the end of DecodeSettings.
void perPortNumber(ImageReader& r, const char* step, Port& item)
{
    r.step(step);
    for (int p = 1; p <= 3; ++p)
        item[p] = r.number();
}

// A calibration word: a byte of 255 counts as 0.
std::string calibration(ImageReader& r)
{
    // The low byte comes first, then the high one. Low 10 with high 2 gives 10 + 512 = 522, low
    // 255 with high 2 gives 512, and both 255 gives 0.
    double low = Numbers::Val(r.value());
    double high = Numbers::Val(r.value());
    double v = 0;
    if (low != 255)
        v = low;
    if (high != 255)
        v += 256 * high;
    return std::to_string(Numbers::RoundHalfEven(v));
}

// Only the seven listed words map to a type index; any other word leaves the meter type empty.
std::string meterType(int64_t word)
{
    switch (word) {
    case 0: return "0";
    case 224: return "1";
    case 62: return "2";
    case 227: return "3";
    case 101: return "4";
    case 150: return "5";
    case 176: return "6";
    default: return "";
    }
}

// The text passes through unchanged when its integer is 90 or less, so "12" stays "12" while "95"
// becomes "90".
std::string receiverMacro(const std::string& v) { return StrictInteger(v) > 90 ? "90" : v; }

// A byte of 255 is stored as "0"; any other byte text is kept as read.
std::string zeroFor255(const std::string& v) { return NumberOf(v) == 255 ? "0" : v; }
} // namespace

// Every read advances the reader, so the fields must be read strictly in image order. Moving or
// dropping one read shifts every field after it; the step labels carry the image offsets.
void DecodeSettings(ImageReader& r)
{
    auto& s = Declarations::store;

    r.step("PreAccess Prefix (0-3)");
    s.PreAccessPrefix = r.charText(4);
    // An empty prefix is stored as "0".
    if (s.PreAccessPrefix.empty())
        s.PreAccessPrefix = "0";
    r.step("TT Pad Test Prefix/DTMF Test Prefix (4-9)");
    s.DTMFTestPrefix = r.charText(6);
    r.step("Say Hour (10)");
    {
        std::string v = r.byte();
        // Any byte other than "0" or "1" falls back to "0".
        s.SayHour = Trim(v == "0" || v == "1" ? v : "0");
    }
    perPort(r, "Hang Time (11, 12, 13)", s.HangTime1);
    perPort(r, "Hang Time2 (14, 15, 16)", s.HangTime2);
    perPort(r, "Hang Time3 (17, 18, 19)", s.HangTime3);
    perPort(r, "IID Time (20, 21, 22)", s.IIDTime);
    perPort(r, "PID Time (23, 24, 25)", s.PIDTime);
    perPort(r, "TX Enable (26, 27, 28)", s.TxEnable);
    perPort(r, "DTMF Covertone (29, 30, 31)", s.DTMFCovertone);
    r.step("Covertone Time (32 - 37)");
    // Each port's covertone time spans two bytes, combined by byteSum, so three ports cover six
    // offsets.
    for (int p = 1; p <= 3; ++p)
        s.DTMFTime[p] = r.byteSum();
    perPort(r, "Kerchunk (38, 39, 40)", s.Kerchunk);
    r.step("Kerchunk Time (41 - 46)");
    for (int p = 1; p <= 3; ++p)
        s.KerchunkTime[p] = std::to_string(Numbers::RoundHalfEven(2.0 * double(r.wordValue())));
    r.step("DTMFMuteDigitSelect(47)");
    s.DTMFMuteDigitSelect = r.byte();
    perPort(r, "PLID (48, 49, 50)", s.CTCSSID);
    perPort(r, "PLCT (51, 52, 53)", s.CTCSSCT);
    r.step("TimeoutLink (54)");
    s.TimeoutLink = r.byte();
    r.step("SpeakDelay/XmtDelay (55, 56)");
    s.XmtDelay = r.word();
    r.step("PLEncodePolarity (57, 58, 59)");
    for (int p = 1; p <= 3; ++p) {
        std::string v = r.byte();
        // A byte of 255 marks an unset polarity and is kept as empty text instead of a number.
        s.PLEncodePolarity[p] = NumberOf(v) == 255 ? "" : v;
    }
    r.step("Macro Subset (60-66)");
    s.MacroSubset = r.charText(7);
    perPort(r, "DTMF Evaluate COS/CTCSS (67, 68, 69)", s.COSClose);
    perPort(r, "DTMF Enable (70, 71, 672)", s.DTMFEnable);
    perPort(r, "DTMF Need PL (73, 74, 75)", s.DTMFNeedPL);
    r.step("Current Port Unlock (76-102)");
    for (int p = 1; p <= 3; ++p)
        s.CurrentPortUnlock[p] = r.charText(9);
    r.step("Speech ID Override (103, 104, 105)");
    for (int p = 1; p <= 3; ++p) {
        std::string v = r.byte();
        // A byte of 255 is blanked before NumberOf converts it; other bytes are stored as their
        // number in decimal text.
        s.SpeechIDOverride[p] = std::to_string(NumberOf(v == "255" ? "" : v));
    }
    r.step("CW Tone1 (106-111)");
    for (int p = 1; p <= 3; ++p)
        s.CWTone1[p] = r.blankWord();
    r.step("CW Tone2 (112-117)");
    for (int p = 1; p <= 3; ++p) {
        std::string v = r.blankWord();
        // A zero second tone is stored as the four-digit "0000" instead of the word as read.
        s.CWTone2[p] = NumberOf(v) == 0 ? "0000" : v;
    }
    perPort(r, "CW Speed (118-120)", s.CWSpeed);
    perPortNumber(r, "CW 1 Length (121-123)", s.CWID1Length);
    perPortNumber(r, "CW 2 Length (124-126)", s.CWID2Length);
    perPortNumber(r, "Voice ID1 Length (127-129)", s.VoiceID1Length);
    perPortNumber(r, "Voice ID2 Length (130-132)", s.VoiceID2Length);
    perPortNumber(r, "Voice ID3 Length (133-135)", s.VoiceID3Length);
    perPort(r, "PL Access (136, 137, 138)", s.PLAccess);
    perPort(r, "MonMix (139, 140, 141)", s.MonMix);
    r.step("Aux Time (142 - 147)");
    for (int i = 1; i <= 3; ++i)
        s.AuxTime[i] = r.word();
    perPort(r, "Inactive Time (148, 149, 150)", s.InActiveTime);
    perPort(r, "Speech Override (151, 152, 153)", s.SpeechOverride);
    perPort(r, "CTCSS Time (154 - 156)", s.CTCSSTime);
    perPort(r, "Repeat/Non-Repeat (157, 158, 159)", s.FDup);
    r.step("Time Out (160- 165)");
    for (int p = 1; p <= 3; ++p)
        s.TimeOut[p] = r.word();
    perPort(r, "DTMF Mute (166, 167, 168)", s.DTMFMute);
    r.step("Logic Alarm Enabled (169 - 173)");
    for (int i = 1; i <= 5; ++i)
        s.Alarm[i] = r.byte();
    r.step("Logic Alarm Macro Low (174 - 178)");
    for (int i = 1; i <= 5; ++i)
        s.AlarmLowMacroNum[i] = r.byte();
    r.step("Logic Alarm Macro High (179 - 183)");
    for (int i = 1; i <= 5; ++i)
        s.AlarmHighMacroNum[i] = r.byte();
    r.step("VRef (184, 185)");
    s.Vref = r.word();

    // Analog meters and their alarms.
    r.step("Meters (186-313)");
    // The meter block is five runs of eight channels: the types first, then four calibration sets.
    // Each calibration value takes two reads.
    for (int c = 1; c <= 8; ++c)
        s.Meter[c] = meterType(r.wordValue());
    for (int c = 1; c <= 8; ++c)
        s.RealLow[c] = calibration(r);
    for (int c = 1; c <= 8; ++c)
        s.MeterLow[c] = calibration(r);
    for (int c = 1; c <= 8; ++c)
        s.RealHigh[c] = calibration(r);
    for (int c = 1; c <= 8; ++c)
        s.MeterHigh[c] = calibration(r);
    r.step("Meter Alarms (272-281)");
    for (int a = 1; a <= 8; ++a)
        s.MeterNum[a] = zeroFor255(r.byte());
    r.step("Meter Alarm Type (282-291)");
    for (int a = 1; a <= 8; ++a) {
        std::string v = r.byte();
        // A byte of 255 becomes "0", and "20", "21" and "22" drop their leading digit to give "0",
        // "1" and "2"; other values are kept.
        if (NumberOf(v) == 255)
            v = "0";
        else if (v == "20" || v == "21" || v == "22")
            v = v.substr(1);
        s.MeterAlarmType[a] = v;
    }
    r.step("Meter Alarm Setpoint (292-331)");
    for (int a = 1; a <= 8; ++a) {
        // Four bytes form a single-precision float. All four at 255 means unset and stores "0";
        // otherwise the float is scaled by 100 and rounded, so 1.25 gives "125".
        std::array<uint8_t, 4> b{};
        for (auto& x : b)
            x = StrictByte(r.value());
        if (b == std::array<uint8_t, 4>{255, 255, 255, 255})
            s.MeterSetPoint[a] = "0";
        else
            s.MeterSetPoint[a] = std::to_string(RoundSingle(fBytesToSingle(b) * 100.0f));
    }
    r.step("Meter Alarm Macro (310- 317)");
    for (int a = 1; a <= 8; ++a)
        s.MeterMacro[a] = zeroFor255(r.byte());

    r.step("Rcv Macros (322 - 327)");
    // Active macros for ports 1 to 3 come first, then the inactive ones, each capped at 90.
    for (int p = 1; p <= 3; ++p)
        s.RcvMacroActive[p] = receiverMacro(r.byte());
    for (int p = 1; p <= 3; ++p)
        s.RcvMacroInactive[p] = receiverMacro(r.byte());

    r.step("CW ID (328 - 417)");
    // The lists must come after the length fields read above, because each port's list is read
    // using that port's earlier length. Ports are read in order, so each length also decides where
    // the next port's list begins.
    for (int p = 1; p <= 3; ++p)
        s.CWID1[p] = r.cwList(s.CWID1Length[p]);
    for (int p = 1; p <= 3; ++p)
        s.CWID2[p] = r.cwList(s.CWID2Length[p]);
    r.step("Voice ID (418 - 615)");
    for (int p = 1; p <= 3; ++p)
        s.InitialID1[p] = r.speechList(s.VoiceID1Length[p]);
    for (int p = 1; p <= 3; ++p)
        s.InitialID2[p] = r.speechList(s.VoiceID2Length[p]);
    for (int p = 1; p <= 3; ++p)
        s.InitialID3[p] = r.speechList(s.VoiceID3Length[p]);
}

} // namespace LoadEram
