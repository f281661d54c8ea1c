#pragma once
// The folder where verivi.ini, error.log, the memory images and downloaded
// DAT files live: the executable's folder when writable, else the per-user
// data folder.
#include <string>

namespace ProgramFolder {
std::string path();                       // no trailing slash
std::string file(const std::string& name); // path() + "/" + name
void setOverride(const std::string& folder); // tests; "" restores the default
}
