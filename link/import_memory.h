#pragma once
// Memory-image files saved by a download made elsewhere, made ready for the
// decoders; the import command (shell/download_commands.h) chooses them.
#include <string>

namespace Link {

// Copies a board image with CR LF line ends beside it (path + ".win"),
// keeping every line whatever its line ends. Returns the copy's path, or ""
// (the user has been told) when the file cannot be read, is empty or is not
// text, or the copy cannot be written.
std::string convert_Linux(const std::string& path);

} // namespace Link
