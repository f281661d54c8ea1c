#pragma once
// The download command: probes the controller, reads its main memory and,
// when fitted, its two option boards and its firmware version, decodes them
// into a new DAT file and loads it as an Open would. The import command
// (import_memory.h) builds the same file from memory-image files.
#include "link/progress.h"
#include "shell/file_commands.h"
#include "shell/shell_host.h"

#include <functional>
#include <string>

namespace Link {

// What the two commands need of the main window.
struct DownloadWindow {
    Shell::ShellHost& host;
    Shell::FileCommands& files;
    // Nothing is loaded any more: the tab strip goes off.
    std::function<void()> showNoFile;
    // Where the transfers and the decoders show their progress; none when null.
    Progress* transferProgress = nullptr;
    Progress* decodeProgress = nullptr;

    Progress& transfer() const { return transferProgress ? *transferProgress : NoProgress(); }
    Progress& decode() const { return decodeProgress ? *decodeProgress : NoProgress(); }
};

// Download from VU40 (menu item and toolbar button).
void mnuVU40Download_Click(DownloadWindow& window);

// The code that asks the controller whether external EEPROM is fitted.
constexpr const char* ProbeCode = "1582046937";

// "yyyymmdd_hhnn" of the current local time.
std::string DownloadTimeStamp();
// The program folder's "Dwnld_<stamp>.dat".
std::string DownloadDatPath(const std::string& stamp);

namespace Internal {
// Shared by download and import.
// The final steps: write the DAT file, tell the user, reload it and show it.
// False when nothing was loaded (the user has been told).
bool FinishDownload(DownloadWindow& window, const std::string& stamp);
// The state after a download that did not end in a loaded file.
void ShowNothingLoaded(DownloadWindow& window, const std::string& previousPath);
void Warn(const std::string& text);
extern const char* const EramDecodeErrorText;
} // namespace Internal

} // namespace Link
