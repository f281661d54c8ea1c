// Upload items of the remote base and the timers. Every value goes out as
// the store holds it, without conversion.
#include "upload/items.h"

#include "store/item_counts.h"

namespace Upload::Items {

namespace {

using Declarations::Items;
using PortText = Indexed<std::string, 3> Items::*;
using PortFlag = Indexed<int, 3> Items::*;

std::string n(int i) { return std::to_string(i); }

// A per-port timer: port digit, command code, the value; one key per digit.
struct PortTimer {
    const char* name;
    const char* code;
    // Member pointers into Declarations::Items. portTimer applies them to ctx.store and indexes
    // the resulting arrays by port.
    PortText value;
    PortFlag flag;
};

// Builds one item for port p. For example, port 3 with TimeOut and the value "180" gives the name
// "TimeOut(3)" and the serial line "3*1001180".
Item portTimer(const Context& ctx, int p, const PortTimer& t)
{
    Declarations::Store& s = ctx.store;
    const std::string& v = (s.*t.value)[p];
    int& flag = (s.*t.flag)[p];
    return Item::single(std::string(t.name) + "(" + n(p) + ")", ctx.selected(flag), n(p) + t.code + v,
                        ctx.keys(t.code, v), flag);
}

// In portTimers only the third of these rows gets a progress step and an Interrupt test.
const PortTimer hangTimes[] = {
    {"HangTime1", "*10001", &Items::HangTime1, &Items::HangTime1Changed},
    {"HangTime2", "*10002", &Items::HangTime2, &Items::HangTime2Changed},
    {"HangTime3", "*10003", &Items::HangTime3, &Items::HangTime3Changed},
};

// Each of these rows becomes one item with the Item defaults for steps and the Interrupt test.
const PortTimer otherPortTimers[] = {
    {"TimeOut", "*1001", &Items::TimeOut, &Items::TimeOutChanged},
    {"TOTReset", "*2122", &Items::TOTReset, &Items::TOTResetChanged},
    {"TOTResetTimer", "*1009", &Items::TOTResetTimer, &Items::TOTResetTimerChanged},
    {"IIDTime", "*1002", &Items::IIDTime, &Items::IIDTimeChanged},
    {"PIDTime", "*1003", &Items::PIDTime, &Items::PIDTimeChanged},
    {"InActiveTime", "*1005", &Items::InActiveTime, &Items::InActiveTimeChanged},
    {"InActivityMacro", "*2114", &Items::InActivityMacro, &Items::InActivityMacroChanged},
    {"DTMFTime", "*1006", &Items::DTMFTime, &Items::DTMFTimeChanged},
    {"CTCSSTime", "*1007", &Items::CTCSSTime, &Items::CTCSSTimeChanged},
    {"IDSpeakTime", "*1019", &Items::IDSpeakTime, &Items::IDSpeakTimeChanged},
    {"AnnounceTime", "*1020", &Items::AnnounceTime, &Items::AnnounceTimeChanged},
};

const PortTimer kerchunk[] = {
    {"KerchunkTime", "*1018", &Items::KerchunkTime, &Items::KerchunkTimeChanged},
    {"KerchunkTimeout", "*1008", &Items::KerchunkTimeout, &Items::KerchunkTimeoutChanged},
};

// A setting of the controller as a whole: "1", the command code, the value.
Item setting(const Context& ctx, std::string name, const char* code, const std::string& value, int& flag)
{
    // For example, FanTime with the code "*1004" and the value "5" gives the serial line
    // "1*10045".
    return Item::single(std::move(name), ctx.selected(flag), std::string("1") + code + value, ctx.keys(code, value),
                        flag);
}

// A memory counts as not in use when any one of its four fields is exactly "NONE". Its item is
// then sent with no lines and no keys.
bool notInUse(const Declarations::Store& s, int m)
{
    return s.FreqString[m] == "NONE" || s.CTCSS[m] == "NONE" || s.CTCSSMode[m] == "NONE" || s.RadioMode[m] == "NONE";
}

// The value keys of a remote-base memory row: the prefix as stored, the
// row digit, the fields, the terminator.
Keys memoryRow(const Context& ctx, char row, const std::string& fields)
{
    // These keys use the prefix exactly as stored, while remoteSetup trims spaces from the prefix
    // for its own keys.
    Keys keys = Context::digits(ctx.store.RemoteBasePrefix);
    keys.push_back(std::string(1, row));
    append(keys, Context::digits(fields));
    keys.push_back(ctx.terminator());
    return keys;
}

} // namespace

List remoteMemories(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    // The number of memories comes from the store, not from a fixed count.
    const int count = Declarations::Counts::RemoteMemories(s);
    const bool rtcFirmware = ctx.rtcFirmwareVersion == "5.1";
    List items;
    for (int m = 1; m <= count; ++m) {
        // Memories 11 to 40 live on the RTC board.
        const bool onBoard = m > 10;
        // A memory waits for the RTC board only when it lies above 10 and the firmware is "5.1".
        // Any other memory waits for an acknowledgement.
        const Wait wait = onBoard && rtcFirmware ? Wait::Rtc : Wait::Ack;
        const int afterRow = wait == Wait::Rtc ? 100 : 0;
        Item item;
        item.name = "RemoteMemory(" + n(m) + ")";
        item.selected = ctx.selected(s.RemoteMemoryChanged[m]);
        item.flags = {&s.RemoteMemoryChanged[m]};
        // The pause after a memory is set only on a complete upload: 300 ms above memory 10, and
        // 100 ms otherwise.
        if (ctx.complete)
            item.pauseAfterMs = onBoard ? 300 : 100;
        if (!notInUse(s, m)) {
            const std::string tone = s.CTCSS[m] + s.CTCSSMode[m];
            // The three value rows go first, and the "*2086" line then takes memory number m. For
            // m = 15 under firmware "5.1", each line waits for the RTC board, each value row has
            // 100 after it, and the last line has 500 before it and 210 after it.
            item.lines = {
                Line{"1**2221" + s.FreqString[m], wait, 0, afterRow},
                Line{"1**2222" + tone, wait, 0, afterRow},
                Line{"1**2223" + s.RadioMode[m], wait, 0, afterRow},
                Line{"1*2086" + n(m), wait, onBoard ? 500 : 0, (wait == Wait::Rtc ? 200 : 0) + 10},
            };
            // Over the air each value row is built by memoryRow with its row digit 1 to 3, and
            // ends with the terminator.
            item.keys = memoryRow(ctx, '1', s.FreqString[m]);
            append(item.keys, memoryRow(ctx, '2', tone));
            append(item.keys, memoryRow(ctx, '3', s.RadioMode[m]));
            append(item.keys, ctx.keys("*2086", n(m)));
        }
        items.push_back(std::move(item));
    }
    // One extra item after all the memories carries the single progress step for the whole memory
    // table.
    items.push_back(Item::stepsOnly("RemoteMemories", 1));
    return items;
}

List portTimers(const Context& ctx, int p)
{
    List items;
    // The three hang times share one Interrupt test and one progress step.
    for (const PortTimer& t : hangTimes) {
        Item item = portTimer(ctx, p, t);
        // The third row is recognised by its address in the table.
        const bool last = &t == &hangTimes[2];
        item.steps = last ? 1 : 0;
        item.interruptTest = last;
        items.push_back(std::move(item));
    }
    for (const PortTimer& t : otherPortTimers)
        items.push_back(portTimer(ctx, p, t));
    return items;
}

List auxTimers(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int i = 1; i <= 3; ++i) {
        // Codes 1013 to 1015; the digit is one key.
        const std::string digit = n(i + 2);
        const std::string& v = s.AuxTime[i];
        items.push_back(Item::single("AuxTime(" + n(i) + ")", ctx.selected(s.AuxTimeChanged[i]), "1*101" + digit + v,
                                     ctx.keys("*101" + digit, v), s.AuxTimeChanged[i]));
    }
    return items;
}

List generalTimers(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int i = 1; i <= Declarations::Counts::GeneralTimers; ++i) {
        Item item;
        item.name = "GeneralTimer(" + n(i) + ")";
        item.selected = ctx.selected(s.GeneralTimerChanged[i]);
        // The timer's time and its macro go as two lines under one item and one flag. For timer 2
        // these are "1*10172…" and "1*20922…".
        item.lines = {Line{"1*1017" + n(i) + s.GeneralTimer[i]}, Line{"1*2092" + n(i) + s.GeneralTimerMacro[i]}};
        item.keys = ctx.keys("*1017" + n(i), s.GeneralTimer[i]);
        append(item.keys, ctx.keys("*2092" + n(i), s.GeneralTimerMacro[i]));
        item.flags = {&s.GeneralTimerChanged[i]};
        items.push_back(std::move(item));
    }
    items.push_back(setting(ctx, "FanTime", "*1004", s.FanTime, s.FanTimeChanged));
    items.push_back(setting(ctx, "FanSelect", "*2119", s.FanSelect, s.FanSelectChanged));
    items.push_back(setting(ctx, "XmtDelay", "*1022", s.XmtDelay, s.XmtDelayChanged));
    items.push_back(setting(ctx, "TimeoutLink", "*2051", s.TimeoutLink, s.TimeoutLinkChanged));
    return items;
}

List remoteSetup(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    Item radio;
    radio.name = "RemoteSetup";
    radio.selected = ctx.selected(s.RemoteSetupChanged);
    radio.lines = {Line{"1*2083" + s.RadioType}, Line{"1*2084" + s.YaesuType}};
    // Both types are one key each; the tone form knows Yaesu types up to 2.
    radio.keys = Context::command("*2083");
    radio.keys.push_back(s.RadioType);
    radio.keys.push_back(ctx.terminator());
    append(radio.keys, Context::command("*2084"));
    // The type is compared as text, so a stored single digit above "2" goes out as "2" over the
    // air. The serial line still carries the stored type.
    radio.keys.push_back(s.YaesuType > "2" ? std::string("2") : s.YaesuType);
    radio.keys.push_back(ctx.terminator());
    radio.flags = {&s.RemoteSetupChanged};

    // Strips leading and trailing spaces, so " 12 " becomes "12". An empty or all-blank prefix
    // becomes empty. The serial line keeps the untrimmed value.
    const std::string trimmed = [&] {
        const std::string& v = s.RemoteBasePrefix;
        const size_t first = v.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : v.substr(first, v.find_last_not_of(' ') - first + 1);
    }();
    Item prefix = Item::single("RemoteBasePrefix", ctx.selected(s.RemoteBasePrefixChanged),
                               "1*2060" + s.RemoteBasePrefix, ctx.keys("*2060", trimmed), s.RemoteBasePrefixChanged);
    return {std::move(radio), std::move(prefix)};
}

List kerchunkTimers(const Context& ctx, int p)
{
    List items;
    // One item per kerchunk timer of port p, in table order.
    for (const PortTimer& t : kerchunk)
        items.push_back(portTimer(ctx, p, t));
    return items;
}

} // namespace Upload::Items
