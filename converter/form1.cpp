/*
 * Runs the converter one file at a time. Each pass asks for a DAT file and confirms the copy's
 * name, then reads the file's Version/Converted marker and turns away files already converted.
 * convertCopy copies the file, points currentFile_ at the copy, then reads, renumbers and writes
 * its macro lists while the wait window is shown. Every failure is reported in a box and ends the
 * run.
 */
#include "converter/form1.h"

#include "platform/dialogs.h"
#include "store/settings_file.h"

#include <filesystem>

namespace {
const char* const failureTitle = "Conversion Failed";

// Shows the window on construction and closes it when the scope ends, whichever way it ends;
// copying is deleted, so it is closed once.
class WaitShown {
public:
    explicit WaitShown(WaitWindow& w) : w_(w) { w_.show(); }
    ~WaitShown() { w_.close(); }
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    WaitWindow& w_;
};
} // namespace

void Form1::Form_Load()
{
    for (;;) {
        std::optional<std::string> chosen =
            Dialogs::current().openFile("Open Verivi Data File", "", "Verivi Data File (*.dat)");
        if (!chosen || chosen->empty())
            return;
        currentFile_ = *chosen;
        // CopyName drops the last four characters and appends "_converted.dat", so "repeater.dat"
        // becomes "repeater_converted.dat".
        copyName_ = tarnex::CopyName(currentFile_);

        if (Dialogs::MsgBox("Your orginal dat file will be untouched but a copy will be made, named " + copyName_ + "."
                                + " Do you wish to continue?",
                            Dialogs::YesNo)
            != Dialogs::Yes)
            return;

        // A stored "7.66" reads as 7.66 and loses its point to give "766"; IsAlreadyConverted
        // accepts 766 and above, so that file is turned away.
        marker_ = tarnex::ConversionMarker(Declarations::ReadSetting("Version", "Converted", currentFile_));
        if (tarnex::IsAlreadyConverted(marker_)) {
            if (Dialogs::MsgBox("This dat file has already been converted for use with Version 7.66. "
                                "Please choose another file",
                                Dialogs::RetryCancel)
                == Dialogs::Retry)
                continue;
            return;
        }

        if (!convertCopy())
            return;

        if (Dialogs::MsgBox("Would you like to convert another .dat file?", Dialogs::YesNo, "Conversion Complete!")
            != Dialogs::Yes)
            return;
    }
}

bool Form1::convertCopy()
{
    std::string why;
    if (!tarnex::MakeCopy(currentFile_, copyName_, &why)) {
        Dialogs::MsgBox("The copy " + copyName_ + " could not be made (" + why
                            + "). Nothing was converted; your original dat file is untouched.",
                        Dialogs::OKOnly | Dialogs::Critical, failureTitle);
        return false;
    }
    // From here on currentFile_ names the copy, so the read and write below touch only the copy,
    // never the chosen file.
    currentFile_ = copyName_;

    bool written = false;
    {
        // The window stays up through the read, the conversion and the write, and is closed before
        // any result box below.
        WaitShown shown(wait_);
        lists_ = tarnex::ReadDatLists(currentFile_);
        tarnex::ConvertLists(lists_);
        written = tarnex::WriteDatLists(
            currentFile_, lists_, [this] { wait_.letEventsRun(); }, &why);
    }
    if (written)
        return true;

    // The copy is as it was before the write: unconverted, and of no use.
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing and lets the box tell the user
    // whether the copy is gone.
    std::filesystem::remove(copyName_, ec);
    std::string fate = ec ? "could not be removed: do not use it." : "has been removed.";
    Dialogs::MsgBox("The copy " + copyName_ + " could not be written (" + why
                        + "), so nothing was converted. "
                          "The unconverted copy "
                        + fate + " Your original dat file is untouched.",
                    Dialogs::OKOnly | Dialogs::Critical, failureTitle);
    return false;
}
