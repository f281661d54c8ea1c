// Scheduler and daylight-saving lists and their code checks.
#include "table_fakes.h"

#include "tables/init_scheduler.h"

namespace {

class Scheduler : public TablesTest {};

// Each check returns 0 to accept a text and 8 to reject it, and the cases pin exact forms. The
// start hour wants two digits, 00 to 23, or 25 or 99, which are the data of the start-hour list's
// first two entries. The month takes 0, 00 and 1 to 12 without a leading zero, and "NONE" only in
// upper case with no blanks. The day of week takes 0, 1 to 7, 8 and 9, matching the data the day
// list carries.
TEST_F(Scheduler, CodeChecks)
{
    using Check = int (*)(std::string_view);
    const struct {
        const char* name;
        Check check;
        std::vector<std::string> valid;
        std::vector<std::string> invalid;
    } cases[] = {
        {"start hour",
         Init_Scheduler::fCheckStartHour,
         {"00", "09", "12", "23", "25", "99"},
         {"0", "9", "24", "26", "98", "", " 00", "00 ", "NONE", "-1", "000"}},
        {"month",
         Init_Scheduler::fCheckMonth,
         {"0", "00", "1", "9", "12", "NONE"},
         {"13", "01", "", "none", "NONE ", "000", "-0"}},
        {"day of week", Init_Scheduler::fCheckDayOfWeek, {"0", "1", "7", "8", "9"}, {"10", "", "07", "NONE", " 7"}},
        {"week of month", Init_Scheduler::fCheckWeekOfMonth, {"1", "2", "3", "4", "5"}, {"0", "6", "", "01", "NONE"}},
    };
    // Every valid text must give 0 and every invalid one 8. The streamed name and quoted text show
    // which case failed.
    for (const auto& c : cases) {
        for (const auto& text : c.valid)
            EXPECT_EQ(c.check(text), 0) << c.name << " \"" << text << '"';
        for (const auto& text : c.invalid)
            EXPECT_EQ(c.check(text), 8) << c.name << " \"" << text << '"';
    }
}

// Each fill appends to an empty list. The case pins the item count, the first and last texts, and
// the data of the first, second and last items, which need not equal their positions.
TEST_F(Scheduler, Fills)
{
    using Fill = void (*)(Tables::ListTarget&);
    const struct {
        const char* name;
        Fill fill;
        int count;
        std::string firstText, lastText;
        int firstData, secondData, lastData;
    } cases[] = {
        {"start hour", Init_Scheduler::FillStartHourCombo, 26, "Disabled", "11 PM", 25, 99, 23},
        {"month", Init_Scheduler::FillMonthToRunCombo, 13, "EveryMonth", "December", 0, 1, 12},
        {"day", Init_Scheduler::FillDayOfWeekCombo, 10, "Sunday", "Everyday", 7, 1, 0},
        {"DST month", Init_Scheduler::FillDSTMonthCombo, 13, "Disabled", "December", 0, 1, 12},
        {"DST week", Init_Scheduler::FillDSTWeekCombo, 5, "1st", "5th", 1, 2, 5},
        {"week", Init_Scheduler::FillWeekOfMonthCombo, 5, "1st", "5th", 1, 2, 5},
        {"DST hour", Init_Scheduler::FillDSTHourCombo, 24, "12 AM", "11 PM", 0, 1, 23},
        {"minutes", Init_Scheduler::FillMinutesCombo, 60, "00", "59", 0, 1, 59},
        {"setpoints", Init_Scheduler::FillSetPointNumCombo, 40, "1", "40", 1, 2, 40},
    };
    // A fresh list per case, so counts from earlier fills do not add up.
    for (const auto& c : cases) {
        FakeList list;
        c.fill(list);
        // ASSERT rather than EXPECT: a short list would make the front, back and [1] reads below
        // go out of range.
        ASSERT_EQ(list.ListCount(), c.count) << c.name;
        EXPECT_EQ(list.items.front().text, c.firstText) << c.name;
        EXPECT_EQ(list.items.back().text, c.lastText) << c.name;
        EXPECT_EQ(list.items[0].data, c.firstData) << c.name;
        EXPECT_EQ(list.items[1].data, c.secondData) << c.name;
        EXPECT_EQ(list.items.back().data, c.lastData) << c.name;
    }
}

// Whole lists, so that order and gaps in the data show, not just the ends.
TEST_F(Scheduler, DayAndMonthListsShowTheirNames)
{
    FakeList days, months, dstMonths, weeks;
    Init_Scheduler::FillDayOfWeekCombo(days);
    Init_Scheduler::FillMonthToRunCombo(months);
    Init_Scheduler::FillDSTMonthCombo(dstMonths);
    Init_Scheduler::FillWeekOfMonthCombo(weeks);
    EXPECT_EQ(days.texts(),
              (std::vector<std::string>{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                        "Weekdays", "Weekends", "Everyday"}));
    // Sunday carries 7 and Monday to Saturday 1 to 6. The three groups follow as 8, 9 and 0, so
    // the data is not the list position.
    EXPECT_EQ(days.data(), (std::vector<int>{7, 1, 2, 3, 4, 5, 6, 8, 9, 0}));
    const std::vector<std::string> names = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    // The month and DST-month lists share the twelve names. They differ only in the first entry,
    // which carries 0 in both.
    std::vector<std::string> expected = {"EveryMonth"};
    expected.insert(expected.end(), names.begin(), names.end());
    EXPECT_EQ(months.texts(), expected);
    // Reusing the vector: only the first entry changes for the DST months.
    expected[0] = "Disabled";
    EXPECT_EQ(dstMonths.texts(), expected);
    EXPECT_EQ(weeks.texts(), (std::vector<std::string>{"1st", "2nd", "3rd", "4th", "5th"}));
}

// The start-hour list is the DST-hour list with two entries in front.
TEST_F(Scheduler, HourListsNameEveryHourOnce)
{
    FakeList start, dst;
    Init_Scheduler::FillStartHourCombo(start);
    Init_Scheduler::FillDSTHourCombo(dst);
    for (int h = 0; h < 24; ++h) {
        const auto& shown = dst.items[static_cast<size_t>(h)];
        EXPECT_EQ(shown.data, h);
        // The offset of two skips "Disabled" at 0 and "Every Hour" at 1. For h = 0, start.items[2]
        // must show the same text as dst.items[0] and carry 0.
        EXPECT_EQ(start.items[static_cast<size_t>(h + 2)].text, shown.text);
        EXPECT_EQ(start.items[static_cast<size_t>(h + 2)].data, h);
    }
    EXPECT_EQ(start.items[1].text, "Every Hour");
    // The labels are on a 12-hour clock: index 12 is noon as "12 PM" and index 13 is "1 PM".
    EXPECT_EQ(dst.items[12].text, "12 PM");
    EXPECT_EQ(dst.items[13].text, "1 PM");
    FakeList minutes;
    Init_Scheduler::FillMinutesCombo(minutes);
    // Minutes are shown zero-padded to two digits.
    EXPECT_EQ(minutes.items[7].text, "07");
}

} // namespace
