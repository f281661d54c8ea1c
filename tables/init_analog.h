#pragma once
// Analog meter types, meter alarm types and numbers, and the trip value check.
#include "tables/list_target.h"

#include <string_view>

namespace Init_Analog {

void InitMeterTypes();
void FillMeterTypeCombo(Tables::ListTarget& combo);
int fMeterTypeIndex(std::string_view code);

void InitMeterAlarmTypes();
void FillMeterAlarmTypeCombo(Tables::ListTarget& combo);
int fMeterAlarmTypeIndex(std::string_view code);

void FillMeterAlarmNumCombo(Tables::ListTarget& combo); // 1..8
void FillMeterNumCombo(Tables::ListTarget& combo); // 1..8

// 0..35000, a leading "A" (or "a") marking a negative value.
int fCheckTripValue(std::string_view text);

} // namespace Init_Analog
