#pragma once
// Loading the DAT file named by store.DatFilePath into the configuration
// store: version check, validation report, equipment options, then every
// item group, each bad item defaulted and reported in error.log.
#include <functional>

namespace Declarations {

// How a load ended. Fatal: a failure the load cannot recover from; its boxes
// have told the user that the program ends, and the caller ends it.
enum class LoadResult { Loaded, Refused, Fatal };

// Callers look at store.FileLoaded and store.LockTerminatorConflict after it.
LoadResult FileLoad();

// The short pause before the firmware version is compared. Tools that load
// many files in a row replace it; the default waits 100 ms.
extern std::function<void()> VersionCheckPause;

} // namespace Declarations
