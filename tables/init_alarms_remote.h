#pragma once
// Remote-base radio types and the remote-base memory field checks.
#include "tables/list_target.h"

#include <string_view>

namespace Init_Alarms_Remote {

void InitRadioTypes();
void FillRadioTypeCombo(Tables::ListTarget& combo);
void FillYaesuTypeCombo(Tables::ListTarget& combo);
int fRadioTypeIndex(std::string_view code);
int fYaesuTypeIndex(std::string_view code);

// The memory number (1..40) is taken as callers pass it; results do not depend on it.
int fCheckDigitsOnly(std::string_view text, int memoryNumber);
int fCheckMemoryCTCSSCode(std::string_view text, int memoryNumber);
int fCheckMemoryCTCSSMode(std::string_view text, int memoryNumber);
int fCheckMemoryRadioMode(std::string_view text, int memoryNumber);

} // namespace Init_Alarms_Remote
