/*
 * Builds and runs the main window: a menu bar, a toolbar and a tab strip with one page per editor
 * tab. Each tab's editor is created on first visit and destroyed before a new load. Start-up in
 * MDIForm_Load fills the option tables and reads recent files, window placement and link values
 * from the ini file. It then clears the store and leaves the tabs disabled until a file is loaded.
 * Every command that leaves the current editor passes through fCheckUnappliedChanges. The tab
 * switch handler uses currentTabIndex_, shownTab_ and reselecting_ to undo a refused change
 * without asking twice. Window geometry is saved in twips and converted with the screen's logical
 * DPI.
 */
#include "shell/ui/verivi_main.h"

#include "link/controller_commands.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "link/ui/decode_progress.h"
#include "link/ui/link_host.h"
#include "link/ui/transfer_progress.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/ui/screens.h"
#include "shell/caption.h"
#include "shell/download_commands.h"
#include "shell/help.h"
#include "shell/startup.h"
#include "shell/ui/about.h"
#include "shell/ui/editor_window.h"
#include "shell/ui/shell_hooks.h"
#include "store/option_menus.h"
#include "store/store.h"
#include "store/system_error.h"
#include "store/viewer.h"
#include "upload/controller_clock.h"
#include "upload/ui/manual_windows.h"
#include "upload/ui/update_dialog.h"
#include "upload/upload_command.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdlib>

using Declarations::store;
using Shell::EquipmentOption;

namespace {

// Decodes the stored bytes as a file name, using the platform's encoding for paths.
QString display(const std::string& text) { return QFile::decodeName(QByteArray::fromStdString(text)); }

// Menu captions treat "&" as a mnemonic; a path shows it as it is.
QString menuText(const std::string& path) { return display(path).replace("&", "&&"); }

// At the common 96 dpi this gives 1440/96 = 15 twips per pixel; a missing screen or a DPI of 0
// falls back to 96.
double twipsPerPixel(const QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

} // namespace

// The helpers get this window before the body runs; downloadWindow_'s callback uses tabs_, which
// exists only after buildTabStrip. MDIForm_Load comes last because it needs the menus, the
// recent-files list, the tab strip and the link host built just before it.
VeriviMain::VeriviMain(Shell::DatFileAccess dat, Declarations::SaveNotice* saveNotice, QWidget* parent)
    : QMainWindow(parent), files_(*this, recent_, std::move(dat)),
      options_(*this, files_), downloadWindow_{*this, files_, [this] { tabs_->setEnabled(false); }}
{
    setObjectName("VeriviMain");
    buildMenus();
    buildToolbar();
    buildTabStrip();
    link_ = std::make_unique<LinkHost>(this);
    transferProgress_ = new TransferProgressWindow(this);
    decodeProgress_ = new DecodeProgressWindow(this);
    downloadWindow_.transferProgress = transferProgress_;
    downloadWindow_.decodeProgress = decodeProgress_;
    downloadWindow_.saveNotice = saveNotice;
    MDIForm_Load();
}

VeriviMain::~VeriviMain() = default;

// editor() builds the Scheduler editor if it does not exist yet; when the editor or its box is
// missing, nothing happens.
void VeriviMain::controllerHasClock()
{
    // Its correction box becomes "0" as if typed, in an editor created
    // (unshown) for the purpose.
    if (EditorWindow* e = editor(Shell::Tab::Scheduler))
        if (auto* box = e->findChild<QLineEdit*>("ClockCorrectionSet"))
            box->setText("0");
}

// Both the menu and its action carry the name, so findChild finds either one by it.
QMenu* VeriviMain::addMenu(const char* name, const QString& caption)
{
    QMenu* m = menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QAction* VeriviMain::addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// showOptionMenus looks up the option menus and their yes and no items by the object names given
// here, so the two lists of names must agree.
void VeriviMain::buildMenus()
{
    fileMenu_ = addMenu("mnuFile", "&File");
    connect(addItem(fileMenu_, "mnuFileOpen", "&Open", QKeySequence("Ctrl+O")), &QAction::triggered, this,
            [this] { mnuFileOpen_Click(); });
    fileMenu_->addSeparator();
    connect(addItem(fileMenu_, "mnuFileSave", "&Save", QKeySequence("Ctrl+S")), &QAction::triggered, this,
            [this] { mnuFileSave_Click(); });
    connect(addItem(fileMenu_, "mnuFileSaveAs", "Save &As", QKeySequence("Ctrl+A")), &QAction::triggered, this,
            [this] { mnuFileSaveAs_Click(); });
    fileMenu_->addSeparator();
    connect(addItem(fileMenu_, "mnuErrorLog", "View Error Log"), &QAction::triggered, this,
            [this] { mnuErrorLog_Click(); });
    fileMenu_->addSeparator();
    connect(addItem(fileMenu_, "mnuFileExit", "E&xit", QKeySequence("Ctrl+X")), &QAction::triggered, this,
            [this] { mnuFileExit_Click(); });
    // A hidden separator is element 0 of filesList_; the recent-file items follow from index 1,
    // and recentFilesChanged decides whether the separator shows.
    QAction* listSeparator = fileMenu_->addSeparator();
    listSeparator->setObjectName("mnuFilesList0");
    listSeparator->setVisible(false);
    filesList_.push_back(listSeparator);

    QMenu* config = addMenu("mnuFileConfig", "Con&figure Verivi");
    QMenu* serial = config->addMenu("&Use Serial Port");
    serial->setObjectName("mnuConfigSerialPort");
    serial->menuAction()->setObjectName("mnuConfigSerialPort");
    // The link items are bound to their commands by the link host.
    addItem(serial, "mnuSerialDelay", "DelayTime");
    // Indexes 1 to 8 match the port numbers; slot 0 of comItems_ and dtmfComItems_ is not filled
    // here, and the accessors below refuse it.
    for (int i = 1; i <= 8; ++i) {
        comItems_[i] = addItem(serial, "mnuCom", QString("Com%1").arg(i));
        comItems_[i]->setObjectName(QString("mnuCom%1").arg(i));
        comItems_[i]->setCheckable(true);
    }
    QMenu* dtmf = config->addMenu("&Use DTMF");
    dtmf->setObjectName("mnuConfigDTMF");
    dtmf->menuAction()->setObjectName("mnuConfigDTMF");
    addItem(dtmf, "mnuDTMFDelay", "Set Interdigit Delay");
    addItem(dtmf, "mnuConfigureTXDelay", "Set KeyUp Delay");
    for (int i = 1; i <= 8; ++i) {
        dtmfComItems_[i] = addItem(dtmf, "mnuDTMFCom", QString("Use Com%1 for PTT").arg(i));
        dtmfComItems_[i]->setObjectName(QString("mnuDTMFCom%1").arg(i));
        dtmfComItems_[i]->setCheckable(true);
    }
    addItem(dtmf, "mnuUseDTMFRTS", "RTS for PTT")->setCheckable(true);
    addItem(dtmf, "mnuUseDTMFDTR", "DTR for PTT")->setCheckable(true);

    QAction* pad = menuBar()->addAction("&DTMF Test Pad");
    pad->setObjectName("MnuTestPad");
    connect(pad, &QAction::triggered, this, [this] { MnuTestPad_Click(); });
    QAction* manual = menuBar()->addAction("&Manual Data Send");
    manual->setObjectName("MnuManualData");
    connect(manual, &QAction::triggered, this, [this] { MnuManualData_Click(); });

    QMenu* vu40 = addMenu("mnuVU40", "&VU40");
    connect(addItem(vu40, "mnuVU40Upload", "Upload to VU40"), &QAction::triggered, this,
            [this] { mnuVU40Upload_Click(); });
    connect(addItem(vu40, "mnuVU40Download", "Download from VU40"), &QAction::triggered, this,
            [this] { mnuVU40Download_Click(); });
    connect(addItem(vu40, "mnuImportLinux", "Import a Linux Download File"), &QAction::triggered, this,
            [this] { mnuImportLinux_Click(); });

    struct OptionMenu {
        const char* menu;
        const char* caption;
        EquipmentOption option;
        const char* yesName;
        const char* yesCaption;
        const char* noName;
        const char* noCaption;
    };
    const OptionMenu optionMenus[] = {
        {"mnuRTC", "R&TC", EquipmentOption::RTC, "mnuRTCyes", "RTC-YES", "mnuRTCno", "RTC-NO"},
        {"mnuZE7", "A&utopatch", EquipmentOption::ZE7, "mnuZE7Yes", "Yes", "mnuZE7No", "No"},
        {"mnuEEPROM", "EEPROM", EquipmentOption::EEPROM, "mnuEEPROMYes", "Yes", "mnuEEPROMNo", "No"},
        {"mnuDVR", "D&VR", EquipmentOption::DVR, "mnuDVRWrite", "Write DVR Track info", "mnuDVRNoWrite",
         "Don't Write DVR Track Info"},
    };
    // Each option menu gets a yes item and a no item, both checkable, and both route to
    // chooseOption with the option and the choice.
    for (const OptionMenu& m : optionMenus) {
        QMenu* menu = addMenu(m.menu, m.caption);
        QAction* yes = addItem(menu, m.yesName, m.yesCaption);
        QAction* no = addItem(menu, m.noName, m.noCaption);
        yes->setCheckable(true);
        no->setCheckable(true);
        EquipmentOption option = m.option;
        // The option is copied into each lambda because optionMenus is a local array, gone by the
        // time an item is triggered.
        connect(yes, &QAction::triggered, this, [this, option] { chooseOption(option, true); });
        connect(no, &QAction::triggered, this, [this, option] { chooseOption(option, false); });
    }

    QMenu* help = addMenu("mnuHelp", "&Help");
    connect(addItem(help, "mnuCHM", "Help", QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            [this] { mnuCHM_Click(); });
    connect(addItem(help, "mnuAbout", "&About"), &QAction::triggered, this, [this] { mnuAbout_Click(); });
    connect(addItem(help, "mnuCompany", "&Company Information"), &QAction::triggered, this,
            [this] { mnuCompany_Click(); });
}

void VeriviMain::buildToolbar()
{
    toolbar_ = addToolBar("Toolbar1");
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(32, 32));
    // Button sizes are given in twips and turned into pixels with this factor.
    const double tpp = twipsPerPixel(this);
    struct Button {
        int index;
        const char* caption;
        const char* toolTip;
        QStyle::StandardPixmap icon;
    };
    const Button buttons[] = {
        {1, "Open", "Open DAT File", QStyle::SP_DialogOpenButton},
        {2, "Save", "Save DAT File", QStyle::SP_DialogSaveButton},
        {6, "Download", "Download from Controller", QStyle::SP_ArrowDown},
        {7, "Upload", "Upload to Controller", QStyle::SP_ArrowUp},
        {9, "Restart VU40", "Reset VU40", QStyle::SP_BrowserReload},
        {10, "Set Clock", "Set Clock/Calendar", QStyle::SP_FileDialogDetailedView},
        {11, "Get Version", "", QStyle::SP_MessageBoxInformation},
    };
    // Walks indexes 1 to 11 in step with the buttons table, which must stay in ascending order. An
    // index found there becomes a button, and any other becomes a separator. Indexes 3, 4, 5 and 8
    // are separators, so every index from 1 to 11 has an action.
    size_t next = 0;
    for (int index = 1; index <= 11; ++index) {
        QAction* a;
        if (next < std::size(buttons) && buttons[next].index == index) {
            const Button& b = buttons[next++];
            a = toolbar_->addAction(style()->standardIcon(b.icon), b.caption);
            a->setToolTip(b.toolTip);
            QWidget* button = toolbar_->widgetForAction(a);
            // At 15 twips per pixel, 1773 and 1005 twips give a minimum of 118 by 67 pixels.
            button->setMinimumSize(static_cast<int>(1773 / tpp), static_cast<int>(1005 / tpp));
            // An action without a tool tip would show its caption as one.
            if (!*b.toolTip)
                button->installEventFilter(this);
        } else {
            a = toolbar_->addSeparator();
        }
        a->setObjectName(QString("Toolbar1Button%1").arg(index));
        toolbarButtons_[index] = a;
    }
    // Only the button indexes get a handler; this list must match the indexes in the buttons
    // table.
    for (int index : {1, 2, 6, 7, 9, 10, 11})
        connect(toolbarButtons_[static_cast<size_t>(index)], &QAction::triggered, this,
                [this, index] { Toolbar1_ButtonClick(index); });
}

// Swallows tool tip events for the watched objects, which in this file are only the buttons with
// an empty tool tip; other events go on as usual.
bool VeriviMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void VeriviMain::Toolbar1_ButtonClick(int index)
{
    // Indexes 3, 4, 5 and 8 are separators that cannot be triggered, so they fall to the default
    // case.
    switch (index) {
    case 1: mnuFileOpen_Click(); break;
    case 2: mnuFileSave_Click(); break;
    case 6: mnuVU40Download_Click(); break;
    case 7: mnuVU40Upload_Click(); break;
    case 9: Link::RestartVU40(); break;
    case 10: mnuSetClock_Click(); break;
    case 11: Link::GetVersion(); break;
    default: break;
    }
    // A click during another operation's wait must not stop the timer that
    // wait counts on, or the wait never ends.
    if (Link::Busy())
        return;
    // Runs after any command that leaves no wait in progress: the first serial timer is switched
    // off and its tick count reset to 0.
    SerialTimers::main().enable1(false);
    Declarations::SerialTimerTicks = 0;
}

void VeriviMain::buildTabStrip()
{
    // Pages are added in Tabs order, so a page's index equals its Tab value; pages_, editors_ and
    // the guard all rely on that.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTabEx2");
    // On a narrow screen or at a large scale the tabs scroll rather than
    // push the right-hand editors out of reach; captions stay whole.
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    for (const Shell::TabInfo& t : Shell::Tabs) {
        auto* page = new QWidget;
        page->setObjectName(QString("SSTabEx2Page%1").arg(static_cast<int>(t.tab)));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        int i = tabs_->addTab(page, t.caption);
        tabs_->setTabToolTip(i, t.toolTip);
        pages_[static_cast<size_t>(i)] = page;
    }
    // Stays disabled until a file is loaded; showLoadedFile and the upload's final step enable it.
    tabs_->setEnabled(false);
    setCentralWidget(tabs_);
    // Connected last, so the currentChanged that the first addTab emits does not run the click
    // handler.
    connect(tabs_, &QTabWidget::currentChanged, this, &VeriviMain::SSTabEx2_Click);
}

void VeriviMain::MDIForm_Load()
{
    // Start-up always completes: a failing step is reported and the rest run.
    try {
        Startup::InitProgram();
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "MDIForm_Load", "", "");
    }
    // All start-up settings come from one ini file in the program folder.
    const std::string ini = ProgramFolder::file("verivi.ini");
    recent_.load(ini, Shell::IsExistingFile);
    recentFilesChanged();
    setCaption(Shell::fNoFileCaption());
    // Only size and position are applied here; the saved state is kept in savedState_ for
    // showAsSaved.
    applyPlacement(Shell::ReadWindowPlacement(ini));
    Shell::ApplyLinkValues(Shell::ReadLinkValues(ini));
    link_->showSettings();
    // Clears the store after the option tables exist and before any file is loaded.
    Declarations::ClearData();
    // The option menus wait for the first DAT file, the EEPROM menu too:
    // there is no file to record the option in before then.
    Declarations::optionMenus = {};
    showOptionMenus();
    tabs_->setEnabled(false);
}

void VeriviMain::applyPlacement(const Shell::WindowPlacement& p)
{
    double tpp = twipsPerPixel(this);
    // Without a saved width and height the size is 1024 by 720 pixels. Saved values of 15360 by
    // 10800 twips at 15 twips per pixel give the same size. Each side is at least 1 pixel.
    QSize size(1024, 720);
    if (p.width && p.height)
        size = QSize(std::max(1, static_cast<int>(*p.width / tpp)), std::max(1, static_cast<int>(*p.height / tpp)));
    // A placement saved on another monitor set-up or at another scale must
    // neither hide the window nor make it larger than the screen.
    const std::vector<QRect> screens = Screens::AvailableAreas();
    if (p.top && p.left) {
        // Client-area geometry, as placement() saves it: no creeping by the
        // frame's height from run to run.
        setGeometry(Screens::FitToScreens(
            QRect(QPoint(static_cast<int>(*p.left / tpp), static_cast<int>(*p.top / tpp)), size), screens));
    } else {
        // Without a saved position only the size is fitted, checked at the first screen's corner,
        // or at the origin when there is no screen; the position is not set.
        QPoint origin = screens.empty() ? QPoint() : screens.front().topLeft();
        resize(Screens::FitToScreens(QRect(origin, size), screens).size());
    }
    // A missing state counts as Normal.
    savedState_ = p.state.value_or(Shell::Normal);
}

void VeriviMain::showAsSaved()
{
    // Any saved value other than Minimised or Maximised shows the window normally.
    if (savedState_ == Shell::Minimised)
        showMinimized();
    else if (savedState_ == Shell::Maximised)
        showMaximized();
    else
        show();
}

Shell::WindowPlacement VeriviMain::placement() const
{
    double tpp = twipsPerPixel(this);
    // The normal geometry is saved even while maximised or minimised, so the restored size is
    // kept; the plain geometry is used only when the normal one is not valid.
    QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    Shell::WindowPlacement p;
    p.width = g.width() * tpp;
    p.height = g.height() * tpp;
    p.top = g.top() * tpp;
    p.left = g.left() * tpp;
    p.state = isMinimized() ? Shell::Minimised : isMaximized() ? Shell::Maximised : Shell::Normal;
    return p;
}

// Copies the store's option menu states onto the four menus: enabled on the menu's action, checked
// on each item. Every name must match one set in buildMenus.
void VeriviMain::showOptionMenus()
{
    struct Shown {
        const char* menu;
        const char* yes;
        const char* no;
        const Declarations::OptionMenuPair& state;
    };
    const auto& m = Declarations::optionMenus;
    const Shown shown[] = {
        {"mnuRTC", "mnuRTCyes", "mnuRTCno", m.RTC},
        {"mnuZE7", "mnuZE7Yes", "mnuZE7No", m.ZE7},
        {"mnuEEPROM", "mnuEEPROMYes", "mnuEEPROMNo", m.EEPROM},
        {"mnuDVR", "mnuDVRWrite", "mnuDVRNoWrite", m.DVR},
    };
    for (const Shown& s : shown) {
        findChild<QMenu*>(s.menu)->menuAction()->setEnabled(s.state.enabled);
        findChild<QAction*>(s.yes)->setChecked(s.state.yesChecked);
        findChild<QAction*>(s.no)->setChecked(s.state.noChecked);
    }
}

QAction* VeriviMain::toolbarButton(int index) const
{
    // Only indexes 1 to 11 are valid; any other gives nullptr.
    return index >= 1 && index <= 11 ? toolbarButtons_[static_cast<size_t>(index)] : nullptr;
}

QAction* VeriviMain::mnuCom(int index) const
{
    return index >= 1 && index <= 8 ? comItems_[static_cast<size_t>(index)] : nullptr;
}

QAction* VeriviMain::mnuDTMFCom(int index) const
{
    return index >= 1 && index <= 8 ? dtmfComItems_[static_cast<size_t>(index)] : nullptr;
}

QAction* VeriviMain::mnuFilesList(int index) const
{
    // Index 0 is the hidden separator; recent entries start at 1.
    return index >= 0 && index < static_cast<int>(filesList_.size()) ? filesList_[static_cast<size_t>(index)] : nullptr;
}

// Grows filesList_ until it has one more element than the recent list, so element i holds entry i.
// For example, three recent files need four elements.
void VeriviMain::recentFilesChanged()
{
    // Elements are created as the list grows and never removed during a run.
    while (static_cast<int>(filesList_.size()) <= recent_.size()) {
        int index = static_cast<int>(filesList_.size());
        QAction* a = fileMenu_->addAction(QString());
        a->setObjectName(QString("mnuFilesList%1").arg(index));
        connect(a, &QAction::triggered, this, [this, index] { mnuFilesList_Click(index); });
        filesList_.push_back(a);
    }
    // Only the current entries get new text and are shown; items beyond them keep their old text
    // and visibility.
    for (int i = 1; i <= recent_.size(); ++i) {
        filesList_[static_cast<size_t>(i)]->setText(menuText(recent_.entry(i)));
        filesList_[static_cast<size_t>(i)]->setVisible(true);
    }
    filesList_[0]->setVisible(recent_.separatorVisible());
}

void VeriviMain::setCaption(const std::string& caption) { setWindowTitle(display(caption)); }

EditorWindow* VeriviMain::existingEditor(Shell::Tab tab) const { return editors_[static_cast<size_t>(tab)]; }

// Creates the tab's editor in its page on first request and keeps it in editors_. When no maker
// exists nullptr is returned, and creation is tried again on the next call.
EditorWindow* VeriviMain::editor(Shell::Tab tab)
{
    auto i = static_cast<size_t>(tab);
    if (!editors_[i]) {
        EditorWindow* e = EditorFactory::create(tab, pages_[i]);
        if (e) {
            pages_[i]->layout()->addWidget(e);
            editors_[i] = e;
        }
    }
    return editors_[i];
}

void VeriviMain::focusEditor(Shell::Tab tab)
{
    if (EditorWindow* e = editor(tab)) {
        e->show();
        e->setFocus();
    }
}

// Guards the editor of currentTabIndex_, the tab being left. On refusal the strip goes back to
// that tab with reselecting_ raised, so SSTabEx2_Click ignores the change this causes. shownTab_
// is then set to agree with the strip.
int VeriviMain::fCheckUnappliedChanges()
{
    int result = Shell::CheckUnappliedChanges(currentTabIndex_);
    if (result != Shell::GuardPassed) {
        // Back to the editor that holds the edits; this reselection is the
        // program's own and does not ask again.
        reselecting_ = true;
        tabs_->setCurrentIndex(currentTabIndex_);
        reselecting_ = false;
        shownTab_ = currentTabIndex_;
        focusEditor(static_cast<Shell::Tab>(currentTabIndex_));
    }
    return result;
}

// selected is the tab now shown. For example, going from 0 to 3 with edits in 0: currentTabIndex_
// becomes 0 and shownTab_ 3. The guard then refuses and reselects 0, so both end at 0. With no
// edits, currentTabIndex_ becomes 3.
void VeriviMain::SSTabEx2_Click(int selected)
{
    if (reselecting_)
        return;
    // While the link is busy, the tab change is undone without running the guard.
    if (Link::RefuseWhileBusy()) {
        // The tab shown before comes back, without the guard.
        reselecting_ = true;
        tabs_->setCurrentIndex(shownTab_);
        reselecting_ = false;
        return;
    }
    currentTabIndex_ = shownTab_;
    shownTab_ = selected;
    if (fCheckUnappliedChanges() != Shell::GuardPassed)
        return;
    currentTabIndex_ = selected;
    if (selected >= 0 && selected < Shell::TabCount)
        focusEditor(static_cast<Shell::Tab>(selected));
}

// Destroys every editor in a fixed order and empties editors_, so the next visit builds fresh
// ones, then clears the store. destroy returns at once for a slot never filled.
void VeriviMain::fUnloadForms()
{
    using Shell::Tab;
    for (Tab t : {Tab::Analog, Tab::ID, Tab::Alarms_Remote, Tab::Timers, Tab::Macros, Tab::Scheduler, Tab::Courtesy,
                  Tab::MessageMacros, Tab::PortSwitches, Tab::SpecialCodes, Tab::DTMF}) {
        auto i = static_cast<size_t>(t);
        EditorFactory::destroy(editors_[i]);
        editors_[i] = nullptr;
    }
    Declarations::ClearData();
}

// Enables the strip and selects the first tab. A pending lock/terminator conflict shows the unlock
// codes window, when that hook is set, and the flag is cleared either way.
void VeriviMain::showLoadedFile()
{
    tabs_->setEnabled(true);
    tabs_->setCurrentIndex(0);
    if (store.LockTerminatorConflict) {
        if (ShellHooks::showUnlockCodes)
            ShellHooks::showUnlockCodes(this);
        store.LockTerminatorConflict = false;
    }
    focusEditor(Shell::Tab::Timers);
}

void VeriviMain::showFileAgain() { focusEditor(static_cast<Shell::Tab>(currentTabIndex_)); }

void VeriviMain::closeSerialPort() { Link::ClosePort(); }

// ended_ is set before the hook runs, so a closeEvent that follows accepts the close at once.
void VeriviMain::endProgram(int exitCode)
{
    ended_ = true;
    if (ShellHooks::endProgram)
        ShellHooks::endProgram(exitCode);
}

// The close is accepted only when ended_ is true: either the program was already ending or Exit
// ended it. When the file commands keep the window open, ended_ is still false and the event is
// refused.
void VeriviMain::closeEvent(QCloseEvent* event)
{
    if (ended_) {
        event->accept();
        return;
    }
    if (files_.CloseRequest() == Shell::FileCommands::CloseAnswer::KeepOpen) {
        event->setAccepted(ended_);
        return;
    }
    // The window goes: its unload runs Exit, which writes the settings.
    mnuFileExit_Click();
    event->setAccepted(ended_);
}

void VeriviMain::mnuErrorLog_Click()
{
    // An empty ErrorLogPath falls back to error.log in the program folder.
    std::string path = store.ErrorLogPath.empty() ? ProgramFolder::file("error.log") : store.ErrorLogPath;
    Declarations::OpenInViewer(path);
}

void VeriviMain::mnuCHM_Click() { Shell::ShowHelp(ProgramFolder::file(Shell::HelpFileName)); }

void VeriviMain::mnuAbout_Click()
{
    // Modal dialogs held on the stack, destroyed when exec returns.
    About about(this);
    about.exec();
}

void VeriviMain::mnuCompany_Click()
{
    Company company(this);
    company.exec();
}

void VeriviMain::MnuManualData_Click()
{
    // Refused while the link is busy or while the current editor holds unapplied edits; when the
    // link refuses first, the guard does not run.
    if (Link::RefuseWhileBusy() || fCheckUnappliedChanges() != Shell::GuardPassed)
        return;
    Upload::ShowManualSend(this);
}

// The test pad opens without the busy check or the guard.
void VeriviMain::MnuTestPad_Click() { Upload::ShowTouchTonePad(this); }

void VeriviMain::mnuVU40Download_Click() { Shell::mnuVU40Download_Click(downloadWindow_); }

void VeriviMain::mnuImportLinux_Click() { Shell::mnuImportLinux_Click(downloadWindow_); }

void VeriviMain::mnuSetClock_Click() { Upload::SetClock(); }

void VeriviMain::mnuVU40Upload_Click()
{
    // The upload command reaches back through these callbacks, in this order: the guard, unloading
    // the editors, showing the option menus and enabling the tabs, the update dialog, and marking
    // the controller as having a clock.
    Upload::UploadHost host{
        [this] { return fCheckUnappliedChanges(); }, [this] { fUnloadForms(); },
        [this] {
            showOptionMenus();
            tabs_->setEnabled(true);
        },
        [this](const std::string& rtcVersion) { return Upload::ShowUpdateDialog(this, rtcVersion); },
        [this] { controllerHasClock(); }};
    // Only an EndProgram result ends the program, with a failure exit code.
    if (Upload::mnuVU40Upload_Click(host) == Upload::CommandEnd::EndProgram)
        endProgram(EXIT_FAILURE);
}
