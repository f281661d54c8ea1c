// Upload items of the identifiers, the message macros, the DTMF memories,
// the voice-recorder tables and the CW identifiers. Speech words and CW
// characters go out as the controller's codes.
#include "upload/items.h"

#include "store/item_counts.h"
#include "upload/send_data.h"

namespace Upload::Items {

namespace {

using SendData::Digits;
using I = Declarations::Items;
using PortText = Indexed<std::string, 3> I::*;
using PortFlag = Indexed<int, 3> I::*;

std::string n(int i) { return std::to_string(i); }

// One row of a per-port table: the item's display name, its command code, and member pointers to
// the per-port value array and change-flag array in the store. portItem reads only the name, code
// and flag, because each caller passes the value already converted.
struct PortItem {
    const char* name;
    const char* code;
    PortText value;
    PortFlag flag;
};

// Each value here is a text of words. identifiers turns it into vocabulary codes with
// fWordsToVocabCodes before it goes out.
const PortItem voiceIds[] = {
    {"InitialID1", "*80041", &I::InitialID1, &I::InitialID1Changed},
    {"InitialID2", "*80051", &I::InitialID2, &I::InitialID2Changed},
    {"InitialID3", "*80061", &I::InitialID3, &I::InitialID3Changed},
    {"PendingID1", "*80042", &I::PendingID1, &I::PendingID1Changed},
    {"PendingID2", "*80052", &I::PendingID2, &I::PendingID2Changed},
    {"PendingID3", "*80062", &I::PendingID3, &I::PendingID3Changed},
};

// cwIdentifiers turns these values into CW codes with fCharsToCWCodes.
const PortItem cwIds[] = {
    {"CWID1", "*8002", &I::CWID1, &I::CWID1Changed},
    {"CWID2", "*8003", &I::CWID2, &I::CWID2Changed},
};

// The identifier extras: the serial line selects by identifier number, the
// tone form by port (identifier 1), port + 3 (2) or port + 6 (3).
const PortItem extras[] = {
    {"ID1Extras", "*8007", &I::ID1Extras, &I::ID1ExtrasChanged},
    {"ID2Extras", "*8007", &I::ID2Extras, &I::ID2ExtrasChanged},
    {"ID3Extras", "*8007", &I::ID3Extras, &I::ID3ExtrasChanged},
};

// Port digit, code and the (converted) value; the same keys without the port.
Item portItem(const Context& ctx, int p, const PortItem& row, const std::string& value)
{
    // The flag is bound by reference to the store's own element for port p, so the item works on
    // the live flag. For example, port 2 with the CWID1 row and value "X" gives the name
    // "CWID1(2)" and the serial line "2*8002X".
    int& flag = (ctx.store.*row.flag)[p];
    return Item::single(std::string(row.name) + "(" + n(p) + ")", ctx.selected(flag), n(p) + row.code + value,
                        ctx.keys(row.code, value), flag);
}

} // namespace

// Builds the six voice identifiers of port p, then the CW speed, then one combined CW tone item.
// The voice identifiers come first, in the order of the voiceIds rows.
List identifiers(const Context& ctx, int p)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (const PortItem& row : voiceIds)
        items.push_back(portItem(ctx, p, row, SendData::fWordsToVocabCodes((s.*row.value)[p])));
    items.push_back(portItem(ctx, p, {"CWSpeed", "*8000", &I::CWSpeed, &I::CWSpeedChanged}, s.CWSpeed[p]));
    // The row's value member is never read. The value is CWToneText of both tones, and the row
    // only supplies CWTone1Changed as the first flag.
    Item tones = portItem(ctx, p, {"CWTones", "*8001", &I::CWTone1, &I::CWTone1Changed},
                          SendData::CWToneText(s.CWTone1[p], s.CWTone2[p]));
    // The tone item covers two stored values, so it is selected on a complete upload or when
    // either tone's flag is nonzero. This replaces the selection that portItem worked out from the
    // first flag alone.
    tones.selected = ctx.complete || s.CWTone1Changed[p] != 0 || s.CWTone2Changed[p] != 0;
    tones.flags.push_back(&s.CWTone2Changed[p]);
    items.push_back(std::move(tones));
    return items;
}

// Builds the three identifier-extras items of port p, then the speech-enable switch.
List identifierExtras(const Context& ctx, int p)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int id = 1; id <= 3; ++id) {
        const PortItem& row = extras[id - 1];
        const std::string& v = (s.*row.value)[p];
        Item item = portItem(ctx, p, row, n(id) + v);
        // This replaces the keys portItem built from the serial value. For port 2 and identifier 3
        // with value "V", the serial line is "2*80073V" and the keys are ctx.keys("*8007", "8",
        // "V").
        item.keys = ctx.keys(row.code, n(p + 3 * (id - 1)), v);
        items.push_back(std::move(item));
    }
    items.push_back(
        portItem(ctx, p, {"SpeechEnable", "*8008", &I::SpeechEnable, &I::SpeechEnableChanged}, s.SpeechEnable[p]));
    return items;
}

List constantId(const Context& ctx, int p)
{
    return {portItem(ctx, p, {"ConstantID", "*8009", &I::ConstantID, &I::ConstantIDChanged}, ctx.store.ConstantID[p])};
}

// Builds one item per message macro, up to the count the store reports. The serial line is
// "1*2103", the number from Digits(i, 2), then the macro's words as vocabulary codes.
List messageMacros(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    const int count = Declarations::Counts::MessageMacros(s);
    // The RTC handling applies only when the firmware text is exactly "5.1".
    const bool rtcFirmware = ctx.rtcFirmwareVersion == "5.1";
    List items;
    for (int i = 1; i <= count; ++i) {
        // Messages 41 to 70 live on the RTC board.
        const bool rtc = rtcFirmware && i > 40;
        const std::string number = Digits(i, 2);
        const std::string codes = SendData::fWordsToVocabCodes(s.MessageMacro[i]);
        Item item = Item::single("MessageMacro(" + n(i) + ")", ctx.selected(s.MessageMacroChanged[i]),
                                 "1*2103" + number + codes, ctx.keys("*2103", number, codes), s.MessageMacroChanged[i]);
        // Every macro pauses 150 ms before it is sent, and its single line pauses 10 ms before
        // waiting.
        item.pauseBeforeMs = 150;
        Line& line = item.lines.front();
        line.pauseBeforeWaitMs = 10;
        // Under that firmware, macros above 40 wait for the RTC board and pause a further 100 ms
        // after the line.
        if (rtc) {
            line.wait = Wait::Rtc;
            line.pauseAfterMs = 100;
        }
        items.push_back(std::move(item));
    }
    return items;
}

List dtmfMemories(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    const int count = Declarations::Counts::DtmfMemories(s);
    const bool rtcFirmware = ctx.rtcFirmwareVersion == "5.1";
    List items;
    for (int i = 1; i <= count; ++i) {
        // Memories 21 to 50 live on the RTC board.
        const std::string number = Digits(i, 2);
        // A memory stored as "NONE STORED" goes out with no digits. Any other value has its blanks
        // removed first.
        const std::string digits = s.DTMF[i] == "NONE STORED" ? std::string() : SendData::WithoutBlanks(s.DTMF[i]);
        Item item = Item::single("DTMF(" + n(i) + ")", ctx.selected(s.DTMFMemoryChanged[i]), "1*2105" + number + digits,
                                 ctx.keys("*2105", number, digits), s.DTMFMemoryChanged[i]);
        // Under firmware "5.1", memories above 20 wait for the RTC board and pause 100 ms after
        // the line.
        if (rtcFirmware && i > 20) {
            item.lines.front().wait = Wait::Rtc;
            item.lines.front().pauseAfterMs = 100;
        }
        items.push_back(std::move(item));
    }
    // The DTMF duration and delay are controller-wide settings with lead digit 1. They follow the
    // memories.
    items.push_back(Item::single("DTMFDur", ctx.selected(s.DTMFDurChanged), "1*2106" + s.DTMFDur,
                                 ctx.keys("*2106", s.DTMFDur), s.DTMFDurChanged));
    items.push_back(Item::single("DTMFDelay", ctx.selected(s.DTMFDelayChanged), "1*2107" + s.DTMFDelay,
                                 ctx.keys("*2107", s.DTMFDelay), s.DTMFDelayChanged));
    return items;
}

List voiceRecorderTables(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    // With DVRWrite unset, no recorder table is sent at all.
    if (!s.DVRWrite)
        return items;
    // No change flags and no tone form; one item per line, so an Interrupt
    // is noticed after any of them. Two progress steps in all.
    auto table = [&](std::string name, std::string line) {
        // Each table item is selected only on a complete upload and carries no flags, so nothing
        // is cleared after it goes out.
        Item item;
        item.name = std::move(name);
        item.selected = ctx.complete;
        item.lines = {Line{std::move(line)}};
        item.dtmfForm = false;
        item.steps = 0;
        items.push_back(std::move(item));
    };
    const int seconds = Declarations::Counts::VoiceSeconds(s);
    for (int i = 1; i <= seconds; ++i)
        table("DVRSeconds(" + n(i) + ")", "1*9091" + n(i) + "*" + s.DVRSeconds[i]);
    // Of all the seconds items, only the last counts one progress step.
    items.back().steps = 1;
    for (int i = 1; i <= Declarations::Counts::VoiceTracks; ++i)
        table("DVRTracks(" + n(i) + ")", "1*9092" + Digits(i, 2) + s.DVRTracks[i]);
    for (int i = 1; i <= Declarations::Counts::VoiceTracks; ++i)
        table("DVRRowsUsed(" + n(i) + ")", "1*9093" + Digits(i, 2) + s.DVRRowsUsed[i]);
    // The last rows-used item counts the second step. All track items before it count none.
    items.back().steps = 1;
    return items;
}

List cwIdentifiers(const Context& ctx, int p)
{
    List items;
    // One item per CW identifier of port p, in the order of the cwIds rows.
    for (const PortItem& row : cwIds)
        items.push_back(portItem(ctx, p, row, SendData::fCharsToCWCodes((ctx.store.*row.value)[p])));
    return items;
}

} // namespace Upload::Items
