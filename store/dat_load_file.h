#pragma once
// The copy of the DAT file that a load works on. The reader opens the file
// once (LoadScope) and every read of the load is a lookup in that copy, with
// ReadSetting's rules; the keys the load writes (moved identifiers, version
// and option answers) change the copy only, and reach the file in one write
// when the reader commits at the end of a load that succeeded.
#include "platform/inifile.h"

#include <string>
#include <string_view>

namespace Declarations::Dat {

// Makes file the copy the item readers use while the scope lives.
class LoadScope {
public:
    explicit LoadScope(IniFile::Batch& file);
    ~LoadScope();
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    IniFile::Batch* previous_;
};

// Outside a LoadScope each of these is run-time error 51.
std::string ReadKey(std::string_view section, std::string_view key);
void WriteKey(std::string_view section, std::string_view key, std::string_view value);
// value under key, in the place of oldKey, which goes (IniFile::Document::replaceKey).
void ReplaceKey(std::string_view section, std::string_view oldKey, std::string_view key, std::string_view value);
// The identifier move's key test: true when the copy holds key in section,
// found exactly as ReadKey finds it (blanks before it ignored, the whole
// name, any letter case).
bool KeyInFile(std::string_view section, std::string_view key);

} // namespace Declarations::Dat
