/*
 * Declares the scheduler option lists' Init functions, their code checks and their combo fills.
 * Each Init function fills the table that its check and fill read, so it must be called first. The
 * checks return 0 for a listed code and 8 otherwise, and the minutes list and setpoint count need
 * no Init.
 */
#pragma once
// Scheduler setpoint and daylight-saving option lists and their code checks.
#include "tables/list_target.h"

#include <string_view>

namespace Init_Scheduler {

void InitStartHours();
void InitClockHours();
void InitDaysOfWeek();
void InitMonthsToRun();
void InitDSTMonths();
void InitDSTWeeks();
void InitWeeksOfMonth();

int fCheckDayOfWeek(std::string_view text);
int fCheckMonth(std::string_view text); // also accepts "NONE"
int fCheckStartHour(std::string_view text);
int fCheckWeekOfMonth(std::string_view text);

void FillSetPointNumCombo(Tables::ListTarget& combo); // 1..40
void FillDayOfWeekCombo(Tables::ListTarget& combo);
void FillMonthToRunCombo(Tables::ListTarget& combo); // without the second "EveryMonth"
void FillDSTMonthCombo(Tables::ListTarget& combo);
void FillDSTWeekCombo(Tables::ListTarget& combo);
void FillStartHourCombo(Tables::ListTarget& combo);
void FillWeekOfMonthCombo(Tables::ListTarget& combo);
void FillMinutesCombo(Tables::ListTarget& combo); // "00".."59"
void FillDSTHourCombo(Tables::ListTarget& combo);

} // namespace Init_Scheduler
