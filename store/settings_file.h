#pragma once
// Reading and writing one value of an initialisation-format file (the DAT
// file and verivi.ini), plus a small path helper.
#include "platform/inifile.h"

#include <optional>
#include <string>
#include <string_view>

namespace Declarations {

// The value of key, blanks at both ends removed; "" for a missing file,
// section or key, and for a value stored as exactly "Default".
std::string ReadSetting(const std::string& section, const std::string& key, const std::string& file);
// ReadSetting's rules on a value already looked up (nullopt: missing).
std::string SettingText(std::optional<std::string_view> stored);
// Stores value under key; false when the file cannot be written. A value
// that is already so leaves the file untouched.
bool WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& file);
// Removes key; a key that is not there stays absent.
bool DeleteSetting(const std::string& section, const std::string& key, const std::string& file);
// The part of path after its last folder separator.
std::string fGetFileName(const std::string& path);

} // namespace Declarations
