/*
 * Runs the download command. After its checks and confirmations, it clears the loaded data and
 * points the memory files and the DAT path at fresh names. It then reads and decodes main memory,
 * asks about each option board and reads it when fitted, reads the firmware version, and writes
 * and reloads the new DAT file. Every failure before a file is loaded goes through
 * ShowNothingLoaded, which restores the previous path. The link stays claimed from the command's
 * start until just before the file is written.
 */
#include "shell/download_commands.h"

#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/load_eram.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "link/transfers.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/program_folder.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "shell/caption.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/settings_file.h"
#include "store/store.h"
#include "store/system_error.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace Shell {

using namespace Link;
using Declarations::store;

namespace Internal {

const char* const EramDecodeErrorText = "An error occurred while decoding the download\r\n\r\n"
                                        "The data is not complete and is not useable\r\n\r\n"
                                        "Please try the download again";

// Option board failures only warn, and the download goes on without that board.
void Warn(const std::string& text) { Dialogs::MsgBox(text, Dialogs::OKOnly | Dialogs::Exclamation, "Download error"); }

void ShowNothingLoaded(DownloadWindow& window, const std::string& previousPath)
{
    // The configuration is cleared or half decoded: nothing of it may look
    // loaded, and the path goes back to the last file that really exists.
    store.FileLoaded = false;
    // previousPath is the path held before RunDownload replaced it with the new stamped name.
    store.DatFilePath = previousPath;
    window.host.setCaption(fNoFileCaption());
    // showNoFile may be empty, hence the test.
    if (window.showNoFile)
        window.showNoFile();
}

bool FinishDownload(DownloadWindow& window, const std::string& stamp)
{
    if (!Declarations::FileWrite(window.saveNotice))
        return false; // the writer has told the user; no file was made
    Dialogs::MsgBox("Your data has been downloaded and saved to file: \r\n" + store.DatFilePath + "\r\n\r\nwhere "
                        + stamp
                        + " is the date/time of the download in year month day hour minute (yyyymmdd_hhmm) format"
                          "\r\n\r\nThe data will now be loaded into Verivi",
                    Dialogs::OKOnly | Dialogs::Information, "Download from VU40");
    const Declarations::LoadResult loaded = Declarations::FileLoad();
    // The option menus come back before the load result is checked, so they return even after a
    // failed load.
    window.host.showOptionMenus();
    // A fatal load ends the program with a failure status.
    if (loaded == Declarations::LoadResult::Fatal) {
        window.host.endProgram(EXIT_FAILURE);
        return false;
    }
    // A non-fatal failure leaves FileLoaded false, and the caller then shows nothing loaded.
    if (!store.FileLoaded)
        return false;
    window.files.fUpdateFilesList(store.DatFilePath);
    window.host.setCaption(fGetCaption());
    window.host.showLoadedFile();
    return true;
}

} // namespace Internal

namespace {

using namespace Internal;

// Asks about one option board; true when it is fitted.
bool BoardFitted(const char* question, const char* title)
{
    // DefaultButton2 makes No the default, so Enter answers that the board is absent.
    return Dialogs::MsgBox(question, Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2, title)
        == Dialogs::Yes;
}

// busy holds the link from the command's start; it is let go before the new
// file is shown, which may open the unlock codes dialog that sends itself.
void RunDownload(DownloadWindow& window, std::optional<Operation>& busy)
{
    // Any nonzero answer stops the command before anything is cleared.
    if (window.host.fCheckUnappliedChanges() != 0)
        return;
    if (!window.files.UnsavedChangesPrompt(
            "Do you want to save the current .DAT file before downloading from the controller?"))
        return;
    // ComPort 0 is radio (DTMF) mode, where a download is refused.
    if (Declarations::ComPort == 0) {
        Dialogs::MsgBox("You may not download from the VU40 by radio (DTMF Mode)\r\n"
                        "Please connect directly by cable (Serial Port Mode) and try again",
                        Dialogs::OKOnly | Dialogs::Exclamation, "Unable to download in DTMF Mode");
        return;
    }
    if (Dialogs::MsgBox("Downloading will cause other operations of the VU40 to stop until the download is complete. "
                        "Are you sure you want to do this?",
                        Dialogs::YesNo | Dialogs::Question, "Confirm Download")
        != Dialogs::Yes)
        return;
    // The probe comes before any data is cleared, so a failed probe leaves the loaded file as it
    // was.
    if (!Link::ProbeEEPROM())
        return;

    // Saved before DatFilePath is overwritten below, so every failure path can put it back.
    const std::string previousPath = store.DatFilePath;
    try {
        // From here the old configuration is gone. Every exit ends either in a loaded new file or
        // in ShowNothingLoaded.
        window.host.fUnloadForms();
        Declarations::ClearData();
        // A cancel left from an earlier transfer must not end this one at once.
        window.transfer().clearCancel();
        // The link's shared memory file names are reset to the download files in the program
        // folder.
        Memfile = ProgramFolder::file("download.mem");
        APMemfile = ProgramFolder::file("apdownload.mem");
        RTCMemfile = ProgramFolder::file("rtcdownload.mem");
        // One stamp names the DAT file and is quoted to the user by FinishDownload.
        const std::string stamp = DownloadTimeStamp();
        store.DatFilePath = DownloadDatPath(stamp);

        // Only a failed main memory read ends the download; failed option board reads below only
        // warn.
        if (const int result = VU40Download(window.transfer()); result != TransferDone) {
            // A cancel has been told by the transfer; the cables are not to blame.
            if (result != TransferCancelled)
                Dialogs::MsgBox("An error occurred during the download\r\n\r\n"
                                "The download is not complete and is not useable\r\n\r\n"
                                "Please check your cables and connection to the controller and try again",
                                Dialogs::OKOnly | Dialogs::Exclamation, "Download Error");
            ShowNothingLoaded(window, previousPath);
            return;
        }
        // The setting is written before the decode, so it names the file even when decoding fails.
        Declarations::WriteSetting("Main", "MemFile", Memfile, ProgramFolder::file("verivi.ini"));
        if (LoadEram::LoadEram(Memfile, window.decode()) != LoadEram::Decoded) {
            Dialogs::MsgBox(EramDecodeErrorText, Dialogs::OKOnly | Dialogs::Exclamation, "ERAM Decode Error");
            ShowNothingLoaded(window, previousPath);
            return;
        }
        // Set only once main memory has decoded.
        store.LoadedFromDownload = true;

        if (BoardFitted("Download Complete! Do you have the RTC (Real Time Clock) Option installed?",
                        "Download from RTC")) {
            // HasRTC follows the user's answer, not whether the board's read or decode succeeded;
            // HasZE7 below does the same.
            store.HasRTC = true;
            if (RTCDownload(window.transfer()) != TransferDone)
                Warn("The RTC Option data could NOT be downloaded\r\n\r\n"
                     "The program will proceed without the RTC Option data");
            else if (LoadEram::LoadRTCEram(RTCMemfile, window.decode()) != LoadEram::Decoded)
                Warn("An error occurred while decoding the RTC data\r\n\r\n"
                     "The program will proceed without the RTC data");
        } else {
            store.HasRTC = false;
        }

        if (BoardFitted("Download Complete! Do you have the ZE7 (Autopatch) Option installed?", "Download from ZE7")) {
            store.HasZE7 = true;
            // A one-second pause comes before the autopatch read, whether or not the RTC was read.
            Waits::Sleep(1000);
            if (APDownload(window.transfer()) != TransferDone)
                Warn("The Autopatch Option data could NOT be downloaded\r\n\r\n"
                     "The program will proceed without the Autopatch Option data");
            else if (LoadEram::LoadAPEram(APMemfile, window.decode()) != LoadEram::Decoded)
                Warn("An error occurred while decoding the autopatch data\r\n\r\n"
                     "The program will proceed without the Autopatch Option data");
        } else {
            store.HasZE7 = false;
        }

        // The firmware version is read last, while the link is still held.
        VersionDownload();
        busy.reset();
        if (!FinishDownload(window, stamp))
            ShowNothingLoaded(window, previousPath);
    } catch (...) {
        // Any exception from the steps above ends in the same no-file state as a failed transfer.
        Declarations::ShowSystemError("VeriviMain", "mnuVU40Download_Click", "", "Error during VU40 download");
        ShowNothingLoaded(window, previousPath);
    }
}

} // namespace

void mnuVU40Download_Click(DownloadWindow& window)
{
    // A second command while one holds the link is refused before anything is asked.
    if (RefuseWhileBusy())
        return;
    // Built in place. RunDownload may end it early; otherwise it ends when this function returns.
    std::optional<Operation> busy(std::in_place);
    try {
        RunDownload(window, busy);
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "mnuVU40Download_Click", "", "Error during VU40 download");
    }
}

} // namespace Shell
