#include "link/import_memory.h"

#include "link/link_busy.h"
#include "link/load_eram.h"
#include "link/transfers.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "store/store.h"
#include "store/system_error.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace Link {

using Declarations::store;
using namespace Internal;

namespace {

const char* const ImageFilter = "Linux Memory Download (*.mem)|*.mem|All files (*.*)|*.*";

struct BoardImport {
    const char* dialogTitle;
    const char* name;      // "RTC" / "AP"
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
    converted = convert_Linux(chosen);
    if (converted.empty()) {
        Warn(std::string("The Linux ") + b.name + " mem file was not found\r\n\r\n" + without);
        return;
    }
    if (decode(converted, window.decode()) != LoadEram::Decoded)
        Warn(b.notDecoded);
}

void RunImport(DownloadWindow& window, std::string& step)
{
    if (window.host.fCheckUnappliedChanges() != 0)
        return;
    if (!window.files.UnsavedChangesPrompt(Shell::FileCommands::OpenQuestion))
        return;
    step = "get Linux mem filename";
    std::string chosen = window.files.fShowOpenDialog(ImageFilter, "Open Linux VU40 memory download file");
    step = "convert Linux mem file";
    if (chosen.empty()) {
        Dialogs::Beep();
        return;
    }
    Memfile = chosen;

    step = "Process mem file";
    const std::string previousPath = store.DatFilePath;
    window.host.fUnloadForms();
    Declarations::ClearData();
    const std::string stamp = DownloadTimeStamp();
    store.DatFilePath = DownloadDatPath(stamp);
    if (LoadEram::LoadEram(Memfile, window.decode()) != LoadEram::Decoded) {
        Dialogs::MsgBox(EramDecodeErrorText, Dialogs::OKOnly | Dialogs::Exclamation, "ERAM Decode Error");
        ShowNothingLoaded(window, previousPath);
        return;
    }
    store.LoadedFromDownload = true;

    step = "RTC file processing";
    if (Dialogs::MsgBox("Do you have the RTC (Real Time Clock) Option installed?",
                        Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2, "Download from RTC") ==
        Dialogs::Yes) {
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
                        Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2, "Download from ZE7") ==
        Dialogs::Yes) {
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

std::string convert_Linux(const std::string& path)
{
    const std::string copy = path + ".win";
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            Errors::raise(Errors::FileNotFound, path);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            Errors::raise(Errors::PathFileAccessError, path);
        if (bytes.empty())
            Errors::raise(Errors::InputPastEndOfFile, path + " is empty");
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        if (!out)
            Errors::raise(Errors::PathFileAccessError, copy);
        std::istringstream text(bytes);
        LoadEram::LineReader lines(text);
        std::string line;
        while (lines.next(line))
            out << line << "\r\n";
        out.flush();
        if (!out)
            Errors::raise(Errors::PathFileAccessError, copy);
        return copy;
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "convert_Linux", "",
                                      "Error while converting file " + path + " from Linux to Windows");
        return {};
    }
}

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
        store.FileLoaded = false;
        if (window.showNoFile)
            window.showNoFile();
    }
}

} // namespace Link
