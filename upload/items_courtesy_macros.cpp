// Upload items of the courtesy tones and the macros: the macro programs,
// their port limits, access codes and subset, the receiver macros, and the
// two erase senders of Erase All Macros.
#include "upload/items.h"

#include "store/item_counts.h"
#include "upload/send_data.h"

namespace Upload::Items {

namespace {

using SendData::Digits;
namespace Counts = Declarations::Counts;

std::string n(int i) { return std::to_string(i); }

const char* const Erased = "NONE STORED";

// One courtesy segment k of tone t: delay, duration and its two tones.
struct Segment {
    Indexed<std::string, 10> Declarations::Items::*delay;
    Indexed<std::string, 10> Declarations::Items::*duration;
    Indexed<std::string, 10> Declarations::Items::*toneA;
    Indexed<std::string, 10> Declarations::Items::*toneB;
    Indexed<int, 10> Declarations::Items::*flag;
};

using I = Declarations::Items;
const Segment segments[] = {
    {&I::P1Delay1, &I::P1Dur1, &I::P1Tone1, &I::P1Tone2, &I::CourtesySeg1Changed},
    {&I::P1Delay2, &I::P1Dur2, &I::P1Tone3, &I::P1Tone4, &I::CourtesySeg2Changed},
    {&I::P1Delay3, &I::P1Dur3, &I::P1Tone5, &I::P1Tone6, &I::CourtesySeg3Changed},
    {&I::P1Delay4, &I::P1Dur4, &I::P1Tone7, &I::P1Tone8, &I::CourtesySeg4Changed},
};

// A macro program or its erase command. The serial line carries the macro
// number as decimal text in the program form and as three digits in the
// erase form; the tone form's erase number has `eraseKeyWidth` digits.
// Macros 1 to 40 end their serial program line with a second "*".
Item macroItem(const Context& ctx, std::string name, int number, const std::string& stored, int& flag,
               int eraseKeyWidth, bool fullMacro)
{
    Item item;
    item.name = std::move(name);
    item.selected = ctx.selected(flag);
    item.flags = {&flag};
    if (stored == Erased) {
        item.lines = {Line{"1*4003" + Digits(number, 3)}};
        item.keys = ctx.keys("*4003", Digits(number, eraseKeyWidth));
        return item;
    }
    const std::string program = "*4002" + n(number) + "*" + SendData::MacroFunctionList(stored) + "*";
    item.lines = {Line{"1" + program + (fullMacro ? "*" : "")}};
    // The tone form ends with the star key and plays no terminator.
    item.keys = Context::command("*4002");
    append(item.keys, Context::digits(n(number)));
    item.keys.push_back("11");
    append(item.keys, Context::digits(SendData::MacroFunctionList(stored)));
    item.keys.push_back("11");
    return item;
}

// An access code: three digits on the serial line, `keyWidth` in the tone form.
Item macroCode(const Context& ctx, std::string name, int number, const std::string& code, int& flag, int keyWidth)
{
    return Item::single(std::move(name), ctx.selected(flag), "1*2050" + Digits(number, 3) + code,
                        ctx.keys("*2050", Digits(number, keyWidth), code), flag);
}

} // namespace

List courtesyTones(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int t = 1; t <= Counts::CourtesyTones; ++t) {
        for (int k = 1; k <= 4; ++k) {
            const Segment& seg = segments[k - 1];
            const std::string code = "*3" + n(k);
            const std::string values[] = {(s.*seg.delay)[t], (s.*seg.duration)[t], (s.*seg.toneA)[t],
                                          (s.*seg.toneB)[t]};
            Item item;
            item.name = "CourtesySeg" + n(k) + "(" + n(t) + ")";
            item.selected = ctx.selected((s.*seg.flag)[t]);
            // No "*" between the tone number and the delay; one after every value.
            std::string line = "1" + code + Digits(t, 2);
            item.keys = Context::command(code);
            append(item.keys, Context::digits(Digits(t, 2)));
            for (const std::string& v : values) {
                line += v + "*";
                append(item.keys, Context::digits(v));
                item.keys.push_back("11");
            }
            item.keys.push_back(ctx.terminator());
            item.lines = {Line{line}};
            item.flags = {&(s.*seg.flag)[t]};
            item.pauseAfterMs = 50;
            items.push_back(std::move(item));
        }
    }
    return items;
}

List shortMacros(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int i = 1; i <= Counts::ShortMacros; ++i)
        items.push_back(
            macroItem(ctx, "ShortMacro(" + n(i) + ")", 40 + i, s.ShortMacro[i], s.ShortMacroChanged[i], 2, false));
    return items;
}

List extendedMacros(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    if (!s.HasEEPROM)
        return items;
    for (int e = 1; e <= Counts::ExtendedMacros; ++e)
        items.push_back(macroItem(ctx, "ExtendedMacro(" + n(e) + ")", 90 + e, s.ExtendedMacro[e],
                                  s.ExtendedMacroChanged[e], 3, false));
    return items;
}

List macros(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int m = 1; m <= Counts::LongMacros; ++m)
        items.push_back(macroItem(ctx, "Macro(" + n(m) + ")", m, s.Macro[m], s.MacroChanged[m], 3, true));
    return items;
}

List macroPortLimits(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    // All 105, with or without external EEPROM.
    for (int m = 1; m <= Counts::Macros(true); ++m)
        items.push_back(Item::single("PortToAllow(" + n(m) + ")", ctx.selected(s.PortToAllowChanged[m]),
                                     "1*4005" + Digits(m, 3) + s.PortToAllow[m],
                                     ctx.keys("*4005", Digits(m, 2), s.PortToAllow[m]), s.PortToAllowChanged[m]));
    return items;
}

List receiverMacros(const Context& ctx, int p)
{
    Declarations::Store& s = ctx.store;
    Item item;
    item.name = "RcvMacros(" + n(p) + ")";
    item.selected = ctx.selected(s.RcvMacroActiveChanged[p]) || ctx.selected(s.RcvMacroInactiveChanged[p]);
    item.lines = {Line{n(p) + "*21131" + s.RcvMacroActive[p]}, Line{n(p) + "*21130" + s.RcvMacroInactive[p]}};
    item.keys = ctx.keys("*21131", s.RcvMacroActive[p]);
    append(item.keys, ctx.keys("*21130", s.RcvMacroInactive[p]));
    item.flags = {&s.RcvMacroActiveChanged[p], &s.RcvMacroInactiveChanged[p]};
    return {item};
}

List macroCodes(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int m = 1; m <= Counts::LongMacros; ++m)
        items.push_back(macroCode(ctx, "MacroCode(" + n(m) + ")", m, s.MacroCode[m], s.MacroCodeChanged[m], 2));
    for (int i = 1; i <= Counts::ShortMacros; ++i)
        items.push_back(
            macroCode(ctx, "ShortMacroCode(" + n(i) + ")", 40 + i, s.ShortMacroCode[i], s.ShortMacroCodeChanged[i], 2));
    return items;
}

List extendedMacroCodes(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    if (!s.HasEEPROM)
        return items;
    for (int e = 1; e <= Counts::ExtendedMacros; ++e)
        items.push_back(macroCode(ctx, "ExtendedMacroCode(" + n(e) + ")", 90 + e, s.ExtendedMacroCode[e],
                                  s.ExtendedMacroCodeChanged[e], 3));
    return items;
}

List macroSubset(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    return {
        Item::single("MacroSubset", ctx.selected(s.MacroSubsetChanged), "1*4009" + s.MacroSubset,
                     ctx.keys("*4009", s.MacroSubset), s.MacroSubsetChanged),
        // No star in either form: port digit 1, then 280.
        Item::single("MacroSubsetEnable", ctx.selected(s.MacroSubsetEnableChanged), "1280" + s.MacroSubsetEnable,
                     ctx.keys("280", s.MacroSubsetEnable), s.MacroSubsetEnableChanged),
    };
}

Keys macroErase1Keys(const Context& ctx) { return ctx.keys("*400499", ""); }

Keys macroErase2Keys(const Context& ctx) { return ctx.keys("*400699", ""); }

} // namespace Upload::Items
