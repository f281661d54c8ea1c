#include "private_session.h"

#include "platform/program_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>

namespace {
std::string made(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make " + folder + ": " + std::strerror(errno));
    return folder;
}
} // namespace

PrivateSession::PrivateSession()
{
    std::string name = (std::filesystem::temp_directory_path() / "verivi-XXXXXX").string();
    // No private folder: stop rather than write into the user's.
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a private folder " + name + ": " + std::strerror(errno));
    path_ = name;
    const std::string home = made(path_ + "/home");
    ::setenv("HOME", home.c_str(), 1);
    // Set, not left to derive from HOME, for whatever reads only these.
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    // A desktop session's own runtime folder stays in use.
    if (!std::getenv("XDG_RUNTIME_DIR"))
        ::setenv("XDG_RUNTIME_DIR", made(path_ + "/run").c_str(), 1);
    previousProgramFolder_ = ProgramFolder::setOverride(made(path_ + "/program"));
}

PrivateSession::~PrivateSession()
{
    // The environment keeps naming the removed folders: whatever still
    // writes after this fails rather than reaching the user's home.
    ProgramFolder::setOverride(previousProgramFolder_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
