// Upload items of the controller's access codes, the DTMF regeneration, the
// autopatch board and the special-function codes.
#include "upload/items.h"

#include "store/code_keys.h"

namespace Upload::Items {

namespace {

std::string n(int i) { return std::to_string(i); }

// The slot number as three digits, "007".
std::string three(int i)
{
    std::string s = n(i);
    return std::string(3 - s.size(), '0') + s;
}

// A code change: sent only in a complete upload, with no Interrupt test.
// Once acknowledged the pending code (when there is one) becomes current,
// and both keys reach the DAT file before the next item goes out; a
// write that fails is reported when the run has ended.
Item codeChange(const Context& ctx, std::string name, const std::string& value, std::string line, Keys keys, int& flag,
                std::string& current, std::string& pending, std::string currentKey, std::string pendingKey)
{
    Item item = Item::single(std::move(name), ctx.complete, std::move(line), std::move(keys), flag);
    item.interruptTest = false;
    item.code = CodeValue{value, value};
    Declarations::Store& store = ctx.store;
    item.onSent = [&store, &current, &pending, currentKey, pendingKey] {
        if (!pending.empty()) {
            current = pending;
            pending.clear();
        }
        std::string why;
        Declarations::WriteCodeKeys(store, {{currentKey, current}, {pendingKey, pending}}, why);
        return why;
    };
    return item;
}

const std::string& pendingOr(const std::string& pending, const std::string& current)
{
    return pending.empty() ? current : pending;
}

// What the DAT reader takes once a code is current: a terminator of one key,
// a lock code of 1 to 4 keys, an unlock code of 1 to 8; a lock code equal to
// the terminator stops the load with a box.
constexpr size_t TerminatorKeys = 1;
constexpr size_t LockKeys = 4;
constexpr size_t UnlockKeys = 8;

// The run leaves the lock code equal to the terminator, once both are current.
bool lockIsTerminatorAfter(const Declarations::Store& s)
{
    return pendingOr(s.NewLock, s.Lock) == pendingOr(s.NewTerminator, s.Terminator);
}

// One setting of the controller as a whole: "1*" code and value, one flag.
Item setting(const Context& ctx, std::string name, const char* code, const std::string& value, int& flag)
{
    return Item::single(std::move(name), ctx.selected(flag), std::string("1*") + code + value,
                        ctx.keys(std::string("*") + code, value), flag);
}

// An autodial or toll entry in the command line: a free slot is "0".
std::string entryLine(const std::string& v) { return v.empty() ? "0" : v; }
// Its DTMF form: blanks only count as empty.
std::string entryKeys(const std::string& v) { return v.find_first_not_of(' ') == std::string::npos ? "0" : v; }

} // namespace

List newTerminator(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    const std::string x = pendingOr(s.NewTerminator, s.Terminator);
    Item item = codeChange(ctx, "NewTerminator", x, "1*9020" + x, ctx.keys("*9020", x), s.NewTerminatorChanged,
                           s.Terminator, s.NewTerminator, "Terminator", "NewTerminator");
    item.code->maxKeys = TerminatorKeys;
    item.code->lockIsTerminator = !s.NewTerminator.empty() && lockIsTerminatorAfter(s);
    // Three bare carriage returns first, unanswered.
    item.lines.insert(item.lines.begin(), {Line{"", Wait::None}, Line{"", Wait::None}, Line{"", Wait::None, 0, 200}});
    return {item};
}

List newUnlockCode(const Context& ctx, int p)
{
    Declarations::Store& s = ctx.store;
    const std::string x = pendingOr(s.NewPortUnlock[p], s.CurrentPortUnlock[p]);
    Item item = codeChange(ctx, "NewPortUnlock(" + n(p) + ")", x, n(p) + "*9000" + x, ctx.keys("*9000", x),
                           s.NewPortUnlockChanged[p], s.CurrentPortUnlock[p], s.NewPortUnlock[p],
                           "CurrentPortUnlock(" + n(p) + ")", "NewPortUnlock(" + n(p) + ")");
    item.code->maxKeys = UnlockKeys;
    return {item};
}

List newLockCode(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    const std::string x = pendingOr(s.NewLock, s.Lock);
    Item item = codeChange(ctx, "NewLock", x, "1*9010" + x, ctx.keys("*9010", x), s.NewLockChanged, s.Lock, s.NewLock,
                           "Lock", "NewLock");
    item.code->maxKeys = LockKeys;
    item.code->lockIsTerminator = !s.NewLock.empty() && lockIsTerminatorAfter(s);
    return {item};
}

List dtmfRegeneration(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int p = 1; p <= 3; ++p) {
        Item item;
        item.name = "DTMFRegen(" + n(p) + ")";
        item.selected = ctx.selected(s.DTMFRegenChanged[p]);
        item.lines = {Line{"1*2104" + n(p) + s.DTMFRegenPrefix[p]}, Line{"1*2117" + n(p) + s.DTMFPort[p]},
                      Line{"1*2118" + n(p) + s.DTMFSpeech[p]}};
        item.keys = ctx.keys("*2104", n(p), s.DTMFRegenPrefix[p]);
        append(item.keys, ctx.keys("*2117", n(p), s.DTMFPort[p]));
        append(item.keys, ctx.keys("*2118", n(p), s.DTMFSpeech[p]));
        item.flags = {&s.DTMFRegenChanged[p]};
        items.push_back(std::move(item));
    }
    return items;
}

List autopatch(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    if (s.HasZE7) {
        items.push_back(setting(ctx, "APHangUpPrefix", "2052", s.APHangUpPrefix, s.APHangUpPrefixChanged));
        items.push_back(setting(ctx, "APOffHookPrefix", "2053", s.APOffHookPrefix, s.APOffHookPrefixChanged));
        items.push_back(setting(ctx, "APAutoDialPrefix", "2054", s.APAutoDialPrefix, s.APAutoDialPrefixChanged));
        items.push_back(
            setting(ctx, "APTimerExtendPrefix", "2055", s.APTimerExtendPrefix, s.APTimerExtendPrefixChanged));
        items.push_back(setting(ctx, "AnswerCode", "2057", s.AnswerCode, s.AnswerCodeChanged));
        for (int i = 1; i <= 200; ++i) {
            const std::string& v = s.AutoDial[i];
            Item item = Item::single("AutoDial(" + n(i) + ")", ctx.selected(s.AutoDialChanged[i]),
                                     "1*2115" + three(i) + entryLine(v), ctx.keys("*2115", three(i), entryKeys(v)),
                                     s.AutoDialChanged[i]);
            item.code = CodeValue{entryLine(v), entryKeys(v)};
            items.push_back(std::move(item));
        }
        for (int i = 1; i <= 100; ++i) {
            const std::string& v = s.TollRestrict[i];
            Item item = Item::single("TollRestrict(" + n(i) + ")", ctx.selected(s.TollRestrictChanged[i]),
                                     "1*2056" + three(i) + entryLine(v), ctx.keys("*2056", three(i), entryKeys(v)),
                                     s.TollRestrictChanged[i]);
            item.code = CodeValue{entryLine(v), entryKeys(v)};
            item.lines.back().pauseAfterMs = 100;
            items.push_back(std::move(item));
        }
        items.push_back(setting(ctx, "RingNumber", "1025", s.RingNumber, s.RingNumberChanged));
        items.push_back(setting(ctx, "APTimeOut", "1024", s.APTimeOut, s.APTimeOutChanged));
    }
    items.push_back(setting(ctx, "PreAccessPrefix", "2108", s.PreAccessPrefix, s.PreAccessPrefixChanged));
    Item enable = setting(ctx, "EnablePatch", "2116", s.EnablePatch, s.EnablePatchChanged);
    enable.selected = enable.selected && s.HasZE7;
    items.push_back(std::move(enable));
    // No star: port digit 1 and code 270 on the serial link, 270 over the air.
    items.push_back(Item::single("PatchMute", ctx.selected(s.PatchMuteChanged), "1270" + s.PatchMute,
                                 ctx.keys("270", s.PatchMute), s.PatchMuteChanged));
    items.push_back(setting(ctx, "DTMFTestPrefix", "2093", s.DTMFTestPrefix, s.DTMFTestPrefixChanged));
    items.push_back(setting(ctx, "PreProgramPrefix", "2109", s.PreProgramPrefix, s.PreProgramPrefixChanged));
    return items;
}

List specialCodes(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    items.push_back(setting(ctx, "DTMFMuteDigitSelect", "2090", s.DTMFMuteDigitSelect, s.DTMFMuteDigitSelectChanged));
    // The wind direction and DR1 selects swap their codes between the serial
    // and the tone form.
    Item wind = setting(ctx, "WindDirectionSelect", "2123", s.WindDirectionSelect, s.WindDirectionSelectChanged);
    wind.keys = ctx.keys("*2124", s.WindDirectionSelect);
    items.push_back(std::move(wind));
    items.push_back(setting(ctx, "ISDSelect", "7007", s.ISDSelect, s.ISDSelectChanged));
    Item dr1 = setting(ctx, "DR1Select", "2124", s.DR1Select, s.DR1SelectChanged);
    dr1.keys = ctx.keys("*2123", s.DR1Select);
    items.push_back(std::move(dr1));
    items.push_back(setting(ctx, "VoiceResponse", "2135", s.VoiceResponse, s.VoiceResponseChanged));
    return items;
}

Keys resetKeys(const Context& ctx) { return ctx.keys("*21999", ""); }

} // namespace Upload::Items
