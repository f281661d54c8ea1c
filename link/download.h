#pragma once
// What a download asks of the controller before the transfers (is external
// EEPROM fitted?) and the names the downloaded files take.
#include <string>

namespace Link {

// The code that asks the controller whether external EEPROM is fitted.
constexpr const char* ProbeCode = "1582046937";

// How a command asks. The download opens the port for the probe alone,
// closes it after, and takes a reply that begins with "+" as external EEPROM
// fitted; the upload asks on the port it has opened and goes on talking.
struct ProbeWay {
    bool ownPort;
    // Lines holding only CR before the code, and the pause after them.
    int leadLines;
    int leadPauseMs;
    // The longest wait for the reply between two reads.
    int pollMs;
};
inline constexpr ProbeWay DownloadProbe{.ownPort = true, .leadLines = 2, .leadPauseMs = 0, .pollMs = 50};
inline constexpr ProbeWay UploadProbe{.ownPort = false, .leadLines = 1, .leadPauseMs = 50, .pollMs = 10};

// Asks the controller about external EEPROM and keeps its reply in
// LoadEram::EEPROMProbeReply; false when the port is not open or the
// controller did not answer (told in the "Serial Timeout" box).
bool ProbeEEPROM(const ProbeWay& way = DownloadProbe);

// "yyyymmdd_hhnn" of the current local time.
std::string DownloadTimeStamp();
// The program folder's "Dwnld_<stamp>.dat".
std::string DownloadDatPath(const std::string& stamp);

} // namespace Link
