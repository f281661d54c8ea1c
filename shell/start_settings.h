#pragma once
// The window placement and link settings kept in verivi.ini section Main.
// Reading never fails: a missing or bad window key leaves that value unset,
// so the window keeps its own default, and a link value that is missing or
// beyond the range of its setting reads as 0.
#include "platform/inifile.h"

#include <cstdint>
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
// The same keys into a file being gathered for one write.
void WriteWindowPlacement(IniFile::Batch& iniFile, const WindowPlacement& p);

struct LinkValues {
    int32_t DTMFDigitDelay = 0;
    int32_t TxTemp = 0;
    int16_t WhichSend = 0;
    int16_t ComPort = 0;
    int16_t DTMFComPort = 0;
    int32_t SerialDelay = 0;
    bool operator==(const LinkValues&) const = default;
};

LinkValues ReadLinkValues(const std::string& iniFile);
// Copies the values into the program's link settings.
void ApplyLinkValues(const LinkValues& v);

} // namespace Shell
