/*
 * Wraps the platform's initialisation-file reader and writer so that an exception becomes a
 * reported error and an empty or false result instead of leaving the call. SettingText applies the
 * trimming and "Default" rule once, for ReadSetting and for callers that looked a value up
 * themselves.
 */
#include "store/settings_file.h"

#include "platform/inifile.h"

#ifndef VERIVI_SETTINGS_SILENT
#include "store/system_error.h"
// Without VERIVI_SETTINGS_SILENT each failure shows the system error box for the exception being
// handled; a silent build reports nothing and only returns the empty or false result.
#define REPORT(proc, file) Declarations::ShowSystemError("Declarations", proc, "", file)
#else
#define REPORT(proc, file) ((void)0)
#endif

namespace Declarations {

std::string SettingText(std::optional<std::string_view> stored)
{
    if (!stored)
        return {};
    std::string_view t = *stored;
    size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    // Only spaces are trimmed, not tabs; for "  ab  " a is 2 and the last non-space is at 3, so
    // the length is 2 and "ab" remains.
    t = t.substr(a, t.find_last_not_of(' ') - a + 1);
    return t == "Default" ? std::string() : std::string(t);
}

std::string ReadSetting(const std::string& section, const std::string& key, const std::string& file)
{
    try {
        return SettingText(IniFile::read(file, section, key));
    } catch (...) {
        REPORT("ReadSetting", file);
        return {};
    }
}

bool WriteSetting(const std::string& section, const std::string& key, const std::string& value, const std::string& file)
{
    try {
        return IniFile::write(file, section, key, value);
    } catch (...) {
        REPORT("WriteSetting", file);
        return false;
    }
}

bool DeleteSetting(const std::string& section, const std::string& key, const std::string& file)
{
    try {
        // Passing nullopt as the value is how the key is removed rather than given a text.
        return IniFile::write(file, section, key, std::nullopt);
    } catch (...) {
        REPORT("WriteSetting", file);
        return false;
    }
}

std::string fGetFileName(const std::string& path)
{
    // Only '/' counts as a separator; a path with none comes back whole, and one ending in '/'
    // gives "".
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

} // namespace Declarations
