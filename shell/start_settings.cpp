/*
 * Reads and writes the window placement and the serial-link settings kept in section Main of the
 * settings file. Every number is parsed strictly: text that fails or falls out of range becomes
 * absent. An absent size or position is written back as 0 and an absent state as Normal. Reading
 * the link values and applying them to the globals are separate steps.
 */
#include "shell/start_settings.h"

#include "link/link_settings.h"
#include "platform/numbers.h"
#include "store/settings_file.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Shell {

namespace {

// A text that is wholly one decimal number (sign, digits, point, exponent).
std::optional<double> strictNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    double v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not take a leading '+', so it is skipped here.
    if (*first == '+')
        ++first;
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // Trailing text, a value out of range, infinity and NaN all fail: "12px" stops at 'p' and is
    // rejected.
    if (ec != std::errc() || end != last || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> readSize(const std::string& ini, const char* key)
{
    auto v = strictNumber(Declarations::ReadSetting("Main", key, ini));
    // A size must be above 0 and at most MaxTwips.
    if (!v || *v <= 0 || *v > MaxTwips)
        return std::nullopt;
    return v;
}

std::optional<double> readPosition(const std::string& ini, const char* key)
{
    auto v = strictNumber(Declarations::ReadSetting("Main", key, ini));
    // A position may be negative, as for a window left of the screen, within ±MaxTwips.
    if (!v || std::fabs(*v) > MaxTwips)
        return std::nullopt;
    return v;
}

template <typename T> T readLinkValue(const std::string& ini, const char* key)
{
    // The same reading as the link menus give a typed value, so a setting
    // comes back at the next start as the number it was.
    std::string text = Declarations::ReadSetting("Main", key, ini);
    // The reader is chosen by the size of T: 16-bit types use Setting16, any other Setting32.
    if constexpr (sizeof(T) == sizeof(int16_t))
        return Link::Setting16(text);
    else
        return Link::Setting32(text);
}

std::string twipsText(const std::optional<double>& v)
{
    // Rounds to the nearest integer, so 1234.6 is written as "1235", and an absent value as "0".
    return std::to_string(static_cast<int64_t>(std::llround(v.value_or(0))));
}

} // namespace

WindowPlacement ReadWindowPlacement(const std::string& ini)
{
    WindowPlacement p;
    p.width = readSize(ini, "Window Width");
    p.height = readSize(ini, "Window Height");
    p.top = readPosition(ini, "Window Top");
    p.left = readPosition(ini, "Window Left");
    // Text that is not an integer from Normal to Maximised leaves state unset.
    auto state = Numbers::StrictInteger(Declarations::ReadSetting("Main", "Window State", ini), Normal, Maximised);
    if (state)
        p.state = static_cast<int>(*state);
    return p;
}

void WriteWindowPlacement(IniFile::Batch& ini, const WindowPlacement& p)
{
    ini.set("Main", "Window Width", twipsText(p.width));
    ini.set("Main", "Window Height", twipsText(p.height));
    ini.set("Main", "Window Top", twipsText(p.top));
    ini.set("Main", "Window Left", twipsText(p.left));
    ini.set("Main", "Window State", std::to_string(p.state.value_or(Normal)));
}

bool WriteWindowPlacement(const std::string& ini, const WindowPlacement& p)
{
    IniFile::Batch file(ini);
    WriteWindowPlacement(file, p);
    return file.commit();
}

LinkValues ReadLinkValues(const std::string& ini)
{
    LinkValues v;
    // The pauses as the link menus read them, so none can freeze the program.
    auto pause = [&](const char* key, int32_t (*reading)(std::string_view)) {
        return reading(Declarations::ReadSetting("Main", key, ini));
    };
    v.DTMFDigitDelay = pause("DTMFDelay", Link::DtmfDelaySetting);
    // TxTemp is read with the same reader as the DTMF digit delay.
    v.TxTemp = pause("TxTemp", Link::DtmfDelaySetting);
    v.WhichSend = readLinkValue<int16_t>(ini, "WhichSend");
    v.ComPort = readLinkValue<int16_t>(ini, "ComPort");
    v.DTMFComPort = readLinkValue<int16_t>(ini, "DTMFComPort");
    v.SerialDelay = pause("SerialDelay", Link::SerialDelaySetting);
    return v;
}

void ApplyLinkValues(const LinkValues& v)
{
    // Only this step changes the globals; ReadLinkValues alone leaves them untouched.
    Declarations::DTMFDigitDelay = v.DTMFDigitDelay;
    Declarations::TxTemp = v.TxTemp;
    Declarations::WhichSend = v.WhichSend;
    Declarations::ComPort = v.ComPort;
    Declarations::DTMFComPort = v.DTMFComPort;
    Declarations::SerialDelay = v.SerialDelay;
}

} // namespace Shell
