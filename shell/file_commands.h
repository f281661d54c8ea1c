#pragma once
// The File menu: Open, a recent file, Save, Save As, Exit and the window's
// close request, with their prompts.
#include "shell/recent_files.h"
#include "shell/shell_host.h"

#include <string>

namespace Shell {

// The classic "description|pattern|..." filter as the file dialogs take it.
std::string DialogFilter(const std::string& classic);

// Refuses a command that needs an open DAT file while none is loaded.
// True when refused (the user was told).
bool RefuseWithoutDatFile(const std::string& title);

class FileCommands {
public:
    FileCommands(ShellHost& host, RecentFiles& recent, DatFileAccess dat);

    void Open();
    void OpenRecent(int index);
    void Save();
    // True when the file was written.
    bool SaveAs();
    void Exit();

    enum class CloseAnswer { KeepOpen, Close };
    // The user asks to close the window. Close: the window may close, and
    // its closing runs Exit.
    CloseAnswer CloseRequest();

    // Asks to save unsaved changes before question's command replaces the
    // data; true to go on. Yes goes on only when Save As wrote the file.
    bool UnsavedChangesPrompt(const std::string& question);

    std::string fShowOpenDialog(const std::string& filter, const std::string& title);
    // On OK also sets store.DatFilePath to the chosen path; a name typed
    // without an extension gets ".dat".
    std::string fShowSaveDialog();

    // Puts path at the top of the recent-files list and shows it.
    void fUpdateFilesList(const std::string& path);

    // Unloads the editors, loads path as a file the user opened and, when
    // the load succeeded, shows it and returns true. A refused or failed
    // load puts the earlier file back: its data, path, option menus and
    // window as they were.
    bool LoadDatFile(const std::string& path);
    // The same for store.DatFilePath, loaded again (the option menus), with
    // option in place of the file's value (FileLoad).
    bool ReloadDatFile(const std::optional<Declarations::VersionKey>& option = std::nullopt);

    static constexpr const char* OpenQuestion =
        "Do you want to save the current .DAT file before opening a different .DAT file?";

private:
    enum class ExitAnswer { GoOn, Stop, Ended };
    ExitAnswer exitPrompt(bool keepOpenAfterSave);
    void writeExitSettings();
    bool load(const std::string& path, bool opened, const std::optional<Declarations::VersionKey>& option);

    ShellHost& host_;
    RecentFiles& recent_;
    DatFileAccess dat_;
};

} // namespace Shell
