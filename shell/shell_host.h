#pragma once
// What the file and option commands need from the main window. The window
// implements it; tests drive the commands through a small double.
#include "shell/start_settings.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"

#include <functional>
#include <string>

namespace Shell {

class ShellHost {
public:
    virtual ~ShellHost() = default;
    // The unapplied-changes guard: 0 go on, 8 refused (the user was told).
    virtual int fCheckUnappliedChanges() = 0;
    // Closes every editor window and clears the configuration.
    virtual void fUnloadForms() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // After a load that succeeded: tab strip on with its first tab, the
    // unlock codes when the lock code equals the terminator, Timers in front.
    virtual void showLoadedFile() = 0;
    // After a refused load has put the earlier file back: its editor in
    // front again, on the tab that was chosen.
    virtual void showFileAgain() = 0;
    virtual void recentFilesChanged() = 0;
    // The option menus show Declarations::optionMenus (after every load).
    virtual void showOptionMenus() = 0;
    virtual WindowPlacement placement() const = 0;
    virtual void closeSerialPort() = 0;
    // Ends the program at once; EXIT_FAILURE after a load that could not go on.
    virtual void endProgram(int exitCode) = 0;
};

// The DAT reader and writer, through which the commands load and save.
struct DatFileAccess {
    // Reads store.DatFilePath into the store; an option is taken in place of
    // the file's value and written only with a load that succeeded.
    std::function<Declarations::LoadResult(const std::optional<Declarations::VersionKey>& option)> load;
    std::function<bool()> write; // writes the store to store.DatFilePath; false on failure
};

// The program's own DAT reader and writer; saves tell saveNotice when given.
DatFileAccess StoreDatFile(Declarations::SaveNotice* saveNotice = nullptr);

} // namespace Shell
