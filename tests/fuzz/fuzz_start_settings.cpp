// Whatever verivi.ini holds, reading the window placement and the recent
// files at start-up never fails, and what it gives is usable: sizes and
// positions within reach of a screen, a state of 0 to 2, at most ten
// recent files, none twice, none blank.
#include "fuzz_folder.h"
#include "shell/recent_files.h"
#include "shell/start_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
const std::string& iniPath()
{
    static const std::string path = FuzzFolder() + "/verivi.ini";
    return path;
}

bool sane(const std::optional<double>& v, bool size)
{
    if (!v)
        return true;
    return std::isfinite(*v) && std::fabs(*v) <= Shell::MaxTwips && (!size || *v > 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(iniPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Shell::WindowPlacement p = Shell::ReadWindowPlacement(iniPath());
    if (!sane(p.width, true) || !sane(p.height, true) || !sane(p.top, false) || !sane(p.left, false))
        std::abort();
    if (p.state && (*p.state < 0 || *p.state > 2))
        std::abort();

    Shell::RecentFiles recent;
    recent.load(iniPath(), [](const std::string& path) { return path.size() % 2 == 0; });
    const auto& e = recent.entries();
    if (e.size() > 10)
        std::abort();
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i].find_first_not_of(' ') == std::string::npos)
            std::abort();
        if (std::count(e.begin(), e.end(), e[i]) != 1)
            std::abort();
    }
    return 0;
}
