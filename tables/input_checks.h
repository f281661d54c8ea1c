#pragma once
// The shared value checks of the tables, the DAT reader and the editors: 0
// valid, 8 invalid. Texts are taken exactly as given (no trimming, no case
// change).
#include <cstdint>
#include <string_view>

class QWidget;

namespace Declarations {

// "NONE", or digits 0-9 only whose value lies in min..max.
int fCheckNumberOrNone(std::string_view text, std::int16_t min, std::int16_t max);
// Digits 0-9 only whose value lies in min..max ("NONE" is refused).
int fCheckNumber(std::string_view text, std::int32_t min, std::int32_t max);
// Exactly "0" or "1".
int fCheckFlag(std::string_view text);
// minLen..maxLen DTMF keys with nothing between them; never empty.
int fCheckDTMFString(std::string_view text, std::int16_t minLen, std::int16_t maxLen);

// Makes a text box refuse typed characters other than 0-9. The text already
// there stays, and can still be edited away (a box showing "NONE").
// Applying it again changes nothing. Defined in verivi_ui.
void SetNumericOnly(QWidget* box);

} // namespace Declarations
