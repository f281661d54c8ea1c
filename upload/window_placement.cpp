/*
 * Reads and writes a tool window's placement through the settings file, one key per value.
 * Coordinates pass a strict number parse, then sizes must be positive and the state must be a
 * whole number from 0 to 2. Writing rounds each value to whole twips and writes 0 for anything
 * unset.
 */
#include "upload/window_placement.h"

#include "platform/numbers.h"
#include "store/settings_file.h"

#include <charconv>
#include <cmath>

namespace Upload {

namespace {

// Twips beyond this are no placement a screen can show.
constexpr double MaxTwips = 1'000'000;

std::optional<double> number(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no plus sign, so it is skipped here: "+1440" reads as 1440.
    if (*first == '+')
        ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // Trailing text fails the read, so "1440x" stays unset.
    if (ec != std::errc() || end != last || !std::isfinite(v) || std::fabs(v) > MaxTwips)
        return std::nullopt;
    return v;
}

// Rounds to the nearest twip: 1439.6 becomes "1440".
std::string twips(const std::optional<double>& v) { return std::to_string(std::llround(v.value_or(0))); }

} // namespace

Placement ReadPlacement(const std::string& section, const std::string& ini)
{
    auto read = [&](const char* key) { return Declarations::ReadSetting(section, key, ini); };
    Placement p;
    p.width = number(read("Window Width"));
    p.height = number(read("Window Height"));
    // A zero or negative size is dropped, so the window keeps its own.
    if (p.width && *p.width <= 0)
        p.width.reset();
    if (p.height && *p.height <= 0)
        p.height.reset();
    p.top = number(read("Window Top"));
    p.left = number(read("Window Left"));
    if (auto s = Numbers::StrictInteger(read("Window State"), 0, 2))
        p.state = static_cast<int>(*s);
    return p;
}

bool WritePlacement(const std::string& section, const std::string& ini, const Placement& p)
{
    bool ok = Declarations::WriteSetting(section, "Window Width", twips(p.width), ini);
    // The write comes before "&& ok", so every key is still written after an earlier failure.
    ok = Declarations::WriteSetting(section, "Window Height", twips(p.height), ini) && ok;
    ok = Declarations::WriteSetting(section, "Window Top", twips(p.top), ini) && ok;
    ok = Declarations::WriteSetting(section, "Window Left", twips(p.left), ini) && ok;
    ok = Declarations::WriteSetting(section, "Window State", std::to_string(p.state.value_or(0)), ini) && ok;
    return ok;
}

} // namespace Upload
