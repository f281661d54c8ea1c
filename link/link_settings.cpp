/*
 * Holds the link settings as globals, all zero until they are set, and turns settings text into
 * numbers. LeadingNumber scans the number a text begins with, and Setting16 and Setting32 round it
 * into their integer range. The pause readers also read values outside their limit as zero.
 */
#include "link/link_settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Declarations {

int16_t ComPort = 0;
int16_t DTMFComPort = 0;
int16_t WhichSend = 0;
int32_t SerialDelay = 0;
int32_t DTMFDigitDelay = 0;
int32_t TxTemp = 0;

} // namespace Declarations

namespace Link {

namespace {
bool digit(char c) { return c >= '0' && c <= '9'; }

template <typename T> T inRangeOrZero(std::string_view text)
{
    double v = LeadingNumber(text);
    if (!std::isfinite(v))
        return 0;
    double r = std::nearbyint(v); // ties to even
    // Example: "2.5" gives 2 and "3.5" gives 4; "40000" is beyond int16_t and gives 0 from
    // Setting16.
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return 0;
    return static_cast<T>(r);
}
} // namespace

double LeadingNumber(std::string_view t)
{
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    // The sign stays in the text handed to from_chars. Example: " +2.5e1x" gives 25, and "1e"
    // gives 1, because an exponent without digits is left out.
    size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool any = false;
    while (i < t.size() && digit(t[i])) {
        ++i;
        any = true;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && digit(t[i])) {
            ++i;
            any = true;
        }
    }
    if (!any)
        return 0;
    size_t end = i;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        if (j < t.size() && digit(t[j])) {
            while (j < t.size() && digit(t[j]))
                ++j;
            end = j;
        }
    }
    std::string number(t.substr(start, end - start));
    // from_chars rejects a leading '+', so it is removed.
    if (number[0] == '+')
        number.erase(0, 1);
    double v = 0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    // A value too large for a double becomes an infinity of its sign, which the setting readers
    // turn into 0.
    if (res.ec == std::errc::result_out_of_range)
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return res.ec == std::errc() ? v : 0;
}

int16_t Setting16(std::string_view text) { return inRangeOrZero<int16_t>(text); }
int32_t Setting32(std::string_view text) { return inRangeOrZero<int32_t>(text); }

namespace {
int32_t pause(std::string_view text, int32_t limit)
{
    int32_t ms = Setting32(text);
    return ms < 0 || ms > limit ? 0 : ms;
}
} // namespace

int32_t SerialDelaySetting(std::string_view text) { return pause(text, SerialDelayLimitMs); }
int32_t DtmfDelaySetting(std::string_view text) { return pause(text, DtmfDelayLimitMs); }

} // namespace Link
