/*
 * Imports a Linux memory download. The user picks a main .mem file, which is decoded into a
 * cleared store under a new timestamped DAT path. The user is then asked about the RTC and ZE7
 * boards and may pick and decode an image for each. Board failures only warn, while a failed main
 * decode or a failed FinishDownload shows the nothing-loaded state. A step string follows the
 * stages, so an exception is reported with the stage it reached.
 */
#include "shell/download_commands.h"

#include "link/import_memory.h"
#include "link/link_busy.h"
#include "link/load_eram.h"
#include "link/transfers.h"
#include "platform/dialogs.h"
#include "shell/caption.h"
#include "store/store.h"
#include "store/system_error.h"

namespace Shell {

using namespace Link;
using namespace Internal;
using Declarations::store;

namespace {

const char* const ImageFilter = "Linux Memory Download (*.mem)|*.mem|All files (*.*)|*.*";

// The per-board texts that let one ImportBoard serve both the RTC and the AP image.
struct BoardImport {
    const char* dialogTitle;
    const char* name; // "RTC" / "AP"
    const char* notDecoded;
};

// Chooses, converts and decodes one board image; every failure only warns.
void ImportBoard(DownloadWindow& window, const BoardImport& b, std::string& converted,
                 int (*decode)(const std::string&, Progress&))
{
    std::string chosen = window.files.fShowOpenDialog(ImageFilter, b.dialogTitle);
    const std::string without = std::string("The program will proceed without the ") + b.name + " Option data";
    if (chosen.empty()) {
        Warn(std::string("The Linux ") + b.name + " mem file was not selected\r\n\r\n" + without);
        return;
    }
    // converted is assigned even when empty, so RTCMemfile or APMemfile hold the result of the
    // last attempt.
    converted = convert_Linux(chosen);
    if (converted.empty()) {
        Warn(std::string("The Linux ") + b.name + " mem file was not found\r\n\r\n" + without);
        return;
    }
    // A board that fails to decode only warns; its Has flag stays set.
    if (decode(converted, window.decode()) != LoadEram::Decoded)
        Warn(b.notDecoded);
}

void RunImport(DownloadWindow& window, std::string& step)
{
    if (window.host.fCheckUnappliedChanges() != 0)
        return;
    if (!window.files.UnsavedChangesPrompt(FileCommands::OpenQuestion))
        return;
    step = "get Linux mem filename";
    std::string chosen = window.files.fShowOpenDialog(ImageFilter, "Open Linux VU40 memory download file");
    step = "convert Linux mem file";
    if (chosen.empty()) {
        Dialogs::Beep();
        return;
    }
    // Memfile is the global path that LoadEram reads below.
    Memfile = chosen;

    step = "Process mem file";
    // The store is cleared next, so the old path is kept for ShowNothingLoaded should the import
    // fail.
    const std::string previousPath = store.DatFilePath;
    window.host.fUnloadForms();
    Declarations::ClearData();
    const std::string stamp = DownloadTimeStamp();
    // One stamp serves both the DAT path and FinishDownload, so they agree.
    store.DatFilePath = DownloadDatPath(stamp);
    if (LoadEram::LoadEram(Memfile, window.decode()) != LoadEram::Decoded) {
        Dialogs::MsgBox(EramDecodeErrorText, Dialogs::OKOnly | Dialogs::Exclamation, "ERAM Decode Error");
        ShowNothingLoaded(window, previousPath);
        return;
    }
    // Marks the data as downloaded; opening a file later clears it.
    store.LoadedFromDownload = true;

    step = "RTC file processing";
    // DefaultButton2 makes No the default answer for the board question.
    if (Dialogs::MsgBox("Do you have the RTC (Real Time Clock) Option installed?",
                        Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2, "Download from RTC")
        == Dialogs::Yes) {
        store.HasRTC = true;
        ImportBoard(window,
                    {"Open Linux VU40 RTC memory download file", "RTC",
                     "An error occurred while decoding the RTC data\r\n\r\nThe program will proceed without the RTC "
                     "data"},
                    RTCMemfile, LoadEram::LoadRTCEram);
    } else {
        store.HasRTC = false;
    }

    step = "AP file processing";
    if (Dialogs::MsgBox("Do you have the ZE7 (Autopatch) Option installed?",
                        Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2, "Download from ZE7")
        == Dialogs::Yes) {
        store.HasZE7 = true;
        ImportBoard(window,
                    {"Open Linux VU40 AP memory download file", "AP",
                     "An error occurred while decoding the AP data\r\n\r\nThe program will proceed without the AP "
                     "data"},
                    APMemfile, LoadEram::LoadAPEram);
    } else {
        store.HasZE7 = false;
    }

    if (!FinishDownload(window, stamp))
        ShowNothingLoaded(window, previousPath);
}

} // namespace

void mnuImportLinux_Click(DownloadWindow& window)
{
    // Clearing the configuration under a running link operation would
    // corrupt what it sends or receives.
    if (RefuseWhileBusy())
        return;
    std::string step;
    try {
        RunImport(window, step);
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "mnuImportLinux_Click", step, "Error during VU40 download");
        // After an exception the window shows no file: flag cleared, no-file caption, and
        // showNoFile when one is set.
        store.FileLoaded = false;
        window.host.setCaption(fNoFileCaption());
        if (window.showNoFile)
            window.showNoFile();
    }
}

} // namespace Shell
