/*
 * Turns text into numbers without throwing or overflowing. Val reads a leading decimal number
 * leniently, and RoundHalfEven turns a double into a saturated 64-bit integer that the Int32 and
 * Int16 forms then narrow with Clamp. ValRounded chains the two. DigitString accepts only exact
 * digit strings, and StrictInteger adds an optional minus sign and a range on top of it, so both
 * share one overflow check.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Numbers {

double Val(std::string_view t)
{
    size_t i = 0;
    // Only spaces and tabs are skipped; any other leading character ends the number at once.
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    // The leading digits with at most one decimal point, converted in one
    // step so that "7.36" is the double nearest 7.36.
    size_t start = i;
    bool any = false, point = false;
    // A second point ends the scan, so "1.2.3" reads as 1.2.
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == '.' && !point))) {
        point = point || t[i] == '.';
        any = any || t[i] != '.';
        ++i;
    }
    // No digit at all, as in "-." or "abc", gives 0 whatever the sign.
    if (!any)
        return 0.0;
    double value = 0;
    auto [ptr, ec] = std::from_chars(t.data() + start, t.data() + i, value, std::chars_format::fixed);
    (void)ptr;
    // A 400-digit whole part saturates to the largest double, while "0.000…1" with hundreds of
    // zeros underflows to 0; only the part before the point decides which.
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        // Too large saturates; too small (only zeros before the point) is 0.
        std::string_view whole = t.substr(start, i - start);
        whole = whole.substr(0, whole.find('.'));
        bool large = whole.find_first_not_of('0') != std::string_view::npos;
        value = large ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

int64_t RoundHalfEven(double v)
{
    if (std::isnan(v))
        return 0;
    // 9.2e18 lies just below INT64_MAX (about 9.223e18), so every double that could not be cast
    // saturates here first.
    if (v >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    // For example, 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    double r = std::nearbyint(v); // default rounding mode is to nearest, ties to even
    return static_cast<int64_t>(r);
}

int32_t RoundHalfEvenToInt32(double v)
{
    // The 64-bit result is clamped, so 3e9 becomes 2147483647.
    return Clamp<int32_t>(RoundHalfEven(v), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

int16_t RoundHalfEvenToInt16(double v)
{
    return Clamp<int16_t>(RoundHalfEven(v), std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}

int64_t ValRounded(std::string_view text) { return RoundHalfEven(Val(text)); }

std::optional<int64_t> DigitString(std::string_view t)
{
    if (t.empty())
        return std::nullopt;
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        int d = c - '0';
        // The check runs before the multiply: "9223372036854775807" is accepted, but
        // "9223372036854775808" is refused.
        if (v > (std::numeric_limits<int64_t>::max() - d) / 10)
            return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

std::optional<int64_t> StrictInteger(std::string_view t, int64_t min, int64_t max)
{
    // Only "-" is taken, so "+5" or " 5" is refused by DigitString. Because DigitString stops at
    // INT64_MAX, "-9223372036854775808" is refused even when min allows it.
    bool negative = !t.empty() && t.front() == '-';
    if (negative)
        t.remove_prefix(1);
    auto v = DigitString(t);
    if (!v)
        return std::nullopt;
    int64_t s = negative ? -*v : *v;
    if (s < min || s > max)
        return std::nullopt;
    return s;
}

} // namespace Numbers
