/*
 * Builds the scheduler and daylight-saving option tables, fills combos from them and checks codes.
 * Each check returns 0 when the code is some row's code and 8 otherwise. Each Init function must
 * run before the check or fill that reads its table, since an unfilled table makes its check
 * reject every code.
 */
#include "tables/init_scheduler.h"

#include "tables/option_table.h"

#include <cstdio>

namespace Init_Scheduler {

namespace {
Tables::OptionTable StartHours;
Tables::OptionTable ClockHours;
Tables::OptionTable DaysOfWeek;
Tables::OptionTable MonthsToRun;
Tables::OptionTable DSTMonths;
Tables::OptionTable DSTWeeks;
Tables::OptionTable WeeksOfMonth;

// "12 AM" / "00" through "11 PM" / "23".
Tables::OptionTable HourRows()
{
    Tables::OptionTable rows;
    for (int h = 0; h < 24; ++h) {
        // Example: hour 0 shows "12 AM", 12 shows "12 PM" and 13 shows "1 PM".
        const int shown = h % 12 == 0 ? 12 : h % 12;
        char code[12];
        // Codes are zero-padded, so hour 7 is "07" and a check of "7" fails.
        std::snprintf(code, sizeof code, "%02d", h);
        rows.push_back({std::to_string(shown) + (h < 12 ? " AM" : " PM"), code});
    }
    return rows;
}

const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

Tables::OptionTable MonthRows()
{
    Tables::OptionTable rows;
    for (int m = 1; m <= 12; ++m)
        rows.push_back({MonthNames[m - 1], std::to_string(m)});
    return rows;
}

Tables::OptionTable WeekRows() { return {{"1st", "1"}, {"2nd", "2"}, {"3rd", "3"}, {"4th", "4"}, {"5th", "5"}}; }

int CheckCode(const Tables::OptionTable& table, std::string_view text)
{
    return Tables::IndexOfCode(table, text) == -1 ? 8 : 0;
}
} // namespace

void InitStartHours()
{
    // The two special rows come before the 24 hours, so 12 AM is row 3.
    StartHours = {{"Disabled", "25"}, {"Every Hour", "99"}};
    for (auto& row : HourRows())
        StartHours.push_back(row);
}

void InitClockHours() { ClockHours = HourRows(); }

void InitDaysOfWeek()
{
    // Row order is not code order: Sunday comes first with code "7", and "0" means every day.
    DaysOfWeek = {
        {"Sunday", "7"}, {"Monday", "1"},   {"Tuesday", "2"},  {"Wednesday", "3"}, {"Thursday", "4"},
        {"Friday", "5"}, {"Saturday", "6"}, {"Weekdays", "8"}, {"Weekends", "9"},  {"Everyday", "0"},
    };
}

void InitMonthsToRun()
{
    MonthsToRun = {{"EveryMonth", "0"}};
    for (auto& row : MonthRows())
        MonthsToRun.push_back(row);
    // Appended after December, so the fill of rows 1..13 leaves it out while fCheckMonth still
    // accepts "00".
    MonthsToRun.push_back({"EveryMonth", "00"});
}

void InitDSTMonths()
{
    DSTMonths = {{"Disabled", "0"}};
    for (auto& row : MonthRows())
        DSTMonths.push_back(row);
}

void InitDSTWeeks() { DSTWeeks = WeekRows(); }
void InitWeeksOfMonth() { WeeksOfMonth = WeekRows(); }

int fCheckDayOfWeek(std::string_view text) { return CheckCode(DaysOfWeek, text); }

// "NONE" is accepted before the table is consulted.
int fCheckMonth(std::string_view text) { return text == "NONE" ? 0 : CheckCode(MonthsToRun, text); }

int fCheckStartHour(std::string_view text) { return CheckCode(StartHours, text); }

int fCheckWeekOfMonth(std::string_view text) { return CheckCode(WeeksOfMonth, text); }

void FillSetPointNumCombo(Tables::ListTarget& combo) { Tables::FillCount(combo, 40); }
void FillDayOfWeekCombo(Tables::ListTarget& combo) { Tables::FillList(combo, DaysOfWeek); }
// The second "EveryMonth" row only widens what the check accepts.
void FillMonthToRunCombo(Tables::ListTarget& combo) { Tables::FillList(combo, MonthsToRun, 1, 13); }
void FillDSTMonthCombo(Tables::ListTarget& combo) { Tables::FillList(combo, DSTMonths); }
void FillDSTWeekCombo(Tables::ListTarget& combo) { Tables::FillList(combo, DSTWeeks); }
void FillStartHourCombo(Tables::ListTarget& combo) { Tables::FillList(combo, StartHours); }
void FillWeekOfMonthCombo(Tables::ListTarget& combo) { Tables::FillList(combo, WeeksOfMonth); }
void FillDSTHourCombo(Tables::ListTarget& combo) { Tables::FillList(combo, ClockHours); }

void FillMinutesCombo(Tables::ListTarget& combo)
{
    for (int m = 0; m < 60; ++m) {
        char text[12];
        std::snprintf(text, sizeof text, "%02d", m);
        // Item data is the minute as a number, 0..59, while the text is zero-padded.
        combo.SetItemData(combo.AddItem(text), m);
    }
}

} // namespace Init_Scheduler
