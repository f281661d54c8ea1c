#pragma once
// The Help command. The help file is not shipped with the program: a user
// who puts one in the program folder gets it in the desktop's viewer, any
// other user is told plainly that there is none.
#include <string>

namespace Shell {

constexpr const char* HelpFileName = "Verivi_Programmer7_7Beta.chm";

// Opens helpFile when it exists, else says the help file is not included.
void ShowHelp(const std::string& helpFile);

} // namespace Shell
