#pragma once
// The placement of a tool window kept in a section of verivi.ini: width,
// height, top and left in twips and the window state. Reading never fails:
// a missing or unreadable key leaves that value unset, and the window keeps
// its own for it.
#include <optional>
#include <string>

namespace Upload {

struct Placement {
    std::optional<double> width, height, top, left;
    std::optional<int> state; // 0 normal, 1 minimised, 2 maximised
    bool operator==(const Placement&) const = default;
};

Placement ReadPlacement(const std::string& section, const std::string& iniFile);
// Writes the five keys; false when a write failed.
bool WritePlacement(const std::string& section, const std::string& iniFile, const Placement& p);

} // namespace Upload
