// Macro texts, macro numbers, port selections and subset ranges.
#include "table_fakes.h"

#include "tables/init_macros.h"

namespace {

class MacroText : public TablesTest {};

// The macro number list runs 1..90, or 1..105 with the external EEPROM, and each row's text and
// data are its number.
TEST_F(MacroText, MacroNumberListFollowsExternalEeprom)
{
    for (bool eeprom : {false, true}) {
        FakeList list;
        Init_Macros::FillMacroNumCombo(list, eeprom);
        const int n = eeprom ? 105 : 90;
        ASSERT_EQ(list.ListCount(), n);
        for (int k = 1; k <= n; ++k) {
            EXPECT_EQ(list.items[static_cast<size_t>(k - 1)].text, std::to_string(k));
            EXPECT_EQ(list.items[static_cast<size_t>(k - 1)].data, k);
        }
    }
}

// Per the cases, the seven port codes 1, 2, 3, 12, 13, 23 and 123 are rows 1 to 7 for every kind.
// Kind 2 adds code 0 and kind 3 adds code 99 as row 8, and neither code is known to another kind.
// Codes must match exactly, so 21 or 012 fail.
TEST_F(MacroText, PortSelectionNoneCodesBelongToTheirKindOnly)
{
    const struct {
        const char* code;
        int kind1, kind2, kind3;
    } cases[] = {
        {"1", 1, 1, 1},    {"23", 6, 6, 6},    {"123", 7, 7, 7},    {"0", -1, 8, -1},
        {"99", -1, -1, 9}, {"21", -1, -1, -1}, {"012", -1, -1, -1}, {"None", -1, -1, -1},
        {"", -1, -1, -1},  {" 1", -1, -1, -1}, {"4", -1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Init_Macros::fPortSelectionIndex(c.code, 1), c.kind1) << c.code;
        EXPECT_EQ(Init_Macros::fPortSelectionIndex(c.code, 2), c.kind2) << c.code;
        EXPECT_EQ(Init_Macros::fPortSelectionIndex(c.code, 3), c.kind3) << c.code;
    }
}

// Row 7 is All Ports for each kind. Kinds 2 and 3 end with a None row whose data is 0 or 99.
TEST_F(MacroText, PortSelectionFillAddsTheNoneRowOfItsKind)
{
    const std::vector<int> ports = {1, 2, 3, 12, 13, 23, 123};
    const struct {
        int kind;
        std::vector<int> data;
    } cases[] = {{1, ports}, {2, {1, 2, 3, 12, 13, 23, 123, 0}}, {3, {1, 2, 3, 12, 13, 23, 123, 99}}};
    for (const auto& c : cases) {
        FakeList list;
        Init_Macros::FillPortSelectionCombo(list, c.kind);
        EXPECT_EQ(list.data(), c.data) << "kind " << c.kind;
        EXPECT_EQ(list.items[6].text, "All Ports");
        if (c.kind != 1) {
            EXPECT_EQ(list.items.back().text, "None");
        }
    }
}

// Blank text, or any case of none or none stored, becomes NONE STORED. Otherwise blanks are
// trimmed and runs of blanks become one, while tabs and the case of other words stay.
TEST_F(MacroText, NormalForm)
{
    const struct {
        const char* text;
        const char* normal;
    } cases[] = {
        {"none", "NONE STORED"}, {"  NoNe StOrEd  ", "NONE STORED"}, {"   ", "NONE STORED"}, {"", "NONE STORED"},
        {"1  2", "1 2"},         {"  1   45 901 ", "1 45 901"},      {"12", "12"},           {"1\t2", "1\t2"},
        {"abc  Def", "abc Def"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Init_Macros::fNormalizeMacro(c.text), c.normal) << '"' << c.text << '"';
}

// Exact NONE STORED passes, but lower case and the empty text fail, while blanks alone pass. Each
// word must be a known function in its exact spelling, so 069 and 255 fail. A tab or a comma is no
// separator.
TEST_F(MacroText, FunctionCheckAcceptsKnownNumbersAndStrayBlanks)
{
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"NONE STORED", 0}, {"none stored", 8}, {"", 8},       {" ", 0},       {"   ", 0},  {"1 2 3", 0},
        {"1  2 3", 0},      {"1 2 3 ", 0},      {" 1 2 3", 0}, {"1 255 3", 8}, {"069", 8},  {"1 069", 8},
        {"991", 0},         {"1005", 0},        {"1006", 8},   {"1\t2", 8},    {"NONE", 8}, {"1,2", 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Init_Macros::fCheckMacroFunctions(c.text), c.result) << '"' << c.text << '"';
}

// Per the cases, a number n takes ceil(n / 255) slots: 255 takes 1, 256 takes 2, 1021 takes 5 and
// 901 takes 4, so 901 902 903 gives 12. The word 0, a negative number and a too long number each
// take 5, abc takes none, and +5 or 255.5 count like 5 and 255.
TEST_F(MacroText, SlotCountAcrossTheSizeBoundaries)
{
    const struct {
        const char* text;
        int slots;
    } cases[] = {
        {"1 255 256", 4},
        {"510 511 765 766 1020 1021", 21},
        {"0", 5},
        {"NONE STORED", 0},
        {"", 0},
        {"    ", 0},
        {"1 abc 2", 2},
        {"1  2", 2},
        {"-5", 5},
        {"+5", 1},
        {"255.5", 1},
        {"123456789012345678901234567890", 5},
        {"901 902 903", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Init_Macros::fMacroSlotCount(c.text), c.slots) << '"' << c.text << '"';
}

// 20000 words of 1021 at 5 slots each must add up to exactly 100000 over a 100000-byte text.
TEST_F(MacroText, SlotCountOfAHugeTextDoesNotOverflow)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "1021 ";
    EXPECT_EQ(Init_Macros::fMacroSlotCount(text), 100000);
}

// Each word maps to its description followed by a bar, and leading blanks of the stored texts are
// kept. Unknown words, 0, 255 and both words of NONE STORED give ***ERROR***. The empty text and
// any case of none or none selected give nothing.
TEST_F(MacroText, DescriptionOfEachFunction)
{
    const struct {
        const char* text;
        const char* description;
    } cases[] = {
        {"", ""},
        {"none", ""},
        {"NoNe SeLeCtEd", ""},
        {"7 12", "Port 1 DTMF Covertone ON |  Port 3 DTMF Covertone OFF | "},
        {"0", "***ERROR*** | "},
        {"NONE STORED", "***ERROR*** | ***ERROR*** | "},
        {"116  1005", " Say Time |  Call Macro 105 | "},
        {" 699 ", " Enable Autopatch | "},
        {"1 255", "Port 1 Carrier & Tone Access | ***ERROR*** | "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Init_Macros::fDescribeMacro(c.text), c.description) << '"' << c.text << '"';
}

// Worked from the cases: in 1 2 with the caret at 1, a blank, 45 and a blank go in, giving 1 45  2
// with the caret at 5. At the start, 45 and a blank go in and the caret lands at 3. At the end
// only a leading blank is added, giving 1 2 45 with the caret at 6. A selection is replaced, and
// it is always empty afterwards.
TEST_F(MacroText, InsertFunctionAtCaret)
{
    const struct {
        const char* text;
        int start, length;
        const char* result;
        int caret;
    } cases[] = {
        {"1 2", 0, 0, "45 1 2", 3},
        {"1 2", 3, 0, "1 2 45", 6},
        {"1 2", 1, 0, "1 45  2", 5},
        {"1 2", 0, 1, "45  2", 3},
        {"1 2", 1, 2, "1 45 ", 5},
        {"1 2", 0, 3, "45 ", 3},
        {"", 0, 0, "45 ", 3},
        {" NONE STORED ", 0, 0, "45 ", 3},
        {"NONE", 0, 0, "45 ", 3},
        // the word counts as empty wherever the caret was
        {"NONE STORED", 5, 0, "45 ", 3},
        {"NONE", 4, 0, "45 ", 3},
        {"NONE", 2, 2, "45 ", 3},
        // a lower-case word is text like any other
        {"none", 4, 0, "none 45", 7},
    };
    for (const auto& c : cases) {
        FakeTextBox box(c.text, c.start, c.length);
        Init_Macros::InsertFunctionAtCaret(box, "45");
        EXPECT_EQ(box.text, c.result) << '"' << c.text << "\" at " << c.start << "+" << c.length;
        EXPECT_EQ(box.start, c.caret) << '"' << c.text << "\" at " << c.start << "+" << c.length;
        EXPECT_EQ(box.length, 0);
    }
}

// The range is exactly six digits: two three-digit macro numbers in 1..105, the first not above
// the second. 001105 and 012012 pass; 105001, 000050 and 001106 fail.
TEST_F(MacroText, SubsetRange)
{
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"001105", 0}, {"012012", 0}, {"105001", 8}, {"000050", 8}, {"001106", 8}, {"0011", 8},   {"0011050", 8},
        {"00A105", 8}, {"001x05", 8}, {"", 8},       {" 01105", 8}, {"-01105", 8}, {"NONE  ", 8}, {"090091", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Init_Macros::fCheckMacroSubsetRange(c.text), c.result) << '"' << c.text << '"';
}

} // namespace
