#pragma once
// The main window: menus, toolbar and the tab strip of editors. It wires the
// controls to the shell's commands and shows their state; the commands
// themselves live in FileCommands and OptionCommands.
#include "link/link_busy.h"
#include "shell/caption.h"
#include "shell/download_commands.h"
#include "shell/file_commands.h"
#include "shell/option_commands.h"
#include "shell/recent_files.h"
#include "shell/shell_host.h"
#include "shell/tabs.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

class DecodeProgressWindow;
class EditorWindow;
class LinkHost;
class TransferProgressWindow;
class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

class VeriviMain : public QMainWindow, public Shell::ShellHost {
    Q_OBJECT
public:
    // The window's load runs here: program initialisation, then the recent
    // files, placement and link settings from verivi.ini. saveNotice is told
    // of the saves the window makes itself (a download's); dat's writer
    // tells it of the others.
    explicit VeriviMain(Shell::DatFileAccess dat = Shell::StoreDatFile(),
                        Declarations::SaveNotice* saveNotice = nullptr, QWidget* parent = nullptr);
    ~VeriviMain() override;

    // Shows the window in the state it was saved in.
    void showAsSaved();

    // ShellHost
    int fCheckUnappliedChanges() override;
    void fUnloadForms() override;
    void setCaption(const std::string& caption) override;
    void showLoadedFile() override;
    void showFileAgain() override;
    void recentFilesChanged() override;
    void showOptionMenus() override;

    // The controller reported a clock of its own during an upload: the
    // Scheduler editor's correction factor becomes "0", an unapplied edit.
    void controllerHasClock();
    Shell::WindowPlacement placement() const override;
    void closeSerialPort() override;
    void endProgram(int exitCode) override;

    // The editor of a tab, created and loaded on first use; nullptr while the
    // tab has no editor.
    EditorWindow* editor(Shell::Tab tab);
    // The editor of a tab when it exists.
    EditorWindow* existingEditor(Shell::Tab tab) const;
    void focusEditor(Shell::Tab tab);

    int CurrentTabIndex() const { return currentTabIndex_; }
    QTabWidget* SSTabEx2() const { return tabs_; }
    QToolBar* Toolbar1() const { return toolbar_; }
    // Button 1 to 11 of the toolbar (separators included).
    QAction* toolbarButton(int index) const;
    // Item 1 to 8 of the Com and PTT-port menus.
    QAction* mnuCom(int index) const;
    QAction* mnuDTMFCom(int index) const;
    // Recent element 0 (the separator) to 10; nullptr when not created.
    QAction* mnuFilesList(int index) const;

    Shell::FileCommands& files() { return files_; }
    Shell::RecentFiles& recentFiles() { return recent_; }

    void fUpdateFilesList(const std::string& path) { files_.fUpdateFilesList(path); }
    // The serial port, tick timers and link menus of the window.
    LinkHost& link() { return *link_; }

    // Menu commands. While a link operation runs, the file commands, the
    // recent files and the option menus beep and do nothing: the operation
    // owns the configuration and the file until it ends.
    void mnuFileOpen_Click()
    {
        if (!Link::RefuseWhileBusy())
            files_.Open();
    }
    void mnuFileSave_Click()
    {
        if (!Link::RefuseWhileBusy())
            files_.Save();
    }
    void mnuFileSaveAs_Click()
    {
        if (!Link::RefuseWhileBusy())
            files_.SaveAs();
    }
    void mnuFileExit_Click() { files_.Exit(); }
    void mnuFilesList_Click(int index)
    {
        if (!Link::RefuseWhileBusy())
            files_.OpenRecent(index);
    }
    void mnuErrorLog_Click();
    void mnuCHM_Click();
    void mnuAbout_Click();
    void mnuCompany_Click();
    void MnuManualData_Click();
    void MnuTestPad_Click();
    void mnuSetClock_Click();
    void mnuVU40Download_Click();
    void mnuVU40Upload_Click();
    void mnuImportLinux_Click();
    void chooseOption(Shell::EquipmentOption option, bool yes)
    {
        if (!Link::RefuseWhileBusy())
            options_.Choose(option, yes);
    }
    void mnuRTCyes_Click() { chooseOption(Shell::EquipmentOption::RTC, true); }
    void mnuRTCno_Click() { chooseOption(Shell::EquipmentOption::RTC, false); }
    void mnuZE7Yes_Click() { chooseOption(Shell::EquipmentOption::ZE7, true); }
    void mnuZE7No_Click() { chooseOption(Shell::EquipmentOption::ZE7, false); }
    void mnuEEPROMYes_Click() { chooseOption(Shell::EquipmentOption::EEPROM, true); }
    void mnuEEPROMNo_Click() { chooseOption(Shell::EquipmentOption::EEPROM, false); }
    void mnuDVRWrite_Click() { chooseOption(Shell::EquipmentOption::DVR, true); }
    void mnuDVRNoWrite_Click() { chooseOption(Shell::EquipmentOption::DVR, false); }

    std::string fGetCaption() const { return Shell::fGetCaption(); }
    std::string fShowOpenDialog(const std::string& filter, const std::string& title)
    {
        return files_.fShowOpenDialog(filter, title);
    }
    std::string fShowSaveDialog() { return files_.fShowSaveDialog(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MDIForm_Load();
    void buildMenus();
    void buildToolbar();
    void buildTabStrip();
    void applyPlacement(const Shell::WindowPlacement& p);
    void Toolbar1_ButtonClick(int index);
    void SSTabEx2_Click(int selected);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    QMenu* addMenu(const char* name, const QString& caption);

    Shell::RecentFiles recent_;
    Shell::FileCommands files_;
    Shell::OptionCommands options_;
    std::unique_ptr<LinkHost> link_; // serial port, tick timers, link menus
    Shell::DownloadWindow downloadWindow_;
    TransferProgressWindow* transferProgress_ = nullptr;
    DecodeProgressWindow* decodeProgress_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::array<QWidget*, Shell::TabCount> pages_{};
    std::array<QPointer<EditorWindow>, Shell::TabCount> editors_{};
    std::array<QAction*, 12> toolbarButtons_{};
    std::array<QAction*, 9> comItems_{};
    std::array<QAction*, 9> dtmfComItems_{};
    QMenu* fileMenu_ = nullptr;
    std::vector<QAction*> filesList_;

    int currentTabIndex_ = 0;
    int shownTab_ = 0;
    bool reselecting_ = false;
    bool ended_ = false;
    int savedState_ = Shell::Normal;
};
