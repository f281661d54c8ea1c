#pragma once
// The download and import commands. Download probes the controller, reads
// its main memory and, when fitted, its two option boards and its firmware
// version, decodes them into a new DAT file and loads it as an Open would.
// Import builds the same file from memory-image files chosen by the user.
#include "link/download.h"
#include "link/progress.h"
#include "shell/file_commands.h"
#include "shell/shell_host.h"
#include "store/dat_writer.h"

#include <functional>
#include <string>

namespace Shell {

// What the two commands need of the main window.
struct DownloadWindow {
    ShellHost& host;
    FileCommands& files;
    // Nothing is loaded any more: the tab strip goes off.
    std::function<void()> showNoFile;
    // Where the transfers and the decoders show their progress; none when null.
    Link::Progress* transferProgress = nullptr;
    Link::Progress* decodeProgress = nullptr;
    // Told while the downloaded data is saved; none when null.
    Declarations::SaveNotice* saveNotice = nullptr;

    Link::Progress& transfer() const { return transferProgress ? *transferProgress : Link::NoProgress(); }
    Link::Progress& decode() const { return decodeProgress ? *decodeProgress : Link::NoProgress(); }
};

// Download from VU40 (menu item and toolbar button).
void mnuVU40Download_Click(DownloadWindow& window);
// Import a Linux Download File (menu item).
void mnuImportLinux_Click(DownloadWindow& window);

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

} // namespace Shell
