/*
 * Implements the shared text checks. Every number check goes through DigitValue, which accepts
 * only a non-empty run of ASCII digits, and then InRange, which turns the result into 0 or 8. The
 * DTMF check asks Init_DTMF about each one-character key.
 */
#include "tables/input_checks.h"

#include "tables/init_dtmf.h"

#include <cstdint>
#include <optional>

namespace Declarations {

namespace {

// The value of a digit string; nullopt for any other text. A value too large
// for 64 bits reads as the largest one, which lies above every bound.
std::optional<std::int64_t> DigitValue(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    bool saturated = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        if (!saturated) {
            // This test runs before the multiply, so value*10+digit never passes INT64_MAX. Once
            // value exceeds (INT64_MAX-9)/10, later characters are still checked to be digits but
            // are no longer added.
            if (value > (INT64_MAX - (c - '0')) / 10)
                saturated = true;
            else
                value = value * 10 + (c - '0');
        }
    }
    return saturated ? INT64_MAX : value;
}

int InRange(std::string_view text, std::int64_t min, std::int64_t max)
{
    const auto value = DigitValue(text);
    // A nullopt result (empty text, a sign, a blank or a letter) fails the same way as an
    // out-of-range value.
    return value && *value >= min && *value <= max ? 0 : 8;
}

} // namespace

int fCheckNumberOrNone(std::string_view text, std::int16_t min, std::int16_t max)
{
    if (text == "NONE")
        return 0;
    return InRange(text, min, max);
}

int fCheckNumber(std::string_view text, std::int32_t min, std::int32_t max) { return InRange(text, min, max); }

int fCheckFlag(std::string_view text) { return text == "0" || text == "1" ? 0 : 8; }

int fCheckDTMFString(std::string_view text, std::int16_t minLen, std::int16_t maxLen)
{
    if (text.empty())
        return 8;
    const auto length = static_cast<std::int64_t>(text.size());
    // Both sides are compared as 64-bit values, so a text longer than any int16 bound still fails
    // here rather than wrapping.
    if (length < minLen || length > maxLen)
        return 8;
    for (size_t i = 0; i < text.size(); ++i)
        if (Init_DTMF::fDTMFDigitCode(text.substr(i, 1)) == -1)
            return 8;
    return 0;
}

} // namespace Declarations
