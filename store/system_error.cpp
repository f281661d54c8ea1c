/*
 * Builds and shows the system error box. The text gives the error number and description, a
 * location of module, procedure and optional detail, then the extra text and a request to keep the
 * information. The overload without an error takes Errors::current(), so it is meant for use
 * inside a catch.
 */
#include "store/system_error.h"

#include "platform/dialogs.h"

namespace Declarations {

std::string SystemErrorText(const Errors::Info& error, const std::string& module, const std::string& procedure,
                            const std::string& detail, const std::string& extra)
{
    std::string location = module + ": " + procedure;
    // An empty detail leaves the location as "module: procedure" with no trailing separator.
    if (!detail.empty())
        location += ": " + detail;
    return "Error Number = " + std::to_string(error.number) + "\r\n" + "Error = " + error.description + "\r\n"
        + "Location = " + location + "\r\n" + "\r\n" + extra + "\r\n" + "\r\n"
        + "Please save this information for support assistance";
}

void ShowSystemError(const Errors::Info& error, const std::string& module, const std::string& procedure,
                     const std::string& detail, const std::string& extra)
{
    Dialogs::MsgBox(SystemErrorText(error, module, procedure, detail, extra), Dialogs::Critical | Dialogs::OKOnly,
                    SystemErrorTitle);
}

void ShowSystemError(const std::string& module, const std::string& procedure, const std::string& detail,
                     const std::string& extra)
{
    ShowSystemError(Errors::current(), module, procedure, detail, extra);
}

} // namespace Declarations
