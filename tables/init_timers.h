#pragma once
// Timer option lists (time-out reset points, tail message choices) and the
// pending-ID speech time check.
#include "tables/list_target.h"

#include <string_view>

namespace Init_Timers {

void InitTOTResetPoints();
void FillTOTResetCombo(Tables::ListTarget& combo);

void InitTailMessageNums();
void FillTailMessageNumCombo(Tables::ListTarget& combo);
int fTailMessageNumIndex(std::string_view code);

// value: a port's pending-ID speech time in seconds ("NONE" or 0..15300);
// minutes: the same port's pending-ID time. The speech must fit in the
// pending-ID time; a time of 0 or "NONE" minutes sets no such bound.
int fCheckIDSpeakTime(std::string_view value, std::string_view minutes);

} // namespace Init_Timers
