#pragma once
// What a download asks of the controller before the transfers (is external
// EEPROM fitted?) and the names the downloaded files take.
#include <string>

namespace Link {

// The code that asks the controller whether external EEPROM is fitted.
constexpr const char* ProbeCode = "1582046937";

// Asks the controller about external EEPROM and keeps its reply in
// LoadEram::EEPROMProbeReply and store.HasEEPROM; false (the user has been
// told) when the port would not open or the controller did not answer.
bool ProbeEEPROM();

// "yyyymmdd_hhnn" of the current local time.
std::string DownloadTimeStamp();
// The program folder's "Dwnld_<stamp>.dat".
std::string DownloadDatPath(const std::string& stamp);

} // namespace Link
