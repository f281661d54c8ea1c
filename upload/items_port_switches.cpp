// Upload items of the port switches and port settings.
#include "upload/items.h"

namespace Upload::Items {

namespace {

std::string n(int i) { return std::to_string(i); }

// A value handed whole to the key player as one key.
Keys one(const std::string& v) { return {v}; }

// A two-digit switch of port p: serial lead digit, p, the switch digits and
// the value; over the air p, the switch digits, the value and T.
Item portSwitch(const Context& ctx, int p, const char* name, const char* digits, bool leadOne, std::string& value,
                int& flag)
{
    Keys keys = one(n(p));
    append(keys, Context::command(digits));
    append(keys, one(value));
    keys.push_back(ctx.terminator());
    return Item::single(std::string(name) + "(" + n(p) + ")", ctx.selected(flag),
                        (leadOne ? std::string("1") : n(p)) + n(p) + digits + value, std::move(keys), flag);
}

// A setting of port p: p, "*", code and value; over the air the code, the
// value (one key or key by key) and T.
Item portSetting(const Context& ctx, int p, const char* name, const char* code, std::string& value, int& flag,
                 bool valueOneKey)
{
    Keys keys = Context::command(std::string("*") + code);
    append(keys, valueOneKey ? one(value) : Context::digits(value));
    keys.push_back(ctx.terminator());
    return Item::single(std::string(name) + "(" + n(p) + ")", ctx.selected(flag), n(p) + "*" + code + value,
                        std::move(keys), flag);
}

std::string& messageNum(Declarations::Store& s, int p, int k)
{
    return p == 1 ? s.P1MessageNum[k] : p == 2 ? s.P2MessageNum[k] : s.P3MessageNum[k];
}

// The three tail-message macros of port p, one line a slot, the third line
// once more. Over the air the same commands under port p's unlock code, so
// both forms send port p's own slots under its own flag.
Item messageNums(const Context& ctx, int p)
{
    Declarations::Store& s = ctx.store;
    Item item;
    item.name = "MessageNum(" + n(p) + ")";
    item.selected = ctx.selected(s.MessageNumChanged[p]);
    for (int k : {1, 2, 3, 3}) {
        item.lines.push_back(Line{n(p) + "*2110" + n(k) + messageNum(s, p, k)});
        append(item.keys, Context::command("*2110"));
        append(item.keys, one(n(k)));
        append(item.keys, Context::digits(messageNum(s, p, k)));
        item.keys.push_back(ctx.terminator());
    }
    item.flags = {&s.MessageNumChanged[p]};
    return item;
}

} // namespace

List portSwitches(const Context& ctx, int p)
{
    Declarations::Store& s = ctx.store;
    List items;
    auto sw = [&](const char* name, const char* digits, bool leadOne, auto& value, auto& flag) {
        items.push_back(portSwitch(ctx, p, name, digits, leadOne, value[p], flag[p]));
    };
    sw("TxEnable", "11", false, s.TxEnable, s.TxEnableChanged);
    sw("RxEnable", "10", true, s.RxEnable, s.RxEnableChanged);
    sw("FDup", "14", true, s.FDup, s.FDupChanged);
    sw("PLAccess", "12", true, s.PLAccess, s.PLAccessChanged);
    sw("DTMFEnable", "16", false, s.DTMFEnable, s.DTMFEnableChanged);
    sw("DTMFNeedPL", "17", false, s.DTMFNeedPL, s.DTMFNeedPLChanged);
    sw("DTMFCovertone", "13", false, s.DTMFCovertone, s.DTMFCovertoneChanged);
    sw("MonMix", "19", false, s.MonMix, s.MonMixChanged);
    sw("Kerchunk", "15", false, s.Kerchunk, s.KerchunkChanged);
    sw("SpeechOverride", "20", false, s.SpeechOverride, s.SpeechOverrideChanged);
    sw("SpeechIDOverride", "18", false, s.SpeechIDOverride, s.SpeechIDOverrideChanged);
    items.push_back(portSetting(ctx, p, "CTCSSCT", "2088", s.CTCSSCT[p], s.CTCSSCTChanged[p], true));
    items.push_back(portSetting(ctx, p, "CTCSSID", "2089", s.CTCSSID[p], s.CTCSSIDChanged[p], true));
    sw("DTMFMute", "21", false, s.DTMFMute, s.DTMFMuteChanged);
    items.push_back(
        portSetting(ctx, p, "TailMessageNum", "2111", s.TailMessageNum[p], s.TailMessageNumChanged[p], true));
    items.push_back(messageNums(ctx, p));
    items.push_back(portSetting(ctx, p, "TailCounter", "2112", s.TailCounter[p], s.TailCounterChanged[p], false));
    items.push_back(
        portSetting(ctx, p, "PLEncodePolarity", "1021", s.PLEncodePolarity[p], s.PLEncodePolarityChanged[p], true));
    sw("COSClose", "22", false, s.COSClose, s.COSCloseChanged);
    items.push_back(portSetting(ctx, p, "IDStartSelect", "2121", s.IDStartSelect[p], s.IDStartSelectChanged[p], true));
    return items;
}

List signalStrength(const Context& ctx, int p)
{
    Declarations::Store& s = ctx.store;
    Item item;
    item.name = "RSSI(" + n(p) + ")";
    item.selected = ctx.selected(s.RSSIChanged[p]);
    item.lines = {Line{n(p) + "*21301" + s.RSSILow[p]}, Line{n(p) + "*21302" + s.RSSIHigh[p]}};
    // Other codes over the air than on the serial link.
    item.keys = ctx.keys("*27281", s.RSSILow[p]);
    append(item.keys, ctx.keys("*27282", s.RSSIHigh[p]));
    item.flags = {&s.RSSIChanged[p]};
    // A pass of the port settings takes 22 steps: the thresholds take none.
    item.steps = 0;
    return {item};
}

List terminatorOptions(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    auto option = [&](const char* name, const char* code, std::string& value, int& flag) {
        Keys keys = Context::command(std::string("*") + code);
        append(keys, one(value));
        keys.push_back(ctx.terminator());
        return Item::single(name, ctx.selected(flag), std::string("1*") + code + value, std::move(keys), flag);
    };
    return {option("AllowTerminatorSpeech", "2091", s.AllowTerminatorSpeech, s.AllowTerminatorSpeechChanged),
            option("TxKeySelect", "2125", s.TxKeySelect, s.TxKeySelectChanged)};
}

} // namespace Upload::Items
