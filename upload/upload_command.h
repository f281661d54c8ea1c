#pragma once
// The "Upload to VU40" command: before the upload dialog opens it makes sure
// a DAT file is loaded and no editor holds unapplied edits, compares the
// file's firmware version with the program's, and in serial mode asks the
// controller whether external EEPROM is fitted, reads its firmware and RTC
// board versions and refuses a firmware that is too old.
#include "link/download.h"

#include <functional>
#include <string>

namespace Upload {

// What the command needs of the main window.
struct UploadHost {
    // The unapplied-changes guard: non-zero refuses (the user was told).
    std::function<int()> checkUnappliedChanges;
    // Closes every editor window (and empties the configuration).
    std::function<void()> unloadForms;
    // After the file was loaded again: the option menus shown, the tab strip on.
    std::function<void()> reloaded;
    // Shows the upload dialog modally, for the RTC board's firmware read by
    // the command ("5.1": the RTC-board items use the RTC-board wait), and
    // unloads it when it is hidden; true when the controller reported a clock
    // of its own.
    std::function<bool(const std::string& rtcVersion)> showDialog;
    // The controller has a clock: the Scheduler editor's correction factor
    // becomes "0", as an unapplied edit.
    std::function<void()> controllerHasClock;
};

// The probe code: port digit 1 and a nine-digit code.
constexpr const char* ProbeCode = Link::ProbeCode;

// EndProgram: reading the file again failed beyond repair (the user has
// been told); the caller ends the program.
enum class CommandEnd { Done, EndProgram };

CommandEnd mnuVU40Upload_Click(UploadHost& host);

} // namespace Upload
