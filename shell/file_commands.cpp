/*
 * Implements the File menu over the shared store. Each command first passes the host's
 * unapplied-changes guard, then the unsaved-changes prompt, then a dialog, and then hands reading
 * or writing to the DatFileAccess callbacks. Every load goes through load(), which takes a
 * snapshot of the store and option menus and unloads the editors before the reader runs.
 * Afterwards it restores the snapshot on a refused load, ends the program on a fatal one, or shows
 * the new file. Saves write to store.DatFilePath, so SaveAs sets that path through the save dialog
 * and puts the old path back on each failure. Exit and CloseRequest share exitPrompt, which can
 * end the program itself.
 */
#include "shell/file_commands.h"

#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/text.h"
#include "shell/caption.h"
#include "store/option_menus.h"
#include "store/store.h"
#include "store/system_error.h"

#include <cstdlib>
#include <filesystem>

namespace Shell {

using Declarations::store;

namespace {

bool pathExists(const std::string& path)
{
    std::error_code ec;
    // Errors from exists go into ec instead of throwing, so an unreadable path counts as absent;
    // an empty path is false without touching the filesystem.
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), ec);
}

std::string folderOf(const std::string& path)
{
    // Only '/' separates folders here: "/data/a.dat" gives "/data", and a name with no slash gives
    // "", which fShowOpenDialog replaces with the program folder.
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

constexpr const char* SaveTitle = "Save Database";

// A typed name without an extension gets ".dat", as the classic save dialog
// gave it: both Open dialogs list only *.dat files.
std::string withDatExtension(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    // A dot counts as an extension only inside the file name: in "/my.dir/name" the dot at 3 lies
    // before nameStart 8, so the result is "/my.dir/name.dat"; ".hidden" has its dot at nameStart
    // and becomes ".hidden.dat".
    bool hasExtension = dot != std::string::npos && dot > nameStart;
    // A path ending in '/' names no file and is returned unchanged.
    if (hasExtension || nameStart == path.size())
        return path;
    return path + ".dat";
}

} // namespace

// Splits on '|', trims each piece and pairs description with pattern; a description without '('
// gets its pattern appended, and entries are joined by ";;". Example: "A|*.a|B (*.b)|*.b" gives "A
// (*.a);;B (*.b)".
std::string DialogFilter(const std::string& classic)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The piece after the last bar is pushed too, so "x|" yields "x" and ""; the pairing loop
    // drops an odd last piece.
    while (true) {
        size_t bar = classic.find('|', start);
        parts.push_back(std::string(
            Text::TrimBlanks(classic.substr(start, bar == std::string::npos ? std::string::npos : bar - start))));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::string out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string entry = parts[i];
        if (entry.find('(') == std::string::npos)
            entry += " (" + parts[i + 1] + ")";
        if (!out.empty())
            out += ";;";
        out += entry;
    }
    return out;
}

bool RefuseWithoutDatFile(const std::string& title)
{
    if (store.FileLoaded)
        return false;
    Dialogs::MsgBox("You do not have a DAT file open.\r\n\r\nOpen a DAT file or download one from the controller "
                    "first.",
                    Dialogs::OKOnly | Dialogs::Exclamation, title);
    return true;
}

FileCommands::FileCommands(ShellHost& host, RecentFiles& recent, DatFileAccess dat)
    : host_(host), recent_(recent), dat_(std::move(dat))
{
}

bool FileCommands::UnsavedChangesPrompt(const std::string& question)
{
    if (store.DataSaved)
        return true;
    int a = Dialogs::MsgBox("You have not saved your current .DAT file changes.\r\n"
                            "All changes will be lost unless you save the file.\r\n\r\n"
                                + question,
                            Dialogs::YesNoCancel | Dialogs::Exclamation, "UNSAVED CHANGES IN YOUR DAT FILE");
    if (a == Dialogs::No)
        return true;
    // Yes goes through SaveAs, which its own guards or a cancelled dialog can still refuse, so the
    // caller goes on only when the file was really written; Cancel or closing the box gives false.
    if (a == Dialogs::Yes)
        return SaveAs();
    return false;
}

std::string FileCommands::fShowOpenDialog(const std::string& filter, const std::string& title)
{
    // The dialog starts in the folder of the current DAT file, or in the program folder when no
    // path is set.
    std::string folder = folderOf(store.DatFilePath);
    if (folder.empty())
        folder = ProgramFolder::path();
    auto chosen = Dialogs::current().openFile(title, folder, DialogFilter(filter));
    // A cancelled dialog gives "", which every caller treats as no choice.
    return chosen ? std::string(Text::TrimBlanks(*chosen)) : std::string();
}

std::string FileCommands::fShowSaveDialog()
{
    auto chosen = Dialogs::current().saveFile("Save Controller Database File", "", store.DatFilePath,
                                              DialogFilter("VU40 Database Files (*.dat) | *.dat"));
    if (!chosen)
        return {};
    std::string path = std::string(Text::TrimBlanks(*chosen));
    if (!path.empty()) {
        path = withDatExtension(path);
        // The path changes before anything is written, which is why SaveAs keeps the old path and
        // restores it on every failure.
        store.DatFilePath = path;
    }
    return path;
}

void FileCommands::fUpdateFilesList(const std::string& path)
{
    recent_.update(path);
    host_.recentFilesChanged();
}

// opened=true marks a file the user picked and clears LoadedFromDownload; a reload keeps that flag
// as it was.
bool FileCommands::LoadDatFile(const std::string& path) { return load(path, true, std::nullopt); }

bool FileCommands::ReloadDatFile(const std::optional<Declarations::VersionKey>& option)
{
    return load(store.DatFilePath, false, option);
}

bool FileCommands::load(const std::string& path, bool opened, const std::optional<Declarations::VersionKey>& option)
{
    // The reader clears the store first; keep what it holds for a load that
    // does not go through.
    const Declarations::Store before = store;
    // The option menus live outside the store, so they are saved separately for the restore below.
    const Declarations::OptionMenuState menusBefore = Declarations::optionMenus;
    // The editors close before the reader runs, so none keeps data from the old file.
    host_.fUnloadForms();
    store.DatFilePath = path;
    if (opened)
        store.LoadedFromDownload = false;
    // A Fatal result ends the program; any other result is judged by store.FileLoaded, which stays
    // false when the reader refused the file.
    const bool fatal = dat_.load && dat_.load(option) == Declarations::LoadResult::Fatal;
    const bool refused = !fatal && !store.FileLoaded;
    if (refused) {
        // The reader has told the user why.
        store = before;
        Declarations::optionMenus = menusBefore;
    }
    // The menus are refreshed in every outcome, even before a fatal end, so they match whichever
    // option state is now in force.
    host_.showOptionMenus();
    if (fatal) {
        host_.endProgram(EXIT_FAILURE);
        return false;
    }
    if (refused) {
        // After the restore, the earlier file is shown again only if one had been loaded;
        // otherwise the window stays empty.
        if (store.FileLoaded)
            host_.showFileAgain();
        return false;
    }
    host_.setCaption(fGetCaption());
    host_.showLoadedFile();
    return true;
}

void FileCommands::Open()
{
    // step names the stage reached, for the error report in the catch.
    std::string step;
    try {
        // A nonzero answer means the guard refused and has already told the user.
        if (host_.fCheckUnappliedChanges() != 0)
            return;
        if (!UnsavedChangesPrompt(OpenQuestion))
            return;
        step = "get TZFILE NAME";
        std::string path =
            fShowOpenDialog("VU40 Database Files (*.dat)|*.dat|All files (*.*)|*.*", "Open Controller Database File");
        if (path.empty()) {
            Dialogs::Beep();
            return;
        }
        step = "check that file exists";
        if (!IsExistingFile(path)) {
            Dialogs::Beep();
            Dialogs::MsgBox("The file does not exist\r\n\r\n" + path, Dialogs::OKOnly | Dialogs::Exclamation,
                            "File Open Error");
            return;
        }
        step = "set up for newly opened file";
        if (!LoadDatFile(path))
            return;
        step = "call fUpdateFilesList";
        // The recent list changes only after a load that succeeded.
        fUpdateFilesList(path);
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "mnuFileOpen_Click", step, store.DatFilePath);
        // Any exception is reported with the stage and path, and FileLoaded is cleared so commands
        // needing a file refuse afterwards.
        store.FileLoaded = false;
    }
}

void FileCommands::OpenRecent(int index)
{
    if (host_.fCheckUnappliedChanges() != 0)
        return;
    if (!UnsavedChangesPrompt(OpenQuestion))
        return;
    // entry gives "" for an index outside 1..size, and the command then does nothing.
    std::string path = recent_.entry(index);
    if (path.empty())
        return;
    if (!IsExistingFile(path)) {
        Dialogs::Beep();
        Dialogs::MsgBox("The file does not exist on this computer", Dialogs::OKOnly | Dialogs::Exclamation,
                        "File Open Error");
        return;
    }
    if (LoadDatFile(path))
        fUpdateFilesList(path);
}

void FileCommands::Save()
{
    if (host_.fCheckUnappliedChanges() != 0)
        return;
    if (RefuseWithoutDatFile(SaveTitle))
        return;
    // DataSaved is set only when the writer reports success, so a failed write keeps the exit
    // prompt coming.
    if (dat_.write && dat_.write())
        store.DataSaved = true;
}

bool FileCommands::SaveAs()
{
    if (host_.fCheckUnappliedChanges() != 0)
        return false;
    if (RefuseWithoutDatFile(SaveTitle))
        return false;
    // fShowSaveDialog sets the new path at once; this copy is put back on cancel, refused
    // overwrite and failed write.
    std::string remembered = store.DatFilePath;
    std::string path = fShowSaveDialog();
    if (path.empty()) {
        Dialogs::MsgBox("A SaveAs file was not selected\r\n\r\nThe data was NOT saved",
                        Dialogs::OKOnly | Dialogs::Exclamation, "Save As Cancelled");
        store.DatFilePath = remembered;
        return false;
    }
    // Only an existing path asks before overwriting; any answer but Yes, including closing the
    // box, stops the save.
    if (pathExists(path)
        && Dialogs::MsgBox("File Already Exists! Are you sure you want to overwrite?",
                           Dialogs::YesNo | Dialogs::Exclamation, SaveTitle)
            != Dialogs::Yes) {
        store.DatFilePath = remembered;
        return false;
    }
    if (!dat_.write || !dat_.write()) {
        // The writer has told the user; the open file is still the old one.
        store.DatFilePath = remembered;
        return false;
    }
    store.DataSaved = true;
    fUpdateFilesList(store.DatFilePath);
    host_.setCaption(fGetCaption());
    return true;
}

// GoOn when already saved, or when Save As wrote the file and keepOpenAfterSave is false; No ends
// the program at once without writing exit settings; Cancel or a failed save gives Stop.
FileCommands::ExitAnswer FileCommands::exitPrompt(bool keepOpenAfterSave)
{
    if (store.DataSaved)
        return ExitAnswer::GoOn;
    int a = Dialogs::MsgBox("You have not saved your new settings. All changes will be lost unless you do. Do you "
                            "want to save the database file before exiting?",
                            Dialogs::YesNoCancel, SaveTitle);
    if (a == Dialogs::No) {
        host_.endProgram(EXIT_SUCCESS);
        return ExitAnswer::Ended;
    }
    if (a != Dialogs::Yes)
        return ExitAnswer::Stop;
    bool saved = SaveAs();
    return saved && !keepOpenAfterSave ? ExitAnswer::GoOn : ExitAnswer::Stop;
}

void FileCommands::writeExitSettings()
{
    // One write for all of them: the settings file may be large.
    IniFile::Batch ini(ProgramFolder::file("verivi.ini"));
    WriteWindowPlacement(ini, host_.placement());
    recent_.save(ini);
    ini.commit();
}

void FileCommands::Exit()
{
    if (host_.fCheckUnappliedChanges() != 0)
        return;
    if (exitPrompt(false) != ExitAnswer::GoOn)
        return;
    host_.closeSerialPort();
    // The serial port is closed before the settings are written and the program ends.
    writeExitSettings();
    host_.endProgram(EXIT_SUCCESS);
}

FileCommands::CloseAnswer FileCommands::CloseRequest()
{
    if (host_.fCheckUnappliedChanges() != 0)
        return CloseAnswer::KeepOpen;
    if (!store.DataSaved) {
        // The prompt runs but the window stays open in every case: after a Yes that saved,
        // DataSaved is true, so the next close request returns Close; after No, exitPrompt has
        // already ended the program.
        exitPrompt(true);
        return CloseAnswer::KeepOpen;
    }
    return CloseAnswer::Close;
}

} // namespace Shell
