/*
 * Opens files through the installable ViewerHook and, when the hook is empty or cannot start a
 * viewer, shows a warning that names the file, the reason and what to install, with the advice
 * chosen by the file's extension.
 */
#include "store/viewer.h"

#include "platform/dialogs.h"
#include "platform/text.h"

#include <filesystem>

namespace Declarations {

std::function<bool(const std::string& path)> ViewerHook;

namespace {

// The help file needs a viewer of its own; everything else is text.
std::string whatToInstall(const std::string& path)
{
    // The extension is compared without regard to case, so .chm and .CHM both get the help-viewer
    // advice.
    if (Text::EqualsIgnoringCase(std::filesystem::path(path).extension().string(), ".chm"))
        return "Install a viewer for CHM help files (for example the xchm package) and make it the desktop's "
               "default program for them, then try again.";
    return "Install a desktop text editor (for example the gedit, mousepad or kate package) and make it the "
           "desktop's default program for text files, then try again. Any text editor can also open the file "
           "directly.";
}

} // namespace

void ReportViewerFailure(const std::string& path, const std::string& reason)
{
    Dialogs::MsgBox("The file could not be opened in a viewer:\r\n\r\n" + path + "\r\n\r\n" + reason + "\r\n\r\n"
                        + whatToInstall(path),
                    Dialogs::Exclamation, "View File");
}

bool OpenInViewer(const std::string& path)
{
    // An empty hook is treated as a failed start, so without an installed viewer every call ends
    // in the warning box and false.
    if (ViewerHook && ViewerHook(path))
        return true;
    ReportViewerFailure(path,
                        "No viewer could be started for it. The desktop opens files with xdg-open, from the "
                        "xdg-utils package.");
    return false;
}

} // namespace Declarations
