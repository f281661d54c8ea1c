#pragma once
// The courtesy-tone number list.
#include "tables/list_target.h"

namespace Init_Courtesy {

void FillCourtesyToneNumCombo(Tables::ListTarget& combo); // 1..10

} // namespace Init_Courtesy
