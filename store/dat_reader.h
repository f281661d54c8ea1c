#pragma once
// Loading the DAT file named by store.DatFilePath into the configuration
// store: version check, validation report, equipment options, then every
// item group, each bad item defaulted and reported in error.log.
#include <functional>

namespace Declarations {

// Callers look at store.FileLoaded and store.LockTerminatorConflict after it.
void FileLoad();

// Ends the program after a failure the load cannot recover from (after its
// boxes). Tests replace it; the default exits at once.
extern std::function<void()> TerminateProgram;

// The short pause before the firmware version is compared. Tools that load
// many files in a row replace it; the default waits 100 ms.
extern std::function<void()> VersionCheckPause;

} // namespace Declarations
