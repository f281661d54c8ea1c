// CW characters, ID extras and the combo helpers beside them.
#include "table_fakes.h"

#include "tables/init_ids.h"

#include <set>

namespace {

class CWAndExtras : public TablesTest {};

// The tables show the look-up trims blanks and ignores case (" a " and "word_space" match). Digits
// take rows 1 to 10, letters start at row 11, and prosigns and punctuation follow up to row 43.
// Codes are two digits, so "0" gives "00". Anything unknown, multi-word or empty gives -1 and "".
TEST_F(CWAndExtras, CharacterLookUps)
{
    const struct {
        const char* character;
        int row;
        const char* code;
    } cases[] = {
        {" a ", 11, "21"}, {"sk", 37, "60"}, {"WORD_SPACE", 38, "11"}, {"word_space", 38, "11"},
        {"z", 36, "90"},   {"0", 1, "00"},   {"9", 10, "09"},          {"p", 26, "70"},
        {"?", 43, "20"},   {"AR", 41, "13"}, {"-", 39, "10"},          {"/", 40, "12"},
        {",", 42, "14"},   {"", -1, ""},     {"  ", -1, ""},           {"HELLO", -1, ""},
        {"S K", -1, ""},   {".", -1, ""},    {"AA", -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Init_IDs::fCWCharIndex(c.character), c.row) << '"' << c.character << '"';
        EXPECT_EQ(Init_IDs::fCWCharCode(c.character), c.code) << '"' << c.character << '"';
    }
}

// A code may have one leading zero or surrounding blanks ("05", " 90 "), but three digits ("021")
// and unused codes give "". Characters come back upper case.
TEST_F(CWAndExtras, CodeLookUps)
{
    const struct {
        const char* code;
        const char* character;
    } cases[] = {
        {"5", "5"}, {"05", "5"}, {"60", "SK"}, {"11", "WORD_SPACE"}, {"20", "?"}, {" 90 ", "Z"},
        {"99", ""}, {"021", ""}, {"", ""},     {"-1", ""},           {"1", "1"},  {"70", "P"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Init_IDs::fCWCodeChar(c.code), c.character) << '"' << c.code << '"';
}

// Item data is the code as an int, so "00" is 0 and "?" is 20. Each one must map back through
// fCWCodeChar by its plain decimal text, for example 5 as "5".
TEST_F(CWAndExtras, ListHoldsEveryCharacterOnceWithItsCode)
{
    FakeList list;
    Init_IDs::FillCwList(list);
    ASSERT_EQ(list.ListCount(), 43);
    EXPECT_EQ(list.items.front().text, "0");
    EXPECT_EQ(list.items.front().data, 0);
    EXPECT_EQ(list.items.back().text, "?");
    EXPECT_EQ(list.items.back().data, 20);
    std::set<int> codes;
    for (const auto& item : list.items) {
        EXPECT_TRUE(codes.insert(item.data).second) << "code used twice: " << item.data;
        EXPECT_EQ(Init_IDs::fCWCodeChar(std::to_string(item.data)), item.text);
    }
}

TEST_F(CWAndExtras, CWIdentifierCheck)
{
    // Alternates "K" and "WORD_SPACE" joined by single blanks, so tokens(n) holds n CW characters.
    auto tokens = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += (i ? " " : "") + std::string(i % 2 ? "WORD_SPACE" : "K");
        return text;
    };
    const struct {
        std::string text;
        int chars, id;
    } cases[] = {
        {tokens(15), 0, 0}, {tokens(16), 0, 8}, {"A  B", 8, 8},      {"A B ", 8, 8}, {"HELLO", 8, 8},
        {"", 0, 8},         {"   ", 0, 0},      {"w 1 ar sk", 0, 0}, {"w1", 8, 8},   {"A\tB", 8, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Init_IDs::fCheckCWChars(c.text), c.chars) << '"' << c.text << '"';
        EXPECT_EQ(Init_IDs::fCheckCWID(c.text), c.id) << '"' << c.text << '"';
    }
}

TEST_F(CWAndExtras, IDExtrasLookUpAndFill)
{
    const struct {
        const char* code;
        int row;
    } cases[] = {{"0", 1}, {"5", 6}, {" 5 ", 6}, {"11", 12}, {"05", -1}, {"12", -1}, {"", -1}, {"-1", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Init_IDs::fIDExtrasIndex(c.code), c.row) << '"' << c.code << '"';

    FakeList combo;
    Init_IDs::FillIDExtrasCombo(combo);
    ASSERT_EQ(combo.ListCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(combo.items[static_cast<size_t>(i)].data, i);
    EXPECT_EQ(
        combo.texts(),
        (std::vector<std::string>{"None Selected", "Good M/A/E Before ID", "Good M/A/E After ID", "Time Before ID",
                                  "Time After ID", "Good M/A/E & Time Before ID", "Good M/A/E & Time After ID",
                                  "Good M/A/E Before & Time After ID", "Time Before & Good M/A/E After ID",
                                  "Time & Good M/A/E Before ID", "Time  & Good M/A/E After ID", "Random Rotation"}));
}

TEST_F(CWAndExtras, SelectComboByItemData)
{
    const struct {
        const char* value;
        // Empty text and "NONE" select item 0. A leading integer is read past blanks and trailing
        // letters ("7abc" gives 7). A value with no matching item (12, -1), an overflowing number
        // or "5.5" leaves the selection at 3.
        int selected; // from a selection at 3
    } cases[] = {
        {"11", 11}, {"12", 3},   {"", 0},   {"NONE", 0},
        {" 7", 7},  {"7abc", 7}, {"-1", 3}, {"99999999999999999999999999999", 3},
        {"5.5", 3},
    };
    for (const auto& c : cases) {
        FakeList combo;
        Init_IDs::FillIDExtrasCombo(combo);
        combo.selected = 3;
        Init_IDs::SelectComboByItemData(combo, c.value);
        EXPECT_EQ(combo.selected, c.selected) << '"' << c.value << '"';
    }
}

TEST_F(CWAndExtras, PortNumberList)
{
    FakeList combo;
    Init_IDs::FillPortNumCombo(combo);
    // The port combo shows 1 to 3, and each item's data equals its number.
    EXPECT_EQ(combo.texts(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(combo.data(), (std::vector<int>{1, 2, 3}));
}

} // namespace
