// DTMF keys and DTMF memory strings.
#include "table_fakes.h"

#include "tables/init_dtmf.h"

namespace {

class DTMF : public TablesTest {};

// Key look-up is exact: no trimming, no lower case and one character only. Keys 1 to 9 keep their
// value, 0 is 10, * and # are 11 and 12, and A to D are 13 to 16. The reverse refuses 0, 17 and
// any leading zero or blank.
TEST_F(DTMF, KeyAndNumberLookUpsAreExact)
{
    const struct {
        const char* key;
        int number;
    } keys[] = {
        {"1", 1},  {"9", 9}, {"0", 10},  {"*", 11},  {"#", 12},  {"A", 13}, {"D", 16},
        {"d", -1}, {"", -1}, {" 1", -1}, {"1 ", -1}, {"12", -1}, {"E", -1}, {"\xb9", -1},
    };
    for (const auto& c : keys)
        EXPECT_EQ(Init_DTMF::fDTMFDigitCode(c.key), c.number) << '"' << c.key << '"';

    const struct {
        const char* number;
        const char* key;
    } numbers[] = {
        {"11", "*"}, {"10", "0"}, {"13", "A"}, {"16", "D"}, {"1", "1"}, {"0", ""},
        {"17", ""},  {"010", ""}, {"016", ""}, {"", ""},    {" 1", ""}, {"-1", ""},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(Init_DTMF::fDTMFCodeDigit(c.number), c.key) << '"' << c.number << '"';
}

TEST_F(DTMF, ListHoldsTheSixteenKeysInNumberOrder)
{
    FakeList list;
    Init_DTMF::FillDTMFList(list);
    EXPECT_EQ(
        list.texts(),
        (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "*", "#", "A", "B", "C", "D"}));
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(list.items[static_cast<size_t>(n - 1)].data, n);
}

// Spacing drops existing blanks and puts one blank between the other characters, tab included;
// only the exact upper-case "NONE STORED" is kept as it is. The count gives the number of
// blank-separated tokens that are single keys, so "1 23 4" counts 2. The check passes "NONE
// STORED" or 1 to 10 keys with single blanks and none at the ends.
TEST_F(DTMF, MemoryRules)
{
    const struct {
        const char* text;
        const char* spaced;
        int count, check;
    } cases[] = {
        {"NONE STORED", "NONE STORED", 0, 0},
        {"", "", 0, 8},
        {"   ", "", 0, 8},
        {"12", "1 2", 0, 8},
        {"1 2", "1 2", 2, 0},
        {"1  2", "1 2", 2, 8},
        {" 1 2", "1 2", 2, 8},
        {"1 2 ", "1 2", 2, 8},
        {"1 2 3 4 5 6 7 8 9 0", "1 2 3 4 5 6 7 8 9 0", 10, 0},
        {"1 2 3 4 5 6 7 8 9 0 *", "1 2 3 4 5 6 7 8 9 0 *", 11, 8},
        {"b", "b", 0, 8},
        {"1 23 4", "1 2 3 4", 2, 8},
        {"123", "1 2 3", 0, 8},
        {"* # A D", "* # A D", 4, 0},
        {"1\t2", "1 \t 2", 0, 8},
        {"none stored", "n o n e s t o r e d", 0, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Init_DTMF::fSpaceDTMFDigits(c.text), c.spaced) << '"' << c.text << '"';
        EXPECT_EQ(Init_DTMF::fCountDTMFDigits(c.text), c.count) << '"' << c.text << '"';
        EXPECT_EQ(Init_DTMF::fCheckDTMFMemory(c.text), c.check) << '"' << c.text << '"';
    }
}

TEST_F(DTMF, SpacedTextOfKeysPassesTheCheck)
{
    // What the DTMF editor does with typed keys: space them, then check.
    EXPECT_EQ(Init_DTMF::fCheckDTMFMemory(Init_DTMF::fSpaceDTMFDigits("12*#ABCD90")), 0);
    EXPECT_EQ(Init_DTMF::fCheckDTMFMemory(Init_DTMF::fSpaceDTMFDigits("  1 2  3 ")), 0);
    EXPECT_EQ(Init_DTMF::fCheckDTMFMemory(Init_DTMF::fSpaceDTMFDigits("12*#ABCD901")), 8);
}

TEST_F(DTMF, InsertDigitAtCaret)
{
    const struct {
        const char* text;
        int start, length;
        const char* key;
        const char* result;
        int caret;
    } cases[] = {
        {"", 0, 0, "*", "* ", 2},
        {"1", 1, 0, "*", "1 *", 3},
        {"1 2", 1, 0, "#", "1 #  2", 4},
        {"1 2", 0, 1, "A", "A  2", 2},
    };
    for (const auto& c : cases) {
        FakeTextBox box(c.text, c.start, c.length);
        Init_DTMF::InsertDTMFDigit(box, c.key);
        EXPECT_EQ(box.text, c.result) << '"' << c.text << '"';
        EXPECT_EQ(box.start, c.caret) << '"' << c.text << '"';
        EXPECT_EQ(box.length, 0);
    }
}

} // namespace
