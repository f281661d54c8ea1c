#pragma once
// Writing the [Unlock] keys that record a change of the access codes: a send
// the controller took, a code kept for the next upload, or one recorded as
// already held. The controller and the DAT file must never silently disagree
// about the codes, so a write that fails is told in a box naming the file and
// the reason, and DataSaved becomes false: the user is asked to save at exit.
#include "store/store.h"

#include <string>
#include <utility>
#include <vector>

namespace Declarations {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Writes the keys to section [Unlock] of the open DAT file in one write.
// False, with the system's reason in why, when the file cannot be written.
// With no file open there is nothing to write and nothing fails.
bool WriteCodeKeys(const Store& store, const KeyValues& keys, std::string& why);

// The box for a failed write; DataSaved false.
void ReportCodesNotWritten(Store& store, const std::string& why);

// Both: true when the keys were written, else reported.
bool WriteCodeKeysOrReport(Store& store, const KeyValues& keys);

} // namespace Declarations
