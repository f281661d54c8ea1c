/*
 * Fills the courtesy-tone number list with a fixed count of 10.
 */
#include "tables/init_courtesy.h"

#include "tables/option_table.h"

namespace Init_Courtesy {

void FillCourtesyToneNumCombo(Tables::ListTarget& combo) { Tables::FillCount(combo, 10); }

} // namespace Init_Courtesy
