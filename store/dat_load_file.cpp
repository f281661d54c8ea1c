/*
 * Keeps the batch copy of the current load in one file-scoped pointer. LoadScope points it at its
 * file and puts back the previous pointer when it ends, so scopes can nest. Every read, write, key
 * replacement and key test goes through file(), which raises an internal error outside any scope.
 */
#include "store/dat_load_file.h"

#include "platform/errors.h"
#include "store/settings_file.h"

namespace Declarations::Dat {

namespace {
IniFile::Batch* current = nullptr;

IniFile::Batch& file()
{
    if (!current)
        Errors::raise(Errors::InternalError, "no DAT file is being loaded");
    return *current;
}
} // namespace

LoadScope::LoadScope(IniFile::Batch& file) : previous_(current) { current = &file; }
LoadScope::~LoadScope() { current = previous_; }

std::string ReadKey(std::string_view section, std::string_view key)
{
    return SettingText(file().document().find(section, key));
}

void WriteKey(std::string_view section, std::string_view key, std::string_view value)
{
    file().set(section, key, value);
}

void ReplaceKey(std::string_view section, std::string_view oldKey, std::string_view key, std::string_view value)
{
    file().replaceKey(section, oldKey, key, value);
}

bool KeyInFile(std::string_view section, std::string_view key)
{
    return file().document().find(section, key).has_value();
}

} // namespace Declarations::Dat
