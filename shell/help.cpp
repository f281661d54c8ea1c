/*
 * Shows the help file in the desktop viewer when it is a regular file, else an information box
 * saying none is included.
 */
#include "shell/help.h"

#include "platform/dialogs.h"
#include "store/viewer.h"

#include <filesystem>

namespace Shell {

void ShowHelp(const std::string& helpFile)
{
    std::error_code ec;
    // A folder or an unreadable path counts as missing; ec keeps the check from throwing.
    if (std::filesystem::is_regular_file(std::filesystem::path(helpFile), ec)) {
        Declarations::OpenInViewer(helpFile);
        return;
    }
    Dialogs::MsgBox("The help file is not included with Verivi.\r\n\r\n"
                    "README.md, which comes with the program's source, describes the set-up and how to "
                    "connect the controller.",
                    Dialogs::OKOnly | Dialogs::Information, "Help");
}

} // namespace Shell
