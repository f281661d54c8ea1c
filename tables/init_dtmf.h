#pragma once
// DTMF keys and DTMF memory strings. Nothing here trims or upper-cases.
#include "tables/list_target.h"
#include "tables/text_target.h"

#include <string>
#include <string_view>

namespace Init_DTMF {

void InitDTMFDigits();
void FillDTMFList(Tables::ListTarget& list);
// The key's number 1..16 ("0" is 10, "*" 11, "#" 12, "A".."D" 13..16), or -1.
int fDTMFDigitCode(std::string_view character);
// The key of a number "1".."16" (no leading zero), or "".
std::string fDTMFCodeDigit(std::string_view number);
int fCountDTMFDigits(std::string_view text);
int fCheckDTMFMemory(std::string_view text); // "NONE STORED" or 1..10 keys
void InsertDTMFDigit(Tables::TextTarget& box, std::string_view character);
std::string fSpaceDTMFDigits(std::string_view text);

} // namespace Init_DTMF
