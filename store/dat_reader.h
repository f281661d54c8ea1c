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

} // namespace Declarations
