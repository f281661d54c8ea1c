#include "shell/caption.h"

#include "store/settings_file.h"
#include "store/store.h"

namespace Shell {

namespace {
// Characters, not bytes: a path with accented letters counts as the user sees it.
size_t characterCount(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}
} // namespace

std::string fGetCaption()
{
    const std::string& path = Declarations::store.DatFilePath;
    std::string shown = characterCount(path) <= 40 ? path : Declarations::fGetFileName(path);
    return "Raduva Verivi Programmer  " + Declarations::store.ProgramVersion + "  " + shown;
}

std::string fNoFileCaption() { return Declarations::store.ProgramVersion; }

} // namespace Shell
