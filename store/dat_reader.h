#pragma once
// Loading the DAT file named by store.DatFilePath into the configuration
// store: version check, validation report, equipment options, then every
// item group, each bad item defaulted and reported in error.log.
#include <functional>
#include <optional>
#include <string>

namespace Declarations {

// How a load ended. Fatal: a failure the load cannot recover from; its boxes
// have told the user that the program ends, and the caller ends it.
enum class LoadResult { Loaded, Refused, Fatal };

// A key of section Version and the value a load takes in place of the file's.
struct VersionKey {
    std::string key;
    std::string value;
};

// Callers look at store.FileLoaded and store.LockTerminatorConflict after it.
// A file that cannot be read, or that holds a NUL byte, is Refused with a box
// naming it, before anything else: FileLoaded false, the rest of the store
// and the file as they were.
// An option (an option menu's choice) is read as if the file held it, and
// reaches the file with the keys the load writes: only a load that succeeded
// writes it.
LoadResult FileLoad(const std::optional<VersionKey>& option = std::nullopt);

// The short pause before the firmware version is compared. Tools that load
// many files in a row replace it; the default waits 100 ms.
extern std::function<void()> VersionCheckPause;

} // namespace Declarations
