#pragma once
// Port access modes.
#include "tables/list_target.h"

#include <string_view>

namespace Init_PortSwitches {

void InitAccessModes();
void FillAccessModeCombo(Tables::ListTarget& combo);
int fAccessModeIndex(std::string_view code);

} // namespace Init_PortSwitches
