// The controller function table, its working copy and the function list.
#include "table_fakes.h"

#include "tables/init_macros.h"

namespace {

// Same empty fixture as the other table tests.
class FunctionTable : public TablesTest {};

// fFunctionIndex answers the 1-based row of the function in the full list, or -1. Separator rows
// sit among the functions, so function 7 is on row 8 and 1005 on row 970. The match is on the
// exact code text, and the empty text finds row 7 because that separator carries an empty code.
TEST_F(FunctionTable, LookUpMatchesTheCodeTextExactly)
{
    const struct {
        const char* code;
        int row;
        // clang-format off
    } cases[] = {
        {"1", 1},    {"7", 8},     {"669", 745}, {"699", 781}, {"990", 955}, {"991", 956}, {"1005", 970},
        // numbers that are no functions
        {"255", -1}, {"510", -1}, {"568", -1}, {"569", -1}, {"701", -1}, {"800", -1}, {"809", -1},
        {"890", -1}, {"900", -1}, {"0", -1}, {"1006", -1}, {"-1", -1},
        // written otherwise than the code
        {"069", -1}, {" 69", -1}, {"69 ", -1}, {"+69", -1}, {"69.0", -1}, {"NONE", -1},
        {"Port 1 Carrier & Tone Access", -1},
        // the empty text is the first separator's code
        {"", 7},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Init_Macros::fFunctionIndex(c.code), c.row) << '"' << c.code << '"';
}

// The full list has 970 rows: 881 functions and 89 separators. A separator has empty text and data
// 0. Every function row must carry a larger number than the function row before it, and looking
// its number up must give back its own row.
TEST_F(FunctionTable, FullListHas881FunctionsAnd89SeparatorsInTheirPlaces)
{
    FakeList list;
    Init_Macros::FillFunctionList(list, true);
    ASSERT_EQ(list.ListCount(), 970);

    std::vector<int> separators;
    int previous = 0;
    for (int r = 1; r <= 970; ++r) {
        const auto& item = list.items[static_cast<size_t>(r - 1)];
        if (item.text.empty()) {
            EXPECT_EQ(item.data, 0) << "row " << r;
            separators.push_back(r);
            continue;
        }
        // A function row shows its number, one blank, and its description.
        EXPECT_GT(item.data, previous) << "row " << r << " out of order";
        // rfind with position 0 only looks at the start, so a result of 0 means the text begins
        // with the number followed by one blank.
        EXPECT_EQ(item.text.rfind(std::to_string(item.data) + " ", 0), 0u) << item.text;
        EXPECT_EQ(Init_Macros::fFunctionIndex(std::to_string(item.data)), r);
        previous = item.data;
    }
    // Rows of the 89 separators, 1-based like the look-up.
    const std::vector<int> expected = {7,   14,  21,  28,  35,  42,  49,  56,  67,  78,  89,  96,  99,  105, 130,
                                       133, 142, 163, 170, 181, 189, 196, 203, 210, 251, 253, 256, 263, 270, 277,
                                       281, 283, 290, 311, 321, 330, 339, 342, 346, 359, 370, 379, 386, 389, 396,
                                       400, 403, 407, 411, 444, 477, 478, 511, 542, 573, 604, 608, 612, 616, 617,
                                       619, 621, 625, 629, 638, 647, 651, 655, 665, 670, 672, 679, 686, 690, 694,
                                       698, 702, 713, 724, 735, 746, 757, 768, 771, 775, 779, 783, 824, 865};
    EXPECT_EQ(separators, expected);
    EXPECT_EQ(list.items.front().text, "1 Port 1 Carrier & Tone Access");
    EXPECT_EQ(list.items.back().text, "1005 Call Macro 105");
    EXPECT_EQ(list.items.back().data, 1005);
}

// Descriptions are compared verbatim, double blanks, missing blanks and mixed case included, so
// the table text must not be tidied.
TEST_F(FunctionTable, DescriptionsKeepTheirOwnSpelling)
{
    FakeList list;
    Init_Macros::FillFunctionList(list, true);
    auto textOf = [&](int function) {
        // The row is 1-based, hence the minus one. An unknown function gives -1, which becomes a
        // huge index, so at throws instead of reading past the end.
        return list.items.at(Init_Macros::fFunctionIndex(std::to_string(function)) - 1).text;
    };
    const struct {
        int function;
        const char* text;
    } cases[] = {
        {2, "2 Port 2 Carrier & Tone  Access"},
        {58, "58 Port 1Courtesy Tone 10"},
        {122, "122 Unlink Port1 from Port 2"},
        {580, "580 Read ADC Channel 3 HighValue"},
        {581, "581 Read ADC Channel 4 High Value"},
        {339, "339 Enable Speech ID's Port 1"},
        {460, "460 Play Message Macro 41"},
        {511, "511 Remote Base Memory 31"},
        {606, "606 Start General Timer 4"},
        {623, "623 Port 1 HangTimer 3 Select"},
        {669, "669 Port 2 Following Courtesy Tone 10"},
        {690, "690 Reserved For Future Use"},
        {599, "599 Reserved for future use"},
        {889, "889 Resume Scheduler Setpoint 40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.function), c.text);
}

// Without the external EEPROM the list ends after macro 90 with 955 rows, and the first separator
// is still on row 7. The look-up keeps the rows of the full table, so 991 answers 956 even though
// the list stops at 955.
TEST_F(FunctionTable, ListWithoutExternalEepromStopsAtMacro90)
{
    FakeList list;
    Init_Macros::FillFunctionList(list, false);
    ASSERT_EQ(list.ListCount(), 955);
    EXPECT_EQ(list.items.back().text, "990 Call Macro 90");
    EXPECT_EQ(list.items[7].text, "7 Port 1 DTMF Covertone ON");
    EXPECT_EQ(list.items[7].data, 7);
    EXPECT_EQ(list.items[6].text, "");
    // The look-up still knows the extended macro calls.
    EXPECT_EQ(Init_Macros::fFunctionIndex("991"), 956);
}

TEST_F(FunctionTable, TwoSeparatorsFollowTheLongGroups)
{
    FakeList list;
    Init_Macros::FillFunctionList(list, true);
    for (const char* last : {"427", "559"}) {
        const int row = Init_Macros::fFunctionIndex(last);
        // row is 1-based, so items.at(row) is the row after the group's last function. After 427
        // and after 559, two separators follow before the next function.
        EXPECT_EQ(list.items.at(static_cast<size_t>(row)).text, "") << last;
        EXPECT_EQ(list.items.at(static_cast<size_t>(row + 1)).text, "") << last;
        EXPECT_NE(list.items.at(static_cast<size_t>(row + 2)).text, "") << last;
    }
}

// All look-ups from 0 to 1006 are taken before and after building the working copy twice. They
// must not change and the list must still have 970 rows, so rebuilding must not add rows a second
// time.
TEST_F(FunctionTable, RebuildingTheCopyGivesTheSameLookUps)
{
    std::vector<int> before;
    for (int n = 0; n <= 1006; ++n)
        before.push_back(Init_Macros::fFunctionIndex(std::to_string(n)));
    Init_Macros::CopyFunctionTable();
    Init_Macros::CopyFunctionTable();
    for (int n = 0; n <= 1006; ++n)
        EXPECT_EQ(Init_Macros::fFunctionIndex(std::to_string(n)), before[static_cast<size_t>(n)]) << n;
    FakeList list;
    Init_Macros::FillFunctionList(list, true);
    EXPECT_EQ(list.ListCount(), 970);
}

} // namespace
