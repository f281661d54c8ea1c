#include "store/viewer.h"

#include "platform/dialogs.h"

namespace Declarations {

std::function<bool(const std::string& path)> ViewerHook;

bool OpenInViewer(const std::string& path)
{
    if (ViewerHook && ViewerHook(path))
        return true;
    Dialogs::MsgBox("The file could not be opened in a text viewer:\r\n\r\n" + path, Dialogs::Exclamation, "View File");
    return false;
}

} // namespace Declarations
