// The small option lists: look-ups by code, fills with their data values.
#include "table_fakes.h"

#include "tables/init_alarms_remote.h"
#include "tables/init_analog.h"
#include "tables/init_courtesy.h"
#include "tables/init_port_switches.h"
#include "tables/init_timers.h"

#include <functional>

namespace {

using Index = std::function<int(std::string_view)>;
using Fill = std::function<void(Tables::ListTarget&)>;

// One look-up case: the name labels a failure, and row is the expected 1-based row or -1.
struct IndexCase {
    const char* name;
    Index index;
    std::string code;
    int row;
};

class OptionLists : public TablesTest {};

// Look-ups match the code stored as item data, not the shown text, and answer 1-based rows. The
// radio codes skip 6, so code 7 is on row 6 and code 9 on row 8. Leading zeros, blanks, display
// text and codes past the list give -1. The tail message NONE is only the shown text of code 0.
TEST_F(OptionLists, IndexFindsTheFirstRowWithExactlyThatCode)
{
    const IndexCase cases[] = {
        {"radio 5", Init_Alarms_Remote::fRadioTypeIndex, "5", 5},
        {"radio 7 after the gap", Init_Alarms_Remote::fRadioTypeIndex, "7", 6},
        {"radio 9", Init_Alarms_Remote::fRadioTypeIndex, "9", 8},
        {"radio has no 6", Init_Alarms_Remote::fRadioTypeIndex, "6", -1},
        {"radio leading zero", Init_Alarms_Remote::fRadioTypeIndex, "05", -1},
        {"radio leading blank", Init_Alarms_Remote::fRadioTypeIndex, " 5", -1},
        {"radio trailing blank", Init_Alarms_Remote::fRadioTypeIndex, "5 ", -1},
        {"radio empty", Init_Alarms_Remote::fRadioTypeIndex, "", -1},
        {"radio display text", Init_Alarms_Remote::fRadioTypeIndex, "Icom", -1},
        {"yaesu 0", Init_Alarms_Remote::fYaesuTypeIndex, "0", 1},
        {"yaesu 5", Init_Alarms_Remote::fYaesuTypeIndex, "5", 6},
        {"yaesu 6", Init_Alarms_Remote::fYaesuTypeIndex, "6", -1},
        {"meter 0", Init_Analog::fMeterTypeIndex, "0", 1},
        {"meter 6", Init_Analog::fMeterTypeIndex, "6", 7},
        {"meter 7", Init_Analog::fMeterTypeIndex, "7", -1},
        {"meter -1", Init_Analog::fMeterTypeIndex, "-1", -1},
        {"alarm type 2", Init_Analog::fMeterAlarmTypeIndex, "2", 3},
        {"alarm type 3", Init_Analog::fMeterAlarmTypeIndex, "3", -1},
        {"access 1", Init_PortSwitches::fAccessModeIndex, "1", 2},
        {"access 2", Init_PortSwitches::fAccessModeIndex, "2", -1},
        {"tail 0", Init_Timers::fTailMessageNumIndex, "0", 1},
        {"tail 3", Init_Timers::fTailMessageNumIndex, "3", 4},
        {"tail NONE is display text only", Init_Timers::fTailMessageNumIndex, "NONE", -1},
        {"tail 4", Init_Timers::fTailMessageNumIndex, "4", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.index(c.code), c.row) << c.name;
}

// One fill case: the expected texts in order, which may be left out, and the data values that must
// always match in order.
struct FillCase {
    const char* name;
    Fill fill;
    std::vector<std::string> texts; // empty: not compared
    std::vector<int> data;
};

// Each fill adds its rows in order with the code as the item's data, including the gap after 5 for
// radio types. The meter and courtesy-tone number lists run from 1.
TEST_F(OptionLists, FillsAddEveryRowWithItsCodeAsData)
{
    // clang-format off
    const FillCase cases[] = {
        {"radio types", Init_Alarms_Remote::FillRadioTypeCombo,
         {"Kenwood Serial", "Icom", "Yaesu", "Kenwood V7A", "Kelder", "Kenwood G707", "Kenwood TM-271/281",
          "Kenwood TM-V71/D710"},
         {1, 2, 3, 4, 5, 7, 8, 9}},
        {"yaesu types", Init_Alarms_Remote::FillYaesuTypeCombo,
         {"Non-Yaesu", "FT-100D", "FT-817", "FT-847", "FT-857", "FT-897"}, {0, 1, 2, 3, 4, 5}},
        {"meter types", Init_Analog::FillMeterTypeCombo,
         {"OFF", "Volts", "Amps", "Watts", "Degrees", "MPH", "Percent"}, {0, 1, 2, 3, 4, 5, 6}},
        {"meter alarm types", Init_Analog::FillMeterAlarmTypeCombo, {"Disabled", "Low", "High"}, {0, 1, 2}},
        {"access modes", Init_PortSwitches::FillAccessModeCombo, {"Carrier", "Tone & Carrier"}, {0, 1}},
        {"tail messages", Init_Timers::FillTailMessageNumCombo, {"NONE", "1", "2", "3"}, {0, 1, 2, 3}},
        {"time-out reset", Init_Timers::FillTOTResetCombo,
         {"After COS", "After CT Seg 1", "After CT Seg 2", "After CT Seg 3", "After CT Seg 4"}, {0, 1, 2, 3, 4}},
        {"meter alarm numbers", Init_Analog::FillMeterAlarmNumCombo,
         {"1", "2", "3", "4", "5", "6", "7", "8"}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"meter numbers", Init_Analog::FillMeterNumCombo, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"courtesy tones", Init_Courtesy::FillCourtesyToneNumCombo, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    // clang-format on
    for (const auto& c : cases) {
        FakeList list;
        // Each case starts from a fresh list, so what is compared comes from this fill alone.
        c.fill(list);
        EXPECT_EQ(list.data(), c.data) << c.name;
        if (!c.texts.empty()) {
            EXPECT_EQ(list.texts(), c.texts) << c.name;
        }
    }
}

// Fills append: one prior item plus two fills of 8 rows make 17. Index 6 is the sixth row of the
// first fill, Kenwood G707 with data 7, and index 16 is the last row of the second fill. So each
// item's data follows its own row.
TEST_F(OptionLists, FillDoesNotClearAndKeepsEachItemsOwnData)
{
    FakeList list;
    list.AddItem("already there");
    Init_Alarms_Remote::FillRadioTypeCombo(list);
    Init_Alarms_Remote::FillRadioTypeCombo(list);
    ASSERT_EQ(list.ListCount(), 17);
    EXPECT_EQ(list.items[0].text, "already there");
    EXPECT_EQ(list.items[6].text, "Kenwood G707");
    EXPECT_EQ(list.items[6].data, 7);
    EXPECT_EQ(list.items[16].text, "Kenwood TM-V71/D710");
    EXPECT_EQ(list.items[16].data, 9);
}

// Running the init twice must replace the TOT reset table rather than append to it, leaving five
// rows.
TEST_F(OptionLists, InitRunTwiceLeavesOneCopyOfTheTable)
{
    Init_Timers::InitTOTResetPoints();
    Init_Timers::InitTOTResetPoints();
    FakeList list;
    Init_Timers::FillTOTResetCombo(list);
    EXPECT_EQ(list.texts(),
              (std::vector<std::string>{"After COS", "After CT Seg 1", "After CT Seg 2", "After CT Seg 3",
                                        "After CT Seg 4"}));
}

} // namespace
