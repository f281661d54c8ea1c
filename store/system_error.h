#pragma once
// The system error report: the box every error handler shows.
#include "platform/errors.h"

#include <string>

namespace Declarations {

// The box's text for an error at module: procedure (: detail).
std::string SystemErrorText(const Errors::Info& error, const std::string& module, const std::string& procedure,
                            const std::string& detail, const std::string& extra);
// Shows the report for the exception being handled (call inside a catch).
void ShowSystemError(const std::string& module, const std::string& procedure, const std::string& detail,
                     const std::string& extra);
// Shows the report for a given error.
void ShowSystemError(const Errors::Info& error, const std::string& module, const std::string& procedure,
                     const std::string& detail, const std::string& extra);

constexpr const char* SystemErrorTitle = "***** Verivi SYSTEM ERROR *****";

} // namespace Declarations
