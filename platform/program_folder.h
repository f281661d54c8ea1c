#pragma once
// The folder where verivi.ini, error.log, the memory images and downloaded
// DAT files live: the executable's folder for a portable set-up (a
// verivi.ini already there, the folder writable), else the per-user data
// folder ~/.local/share/verivi, so a rebuild or a deleted build folder never
// takes a user's downloads or settings with it.
#include <string>

namespace ProgramFolder {
std::string path(); // no trailing slash
std::string file(const std::string& name); // path() + "/" + name
// For tests: returns the override it replaces; "" restores the default.
std::string setOverride(const std::string& folder);

// The choice path() makes for an executable in exeDir: exeDir when it holds
// a verivi.ini and is writable, else dataDir, created when missing.
std::string choose(const std::string& exeDir, const std::string& dataDir);
} // namespace ProgramFolder
