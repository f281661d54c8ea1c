#pragma once
// Import of memory-image files saved by a download made elsewhere: the same
// road as a download, with the files chosen by the user instead of read out
// of the controller.
#include "link/download.h"

#include <string>

namespace Link {

// Import a Linux Download File (menu item).
void mnuImportLinux_Click(DownloadWindow& window);

// Copies a board image with CR LF line ends beside it (path + ".win"),
// keeping every line whatever its line ends. Returns the copy's path, or ""
// (the user has been told) when the file cannot be read, is empty or is not
// text, or the copy cannot be written.
std::string convert_Linux(const std::string& path);

} // namespace Link
