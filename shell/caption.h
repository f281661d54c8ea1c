#pragma once
#include <string>

namespace Shell {

// The main window caption for the open DAT file: the product text, the
// program version and the path, or only its file name when the path is
// longer than 40 characters.
std::string fGetCaption();

// The caption while no DAT file is loaded (at start-up, and after a download
// or import that loaded nothing): the program version alone, naming no file.
std::string fNoFileCaption();

} // namespace Shell
