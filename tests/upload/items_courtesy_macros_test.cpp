// Courtesy tones, macros, port limits, receiver macros, access codes and the
// macro subset: store values in, exact lines and keys out.
#include "item_table.h"

#include "upload/items.h"

using namespace Upload;
using namespace item_table;

// Each row gives a label, the complete flag, the store edits, the item name, the one-based
// position of its group in the plan, the expected lines, and the keys as one space-separated
// string. Some rows add a final number.
TEST(CourtesyMacroItems, StoreValuesGiveTheirLinesAndKeys)
{
    // clang-format off
    run({
        {"courtesy segment 1 of tone 3: no star before the delay", false,
         [](auto& s) {
             // Tone 3, segment 1 sends "1*31" + "03" + "100" with no star before the delay. Each
             // later value is followed by a star: "*200*440*0*".
             s.P1Delay1[3] = "100";
             s.P1Dur1[3] = "200";
             s.P1Tone1[3] = "440";
             s.P1Tone2[3] = "0";
             changed(s.CourtesySeg1Changed[3]);
         },
         "CourtesySeg1(3)", 6, {"1*3103100*200*440*0*"}, "11 3 1 0 3 1 0 0 11 2 0 0 11 4 4 0 11 0 11 D"},
        {"courtesy segment 4 of tone 10 uses tones 7 and 8", true,
         [](auto& s) {
             // Segment 4 of tone 10 carries the values of tones 7 and 8: "1*34" + "10" +
             // "0*50*1000*2000*".
             s.P1Delay4[10] = "0";
             s.P1Dur4[10] = "50";
             s.P1Tone7[10] = "1000";
             s.P1Tone8[10] = "2000";
         },
         "CourtesySeg4(10)", 6, {"1*34100*50*1000*2000*"},
         "11 3 4 1 0 0 11 5 0 11 1 0 0 0 11 2 0 0 0 11 D"},
        {"empty courtesy values keep their stars", true, [](auto&) {}, "CourtesySeg2(1)", 6, {"1*3201****"},
         "11 3 2 0 1 11 11 11 11 D"},
        {"short macro 41: one closing star, no terminator", false,
         [](auto& s) {
             // Short macro slot 1 goes out as number 41, giving "1*4002" + "41" + "*5*6*". Its
             // keys end with "11" and no terminator.
             s.ShortMacro[1] = "5 6";
             changed(s.ShortMacroChanged[1]);
         },
         "ShortMacro(1)", 7, {"1*400241*5*6*"}, "11 4 0 0 2 4 1 11 5 * 6 11"},
        {"short macro blanks: one star between functions", true, [](auto& s) { s.ShortMacro[50] = " 17   1005 "; },
         "ShortMacro(50)", 7, {"1*400290*17*1005*"}, "11 4 0 0 2 9 0 11 1 7 * 1 0 0 5 11"},
        {"emptied short macro 41 is erased", false,
         [](auto& s) {
             // "NONE STORED" turns the item into the erase line "1*4003" + "041" instead of a
             // store line.
             s.ShortMacro[1] = "NONE STORED";
             changed(s.ShortMacroChanged[1]);
         },
         "ShortMacro(1)", 7, {"1*4003041"}, "11 4 0 0 3 4 1 D"},
        {"macro 7 ends with two stars", false,
         [](auto& s) {
             // A full macro ends with two stars, where a short macro ends with one. The double
             // blank in "5  6" still gives a single star between the functions.
             s.Macro[7] = "5  6";
             changed(s.MacroChanged[7]);
         },
         "Macro(7)", 12, {"1*40027*5*6**"}, "11 4 0 0 2 7 11 5 * 6 11"},
        {"macro 40 erased: three digits in both forms", true, [](auto& s) { s.Macro[40] = "NONE STORED"; },
         "Macro(40)", 12, {"1*4003040"}, "11 4 0 0 3 0 4 0 D"},
        {"extended macro 91", true,
         [](auto& s) {
             // HasEEPROM must be on for extended macros to exist. Extended slot 1 is macro 91, and
             // slot 15 is 105.
             s.HasEEPROM = true;
             s.ExtendedMacro[1] = "1005";
         },
         "ExtendedMacro(1)", 8, {"1*400291*1005*"}, "11 4 0 0 2 9 1 11 1 0 0 5 11"},
        {"extended macro 105 erased", true,
         [](auto& s) {
             s.HasEEPROM = true;
             s.ExtendedMacro[15] = "NONE STORED";
         },
         "ExtendedMacro(15)", 8, {"1*4003105"}, "11 4 0 0 3 1 0 5 D"},
        {"port limit of macro 5: three digits on the line, two in tones", false,
         [](auto& s) {
             // The macro number is padded to three digits on the line ("005") but sent as two
             // digits in keys ("0 5").
             s.PortToAllow[5] = "123";
             changed(s.PortToAllowChanged[5]);
         },
         "PortToAllow(5)", 12, {"1*4005005123"}, "11 4 0 0 5 0 5 1 2 3 D"},
        {"port limit of macro 100", true, [](auto& s) { s.PortToAllow[100] = "2"; }, "PortToAllow(100)", 12,
         {"1*40051002"}, "11 4 0 0 5 1 0 0 2 D"},
        {"only the inactive receiver macro changed: both go, both flags", false,
         [](auto& s) {
             // Only the inactive flag is set, yet both lines go out: the active macro "12" with
             // selector 1 and the inactive "13" with selector 0.
             s.RcvMacroActive[2] = "12";
             s.RcvMacroInactive[2] = "13";
             changed(s.RcvMacroInactiveChanged[2]);
         },
         "RcvMacros(2)", 13, {"2*2113112", "2*2113013"}, "11 2 1 1 3 1 1 2 D 11 2 1 1 3 0 1 3 D", 2},
        {"macro code 7", false,
         [](auto& s) {
             s.MacroCode[7] = "123";
             changed(s.MacroCodeChanged[7]);
         },
         "MacroCode(7)", 20, {"1*2050007123"}, "11 2 0 5 0 0 7 1 2 3 D"},
        {"short macro code 41", true, [](auto& s) { s.ShortMacroCode[1] = "A1"; }, "ShortMacroCode(1)", 20,
         {"1*2050041A1"}, "11 2 0 5 0 4 1 A 1 D"},
        {"extended macro code 91: three digits in both", true,
         [](auto& s) {
             // Extended code slot 1 is sent as "091" in both the line and the keys, followed by
             // the code "9".
             s.HasEEPROM = true;
             s.ExtendedMacroCode[1] = "9";
         },
         "ExtendedMacroCode(1)", 21, {"1*20500919"}, "11 2 0 5 0 0 9 1 9 D"},
        {"macro subset", false,
         [](auto& s) {
             s.MacroSubset = "001090";
             changed(s.MacroSubsetChanged);
         },
         "MacroSubset", 22, {"1*4009001090"}, "11 4 0 0 9 0 0 1 0 9 0 D"},
        {"macro subset enable has no star", false,
         [](auto& s) {
             // The subset-enable line has no star: "1", then "280", then "1".
             s.MacroSubsetEnable = "1";
             changed(s.MacroSubsetEnableChanged);
         },
         "MacroSubsetEnable", 22, {"12801"}, "2 8 0 1 D"},
    });
    // clang-format on
}

TEST(CourtesyMacroItems, PausesTheOrderAndTheEepromOption)
{
    Declarations::Store s = baseStore();
    // The third field of Context is the firmware text, left empty here.
    const Context ctx{s, true, ""};
    const auto plan = buildPlan(ctx);
    EXPECT_EQ(find(plan, "CourtesySeg3(9)")->pauseAfterMs, 50);
    // The twelfth group holds 2 leading items, then macros 1 to 40, then port limits 1 to 105.
    // That puts Macro(1) at index 2 and gives 147 items in all.
    const std::vector<Item>& twelve = plan[11].items;
    ASSERT_EQ(twelve.size(), 2u + 40 + 105);
    EXPECT_EQ(twelve[2].name, "Macro(1)");
    EXPECT_EQ(twelve.back().name, "PortToAllow(105)");
    EXPECT_EQ(plan[19].items.back().name, "ShortMacroCode(50)");

    // Without external EEPROM: no extended macros or codes, all 105 port limits.
    struct {
        bool eeprom;
        int extended, codes;
    } cases[] = {{false, 0, 0}, {true, 15, 15}};
    for (const auto& c : cases) {
        s.HasEEPROM = c.eeprom;
        const auto p = buildPlan(ctx);
        // Group 8 holds the extended macros and group 21 the extended codes. Each has 0 items
        // without the EEPROM and 15 with it, one step apiece.
        EXPECT_EQ(p[7].items.size(), size_t(c.extended));
        EXPECT_EQ(p[20].items.size(), size_t(c.codes));
        EXPECT_EQ(totalSteps({p[7], p[20]}), c.extended + c.codes);
        EXPECT_NE(find(p, "PortToAllow(105)"), nullptr);
        // These step counts stay the same whether or not the EEPROM is present.
        EXPECT_EQ(totalSteps({p[5]}), 40);
        EXPECT_EQ(totalSteps({p[6]}), 50);
        EXPECT_EQ(totalSteps({p[11]}), 147);
        EXPECT_EQ(totalSteps({p[12]}), 3);
        EXPECT_EQ(totalSteps({p[19]}), 93);
    }
}

TEST(CourtesyMacroItems, EraseAllMacrosKeysUseTheCurrentTerminator)
{
    Declarations::Store s = baseStore();
    s.Terminator = "#";
    const Context ctx{s, false, ""};
    // Both erase-all sequences end with the current terminator, "#" here, rather than "D".
    EXPECT_EQ(Items::macroErase1Keys(ctx), keys("11 4 0 0 4 9 9 #"));
    EXPECT_EQ(Items::macroErase2Keys(ctx), keys("11 4 0 0 6 9 9 #"));
    s.RcvMacroActive[3] = "1";
    s.RcvMacroInactive[3] = "2";
    // The receiver-macro keys for port 3 close each of their two sequences with the same "#".
    EXPECT_EQ(Items::receiverMacros(ctx, 3).front().keys, keys("11 2 1 1 3 1 1 # 11 2 1 1 3 0 2 #"));
}
