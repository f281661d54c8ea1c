#pragma once
// Opening a text file (error.log, the help file) in the desktop's viewer.
// The path is passed as it is, never through a shell.
#include <functional>
#include <string>

namespace Declarations {

// True when the viewer started. Empty in the headless core: the window layer
// installs the desktop's viewer, tests their own.
extern std::function<bool(const std::string& path)> ViewerHook;

// Opens path through ViewerHook; a viewer that cannot start gives a warning box.
bool OpenInViewer(const std::string& path);

// The warning box for a file no viewer showed: it names the file, the reason
// and what to install. For an opener that started and failed afterwards.
void ReportViewerFailure(const std::string& path, const std::string& reason);

} // namespace Declarations
