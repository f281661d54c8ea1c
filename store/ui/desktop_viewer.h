#pragma once

namespace Declarations {
// Makes OpenInViewer use the desktop's default viewer for the file's type.
void InstallDesktopViewer();
} // namespace Declarations
