#pragma once
// Saving the whole configuration store into the DAT file named by
// store.DatFilePath, in the fixed order of sections and keys.
#include <functional>

namespace Declarations {

// Writes every key in one pass and replaces the file atomically: keys the
// writer does not write (larger equipment, unknown keys) stay as the file
// holds them. True, and DataSaved true, only when the file was written; a
// failure is reported in boxes and leaves the file as it was.
bool FileWrite();

// Shows (true) or hides (false) the "Saving Database" wait window. Empty in
// the headless core; the window layer installs it.
extern std::function<void(bool visible)> PleaseWaitHook;

} // namespace Declarations
