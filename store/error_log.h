#pragma once
// The validation report error.log that every DAT load rewrites.
#include <string>

namespace Declarations {

enum ErrorLogKind : int { Warning = 0, Error = 1 };

// Starts a new report at store.ErrorLogPath (the earlier one is lost).
// Raises error 75 when it cannot be created.
void OpenErrorLog();
// Puts what has been written so far in the file; error 75 when the file
// does not take it. Entries are held and written in large pieces.
void FlushErrorLog();
// Puts what it can in the file and closes it; raises nothing, so that a
// failed load's handler can close the report too.
void CloseErrorLog();
bool ErrorLogOpen();

// The three header lines.
void WriteErrorLogHeader();
// One entry: empty line, 42 asterisks, "WARNING ONLY" for a warning, message.
void WriteErrorLog(const std::string& message, int kind);

} // namespace Declarations
