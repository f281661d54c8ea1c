#pragma once
// The window placement kept in verivi.ini section Main. Reading never fails:
// a missing or bad key leaves that value unset, so the window keeps its own
// default.
#include <optional>
#include <string>

namespace Shell {

enum WindowState : int { Normal = 0, Minimised = 1, Maximised = 2 };

// Sizes and positions in twips (1/1440 inch).
struct WindowPlacement {
    std::optional<double> width, height, top, left;
    std::optional<int> state;
    bool operator==(const WindowPlacement&) const = default;
};

// Twips beyond this are no placement a screen can show.
constexpr double MaxTwips = 1'000'000;

WindowPlacement ReadWindowPlacement(const std::string& iniFile);
// Writes all five keys (a missing value as 0). False when a write failed.
bool WriteWindowPlacement(const std::string& iniFile, const WindowPlacement& p);

} // namespace Shell
