#pragma once
// Number readings that never throw and never overflow, whatever the text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Numbers {

// The number a text begins with, leading blanks skipped (sign, digits and one
// decimal point); 0 when it begins with none. Huge digit strings saturate.
double Val(std::string_view text);

// Round half to even, clamped to the range of the result type.
int64_t RoundHalfEven(double value);
int32_t RoundHalfEvenToInt32(double value);
int16_t RoundHalfEvenToInt16(double value);

// The leading number of a text, rounded half to even, as a 64-bit integer.
int64_t ValRounded(std::string_view text);

// A non-empty text of the characters 0-9 only; nullopt for anything else or a
// value above INT64_MAX.
std::optional<int64_t> DigitString(std::string_view text);

// Strict signed integer: optional leading "-" then digits, within the range.
std::optional<int64_t> StrictInteger(std::string_view text, int64_t min, int64_t max);

// Clamp a wide value into a narrower range.
template <typename T> constexpr T Clamp(int64_t v, T lo, T hi)
{
    return v < lo ? lo : (v > hi ? hi : static_cast<T>(v));
}

} // namespace Numbers
