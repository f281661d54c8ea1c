/*
 * Exercises the shell's main window through Qt and GoogleTest. Each test builds a window from the
 * fixture and drives it through menu actions, toolbar buttons, the tab bar and keys. It then
 * checks the global store, the link settings, the settings file in a temporary folder, and what
 * the scripted dialogs recorded. The fixture resets the store, option menus and link settings
 * before and after every test, so no test sees another's state. Hooks swaps the program-end,
 * viewer and unlock-code hooks for counters and makes the Timers and Scheduler tabs build
 * TestEditor, restoring all of them when the fixture ends. A window reads its settings when
 * constructed, so tests that need stored settings write the settings file before calling start.
 */
#include "expected_caption.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "scripted_dialogs.h"
#include "shell/ui/about.h"
#include "shell/ui/editor_window.h"
#include "shell/ui/shell_hooks.h"
#include "shell/ui/splash.h"
#include "shell/ui/verivi_main.h"
#include "shell_doubles.h"
#include "store/option_menus.h"
#include "store/settings_file.h"
#include "store/viewer.h"
#include "temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Shell;
using Declarations::store;

namespace {

// Runs events until pred holds; the cap only stops a broken test from hanging.
bool waitUntil(const std::function<bool()>& pred)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > 20000)
            return false;
        // Each pass handles pending events for at most 50 ms, then the predicate is checked again;
        // a predicate that is already true returns at once without running events.
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// A small editor: one field whose edits are unapplied until DoApply.
class TestEditor : public EditorWindow {
public:
    TestEditor(Tab tab, QWidget* parent) : EditorWindow(tab, parent)
    {
        // Counts every construction so tests can tell a reused editor from a newly built one;
        // SetUp resets the count before each test.
        ++created;
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit;
        layout->addWidget(field);
        // Focus given to the editor is passed to the field, so a focus check on the editor holds
        // once the field has focus.
        setFocusProxy(field);
        // Only textEdited marks the edit; a programmatic setText does not emit it, which is why
        // the guard test sends the signal by hand after setting the text.
        connect(field, &QLineEdit::textEdited, this, [this] { EditState() = 1; });
    }
    int DoApply() override
    {
        // Applying clears the edit state and marks the data unsaved, since an applied edit changes
        // the loaded file's contents.
        EditState() = Declarations::NoEdits;
        store.DataSaved = false;
        return 0;
    }
    QLineEdit* field;
    static inline int created = 0;
};

// Replaces the shell's global hooks with recorders for the fixture's lifetime: endProgram counts
// instead of quitting, the viewer records each path and returns viewerWorks, and the unlock-code
// hook counts its calls.
struct Hooks {
    int ended = 0;
    std::vector<std::string> viewed;
    bool viewerWorks = true;
    int unlockShown = 0;
    std::function<bool(const std::string&)> savedViewer;
    Hooks()
    {
        ShellHooks::endProgram = [this](int) { ++ended; };
        savedViewer = Declarations::ViewerHook;
        Declarations::ViewerHook = [this](const std::string& p) {
            viewed.push_back(p);
            return viewerWorks;
        };
        ShellHooks::showUnlockCodes = [this](QWidget*) {
            ++unlockShown;
            // The unlock codes may only be shown while the store still flags the lock-terminator
            // conflict; the tests check afterwards that the flag was cleared.
            EXPECT_TRUE(store.LockTerminatorConflict);
        };
        // Only Timers and Scheduler get TestEditor; every other tab keeps the program's own
        // editor.
        for (Tab t : {Tab::Timers, Tab::Scheduler})
            EditorFactory::setMaker(t, [t](QWidget* p) { return new TestEditor(t, p); });
    }
    ~Hooks()
    {
        // Puts back the real quit, the saved viewer and no unlock hook, so later tests see the
        // program's own behaviour.
        ShellHooks::endProgram = ShellHooks::QuitApplication;
        Declarations::ViewerHook = savedViewer;
        ShellHooks::showUnlockCodes = nullptr;
        for (Tab t : {Tab::Timers, Tab::Scheduler})
            EditorFactory::setMaker(t, nullptr);
    }
};

} // namespace

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh store, option menus and link settings keep one test's state out of the next;
        // TearDown repeats the same reset.
        store = Declarations::Store{};
        // With no file loaded, this version string alone is the window title.
        store.ProgramVersion = "7.70";
        Declarations::optionMenus = {};
        resetLinkSettings();
        dir.write("a.dat", tinyDat());
        // b.dat turns RTC on, autopatch off, EEPROM on and DVR write off, which the opening test
        // reads back as mnuRTCyes, mnuZE7No, mnuEEPROMYes and mnuDVRNoWrite checked.
        dir.write("b.dat", tinyDat("HasRTC=1\r\nHasZE7=0\r\nHasEEPROM=1\r\nDVRWrite=0\r\n"));
        TestEditor::created = 0;
    }
    void TearDown() override
    {
        store = Declarations::Store{};
        Declarations::optionMenus = {};
        resetLinkSettings();
    }
    static void resetLinkSettings()
    {
        using namespace Declarations;
        // These globals would otherwise keep values read from an earlier test's settings file.
        ComPort = DTMFComPort = WhichSend = 0;
        SerialDelay = DTMFDigitDelay = TxTemp = 0;
    }
    // Each window gets the dat double's file access, whose loads and writes lists the tests
    // inspect.
    std::unique_ptr<VeriviMain> start() { return std::make_unique<VeriviMain>(dat.access()); }
    template <typename T = QAction> static T* item(VeriviMain& w, const char* name)
    {
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions only compile in
        // functions returning void; callers that need the item ASSERT on the result themselves.
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void openFile(VeriviMain& w, const std::string& name)
    {
        ScriptedDialogs d;
        // Scripts the next open-file dialog to return this path, then triggers Open so the window
        // loads it.
        d.openFile(dir.file(name));
        item(w, "mnuFileOpen")->trigger();
    }

    // Members are built in declaration order, so the folder and the dat double exist before Hooks;
    // Hooks is torn down first and restores the globals.
    TempFolder dir;
    TinyDatFile dat;
    Hooks hooks;
};

TEST_F(MainWindowTest, FirstStartWithoutSettingsShowsEveryControlAndWaitsForAFile)
{
    ScriptedDialogs d;
    auto w = start();
    // No box may appear when there is no settings file.
    EXPECT_TRUE(d.shown().empty());
    EXPECT_EQ(w->windowTitle(), "7.70");
    // The tabs stay disabled until a file is loaded.
    EXPECT_FALSE(w->SSTabEx2()->isEnabled());
    // Starting alone must not create the settings file.
    EXPECT_FALSE(dir.exists("verivi.ini"));

    ASSERT_EQ(w->SSTabEx2()->count(), TabCount);
    for (int i = 0; i < TabCount; ++i) {
        EXPECT_EQ(w->SSTabEx2()->tabText(i).toStdString(), Tabs[i].caption);
        EXPECT_EQ(w->SSTabEx2()->tabToolTip(i).toStdString(), Tabs[i].toolTip);
    }
    // The trailing space belongs to the Timers caption.
    EXPECT_EQ(w->SSTabEx2()->tabText(0), "Timers ");

    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // clang-format off
    const Item items[] = {
        {"mnuFile", "&File", ""}, {"mnuFileOpen", "&Open", "Ctrl+O"}, {"mnuFileSave", "&Save", "Ctrl+S"},
        {"mnuFileSaveAs", "Save &As", "Ctrl+A"}, {"mnuErrorLog", "View Error Log", ""},
        {"mnuFileExit", "E&xit", "Ctrl+X"}, {"mnuFileConfig", "Con&figure Verivi", ""},
        {"mnuConfigSerialPort", "&Use Serial Port", ""}, {"mnuSerialDelay", "DelayTime", ""},
        {"mnuCom1", "Com1", ""}, {"mnuCom8", "Com8", ""}, {"mnuConfigDTMF", "&Use DTMF", ""},
        {"mnuDTMFDelay", "Set Interdigit Delay", ""}, {"mnuConfigureTXDelay", "Set KeyUp Delay", ""},
        {"mnuDTMFCom1", "Use Com1 for PTT", ""}, {"mnuDTMFCom8", "Use Com8 for PTT", ""},
        {"mnuUseDTMFRTS", "RTS for PTT", ""}, {"mnuUseDTMFDTR", "DTR for PTT", ""},
        {"MnuTestPad", "&DTMF Test Pad", ""}, {"MnuManualData", "&Manual Data Send", ""},
        {"mnuVU40", "&VU40", ""}, {"mnuVU40Upload", "Upload to VU40", ""},
        {"mnuVU40Download", "Download from VU40", ""}, {"mnuImportLinux", "Import a Linux Download File", ""},
        {"mnuRTC", "R&TC", ""}, {"mnuRTCyes", "RTC-YES", ""}, {"mnuRTCno", "RTC-NO", ""},
        {"mnuZE7", "A&utopatch", ""}, {"mnuZE7Yes", "Yes", ""}, {"mnuZE7No", "No", ""},
        {"mnuEEPROM", "EEPROM", ""}, {"mnuEEPROMYes", "Yes", ""}, {"mnuEEPROMNo", "No", ""},
        {"mnuDVR", "D&VR", ""}, {"mnuDVRWrite", "Write DVR Track info", ""},
        {"mnuDVRNoWrite", "Don't Write DVR Track Info", ""}, {"mnuHelp", "&Help", ""},
        {"mnuCHM", "Help", "F1"}, {"mnuAbout", "&About", ""}, {"mnuCompany", "&Company Information", ""},
    };
    // clang-format on
    for (const Item& i : items) {
        QAction* a = item(*w, i.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), i.caption) << i.name;
        EXPECT_EQ(a->shortcut().toString().toStdString(), i.shortcut) << i.name;
        // No item starts checked, not even a Com port or an option choice, because nothing has
        // been read yet.
        EXPECT_FALSE(a->isChecked()) << i.name;
    }
    // The menu bar in order.
    std::vector<std::string> bar;
    for (QAction* a : w->menuBar()->actions())
        bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar,
              (std::vector<std::string>{"&File", "Con&figure Verivi", "&DTMF Test Pad", "&Manual Data Send", "&VU40",
                                        "R&TC", "A&utopatch", "EEPROM", "D&VR", "&Help"}));
    // The four option menus stay disabled until a loaded file gives them values.
    for (const char* m : {"mnuRTC", "mnuZE7", "mnuEEPROM", "mnuDVR"})
        EXPECT_FALSE(item<QMenu>(*w, m)->menuAction()->isEnabled()) << m;
    // Entry 0 of the recent list is hidden while there are no recent files, and entry 1 does not
    // exist yet.
    EXPECT_FALSE(w->mnuFilesList(0)->isVisible());
    EXPECT_EQ(w->mnuFilesList(1), nullptr);

    struct Button {
        int index;
        const char* caption;
        const char* toolTip;
    };
    // Indices 3, 4, 5 and 8 are left out because they are separators, which the loop below checks;
    // with them the bar holds 11 actions.
    const Button buttons[] = {{1, "Open", "Open DAT File"},
                              {2, "Save", "Save DAT File"},
                              {6, "Download", "Download from Controller"},
                              {7, "Upload", "Upload to Controller"},
                              {9, "Restart VU40", "Reset VU40"},
                              {10, "Set Clock", "Set Clock/Calendar"},
                              {11, "Get Version", ""}};
    for (const Button& b : buttons) {
        EXPECT_EQ(w->toolbarButton(b.index)->text().toStdString(), b.caption);
        EXPECT_FALSE(w->toolbarButton(b.index)->isSeparator());
        // Get Version has an empty expected tooltip and is skipped here;
        // GetVersionButtonShowsNoToolTip covers it.
        if (*b.toolTip) {
            EXPECT_EQ(w->toolbarButton(b.index)->toolTip().toStdString(), b.toolTip);
        }
    }
    for (int sep : {3, 4, 5, 8})
        EXPECT_TRUE(w->toolbarButton(sep)->isSeparator()) << sep;
    EXPECT_EQ(w->Toolbar1()->actions().size(), 11);

    EXPECT_TRUE(store.DataSaved);
    EXPECT_FALSE(store.FileLoaded);
    EXPECT_EQ(store.TimersEditState, Declarations::NoEdits);
}

TEST_F(MainWindowTest, RestoresRecentFilesPlacementAndLinkSettings)
{
    // A folder named like a dat file must be dropped from the recent list, just as the missing
    // gone.dat is.
    std::filesystem::create_directory(dir.file("folder.dat"));
    dir.write("verivi.ini",
              "[Main]\r\n"
              "LastTZFile(1)="
                  + dir.file("b.dat")
                  + "\r\n"
                    "LastTZFile(2)="
                  + dir.file("gone.dat")
                  + "\r\n"
                    "LastTZFile(3)="
                  + dir.file("folder.dat")
                  + "\r\n"
                    "LastTZFile(4)="
                  + dir.file("a.dat")
                  + "\r\n"
                    "Window Width=9000\r\nWindow Height=7500\r\nWindow Top=300\r\nWindow Left=450\r\n"
                    "Window State=0\r\n"
                    "ComPort=3\r\nDTMFComPort=2\r\nWhichSend=2\r\nTxTemp=2.5\r\nDTMFDelay=250ms\r\n"
                    "SerialDelay=1\r\n");
    ScriptedDialogs d;
    auto w = start();
    EXPECT_TRUE(d.shown().empty());
    EXPECT_TRUE(w->mnuFilesList(0)->isVisible());
    // Of four stored entries only b.dat and a.dat remain, renumbered 1 and 2, so entry 3 is null.
    ASSERT_NE(w->mnuFilesList(2), nullptr);
    EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("b.dat"));
    EXPECT_EQ(w->mnuFilesList(2)->text().toStdString(), dir.file("a.dat"));
    EXPECT_EQ(w->mnuFilesList(3), nullptr);

    // Sizes are stored at 1440 units per inch, so tpp is units per pixel: at 96 dpi tpp is 15, and
    // 9000 by 7500 becomes 600 by 500 pixels.
    double tpp = 1440.0 / w->screen()->logicalDotsPerInch();
    EXPECT_EQ(w->width(), static_cast<int>(9000 / tpp));
    EXPECT_EQ(w->height(), static_cast<int>(7500 / tpp));

    EXPECT_EQ(Declarations::ComPort, 3);
    EXPECT_EQ(Declarations::DTMFComPort, 2);
    EXPECT_EQ(Declarations::WhichSend, 2);
    // TxTemp=2.5 is expected as 2 and DTMFDelay=250ms as 250, so only the leading integer of each
    // value counts.
    EXPECT_EQ(Declarations::TxTemp, 2);
    EXPECT_EQ(Declarations::DTMFDigitDelay, 250);
    EXPECT_EQ(Declarations::SerialDelay, 1);
    // Exactly one serial Com item and one PTT Com item carry a check, matching ComPort 3 and
    // DTMFComPort 2.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(w->mnuCom(i)->isChecked(), i == 3) << i;
        EXPECT_EQ(w->mnuDTMFCom(i)->isChecked(), i == 2) << i;
    }
    // WhichSend 2 checks RTS; the link test shows that choosing DTR stores 1.
    EXPECT_TRUE(item(*w, "mnuUseDTMFRTS")->isChecked());
    EXPECT_FALSE(item(*w, "mnuUseDTMFDTR")->isChecked());
}

TEST_F(MainWindowTest, CorruptOrHostileSettingsNeverStopStartUp)
{
    // Each case must start silently with defaults. The cases cover non-numeric, huge, negative and
    // NaN numbers, out-of-range ports, a folder, a device and an overlong path as recent files, an
    // entry at index 11, lowercase keys and a blank path. The first string is given an explicit
    // length because it begins with a NUL byte, which would otherwise end the string at once.
    const std::string cases[] = {
        std::string("\0\xff\xfe garbage \x01\x02\r\n[Main\r\n=\r\n", 24),
        "[Main]\r\nWindow Width=wide\r\nWindow Height=-1\r\nWindow Top=1e308\r\nWindow Left=nan\r\n"
        "Window State=7\r\nComPort=9\r\nDTMFComPort=99999999999999999999\r\nWhichSend=-7\r\n"
        "TxTemp=-99999999999999\r\nSerialDelay=1.5.5\r\n",
        "[Main]\r\nWindow Width=1000000000\r\nWindow Height=1000000000\r\nWindow Top=-999999\r\n"
        "Window Left=999999\r\nLastTZFile(1)="
            + dir.path() + "\r\nLastTZFile(2)=/dev/null\r\nLastTZFile(3)=" + std::string(100000, '/')
            + "\r\nLastTZFile(11)=" + dir.file("a.dat") + "\r\n",
        "[main]\r\nlasttzfile(1)=  \r\nComPort=0\r\n",
    };
    for (const std::string& ini : cases) {
        dir.write("verivi.ini", ini);
        ScriptedDialogs d;
        auto w = start();
        EXPECT_TRUE(d.shown().empty());
        EXPECT_EQ(w->windowTitle(), "7.70");
        EXPECT_FALSE(w->mnuFilesList(0)->isVisible());
        // An absurd stored width must not produce an absurd window.
        EXPECT_LE(w->width(), 100000);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_FALSE(w->mnuCom(i)->isChecked());
            EXPECT_FALSE(w->mnuDTMFCom(i)->isChecked());
        }
        EXPECT_FALSE(item(*w, "mnuUseDTMFRTS")->isChecked());
        EXPECT_FALSE(item(*w, "mnuUseDTMFDTR")->isChecked());
        // DTMFComPort stays 0 even when the stored value overflows an integer.
        EXPECT_EQ(Declarations::DTMFComPort, 0);
        // The guard lets the file commands through: start-up cleared every edit state.
        EXPECT_EQ(w->fCheckUnappliedChanges(), GuardPassed);
    }
}

TEST_F(MainWindowTest, OpeningAFileEnablesTheTabsAndPutsTimersInFront)
{
    auto w = start();
    w->show();
    // The window must be active before the focus check below can pass; waitUntil gives the
    // platform time to activate it.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(waitUntil([&] { return w->isActiveWindow(); }));

    openFile(*w, "b.dat");
    EXPECT_TRUE(w->SSTabEx2()->isEnabled());
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), 0);
    EXPECT_EQ(w->windowTitle().toStdString(), ExpectedCaption(dir.file("b.dat")));
    EditorWindow* timers = w->existingEditor(Tab::Timers);
    ASSERT_NE(timers, nullptr);
    // Opening puts Timers in front and focuses its editor, which the focus proxy passes on to its
    // field.
    EXPECT_TRUE(waitUntil([&] { return timers->hasFocus(); }));
    // b.dat has no conflict, so the unlock codes stay hidden.
    EXPECT_EQ(hooks.unlockShown, 0);

    // The option menus show what the reader set.
    EXPECT_TRUE(item<QMenu>(*w, "mnuRTC")->menuAction()->isEnabled());
    EXPECT_TRUE(item(*w, "mnuRTCyes")->isChecked());
    EXPECT_FALSE(item(*w, "mnuRTCno")->isChecked());
    EXPECT_TRUE(item(*w, "mnuZE7No")->isChecked());
    EXPECT_TRUE(item(*w, "mnuEEPROMYes")->isChecked());
    EXPECT_TRUE(item(*w, "mnuDVRNoWrite")->isChecked());
    // The file just opened becomes the first recent entry.
    EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("b.dat"));
}

TEST_F(MainWindowTest, LockEqualToTerminatorOpensTheUnlockCodesBeforeTimers)
{
    // Appending Conflict=1 gives a file that sets LockTerminatorConflict when it is read.
    dir.write("c.dat", tinyDat() + "Conflict=1\r\n");
    auto w = start();
    openFile(*w, "c.dat");
    // The unlock-code hook runs once while the flag is still set; the flag is cleared and the
    // Timers editor is still built.
    EXPECT_EQ(hooks.unlockShown, 1);
    EXPECT_FALSE(store.LockTerminatorConflict);
    EXPECT_NE(w->existingEditor(Tab::Timers), nullptr);
}

TEST_F(MainWindowTest, GuardKeepsTheEditorWithUnappliedEdits)
{
    auto w = start();
    openFile(*w, "a.dat");
    QTabBar* bar = w->SSTabEx2()->tabBar();
    // Index 3 is the Scheduler tab, whose editor is a TestEditor.
    bar->setCurrentIndex(3);
    ASSERT_EQ(w->CurrentTabIndex(), 3);
    auto* scheduler = static_cast<TestEditor*>(w->existingEditor(Tab::Scheduler));
    ASSERT_NE(scheduler, nullptr);
    int createdBefore = TestEditor::created;

    scheduler->field->setText("12");
    // setText does not emit textEdited, so the signal is sent by hand to mark the edit.
    emit scheduler->field->textEdited("12");
    ASSERT_EQ(store.SchedulerEditState, 1);
    {
        ScriptedDialogs d;
        // Leaving the tab with unapplied edits shows one message and keeps the tab, without
        // building a Timers editor.
        bar->setCurrentIndex(0);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Unapplied Scheduler Changes");
        EXPECT_EQ(w->SSTabEx2()->currentIndex(), 3);
        EXPECT_EQ(w->CurrentTabIndex(), 3);
        EXPECT_EQ(TestEditor::created, createdBefore);
    }
    {
        SCOPED_TRACE("a file command");
        ScriptedDialogs d; // no open dialog may appear
        // Open, Save, the Open toolbar button and Exit each meet the guard: four messages, no
        // exit, no write, and the edits kept.
        item(*w, "mnuFileOpen")->trigger();
        item(*w, "mnuFileSave")->trigger();
        w->toolbarButton(1)->trigger();
        item(*w, "mnuFileExit")->trigger();
        EXPECT_EQ(d.messages().size(), 4u);
        EXPECT_EQ(hooks.ended, 0);
        EXPECT_TRUE(dat.writes.empty());
        EXPECT_EQ(store.SchedulerEditState, 1);
    }
    // Applied, the edits let the user go.
    scheduler->DoApply();
    {
        ScriptedDialogs d;
        // After DoApply, the same tab change goes through with no box.
        bar->setCurrentIndex(0);
        EXPECT_TRUE(d.shown().empty());
        EXPECT_EQ(w->CurrentTabIndex(), 0);
    }
}

TEST_F(MainWindowTest, UnloadingDestroysEveryEditorAndTheNextUseMakesAFreshOne)
{
    auto w = start();
    openFile(*w, "a.dat");
    QPointer<EditorWindow> first = w->existingEditor(Tab::Timers);
    ASSERT_FALSE(first.isNull());
    // A nonzero edit state shows that unloading also clears it.
    store.TimersEditState = 1;
    w->fUnloadForms();
    EXPECT_EQ(w->existingEditor(Tab::Timers), nullptr);
    EXPECT_EQ(store.TimersEditState, Declarations::NoEdits);
    // The editor is removed by deferred deletion, so the QPointer only turns null once these
    // posted events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // editor, unlike existingEditor, builds the tab's editor when there is none.
    EditorWindow* again = w->editor(Tab::Timers);
    ASSERT_NE(again, nullptr);
    // Every tab has its editor now: the Macros tab makes one too.
    EXPECT_NE(w->editor(Tab::Macros), nullptr);
}

TEST_F(MainWindowTest, RecentFilesAndPlacementSurviveExitAndAreBackAtTheNextStart)
{
    {
        auto w = start();
        openFile(*w, "a.dat");
        openFile(*w, "b.dat");
        // This geometry is saved on exit and must come back unchanged at the next start.
        w->setGeometry(100, 80, 700, 500);
        ScriptedDialogs d;
        item(*w, "mnuFileExit")->trigger();
        // Exit stores the recent list and placement and ends the program exactly once.
        EXPECT_EQ(hooks.ended, 1);
    }
    auto w = start();
    ASSERT_NE(w->mnuFilesList(2), nullptr);
    EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("b.dat"));
    EXPECT_EQ(w->mnuFilesList(2)->text().toStdString(), dir.file("a.dat"));
    EXPECT_EQ(w->geometry(), QRect(100, 80, 700, 500));

    // A recent entry opens its file.
    item(*w, "mnuFilesList2")->trigger();
    // Triggering recent entry 2 loads a.dat and moves it to the top of the list.
    EXPECT_EQ(store.DatFilePath, dir.file("a.dat"));
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(w->mnuFilesList(1)->text().toStdString(), dir.file("a.dat"));
}

TEST_F(MainWindowTest, ExitAnsweredNoEndsWithoutTouchingTheSettings)
{
    dir.write("verivi.ini", "[Main]\r\nLastTZFile(1)=" + dir.file("b.dat") + "\r\n");
    auto w = start();
    openFile(*w, "a.dat");
    store.DataSaved = false;
    ScriptedDialogs d;
    // Answering No to saving still exits, but the settings file is left alone, so b.dat stays
    // first even though a.dat was opened.
    d.answer(Dialogs::No);
    item(*w, "mnuFileExit")->trigger();
    EXPECT_EQ(hooks.ended, 1);
    EXPECT_EQ(Declarations::ReadSetting("Main", "LastTZFile(1)", dir.file("verivi.ini")), dir.file("b.dat"));
}

TEST_F(MainWindowTest, CloseButtonAsksFirstAndClosesThroughExit)
{
    auto w = start();
    w->show();
    openFile(*w, "a.dat");
    store.DataSaved = false;
    {
        ScriptedDialogs d;
        // Cancel refuses the close event: the window stays and the program does not end.
        d.answer(Dialogs::Cancel);
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(hooks.ended, 0);
    }
    {
        ScriptedDialogs d;
        // Yes saves the data to the chosen file first, but this close is still refused and no
        // settings file is written.
        d.answer(Dialogs::Yes).saveFile(dir.file("kept.dat"));
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(store.DataSaved);
        EXPECT_TRUE(dir.exists("kept.dat"));
        EXPECT_FALSE(dir.exists("verivi.ini"));
    }
    ScriptedDialogs d;
    // With the data saved, the close is accepted without a box, runs exit, and stores kept.dat as
    // the first recent file.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(hooks.ended, 1);
    EXPECT_EQ(Declarations::ReadSetting("Main", "LastTZFile(1)", dir.file("verivi.ini")), dir.file("kept.dat"));
}

TEST_F(MainWindowTest, OptionMenuFromTheWindowWritesReloadsAndShowsTimers)
{
    auto w = start();
    openFile(*w, "a.dat");
    // Scheduler is put in front so the test can see whether the option change returns to Timers.
    w->SSTabEx2()->tabBar()->setCurrentIndex(3);
    {
        ScriptedDialogs d;
        // Cancel leaves the file unchanged, moves the check back to RTC-NO and stays on Scheduler.
        d.answer(Dialogs::Cancel);
        item(*w, "mnuRTCyes")->trigger();
        EXPECT_EQ(Declarations::ReadSetting("Version", "HasRTC", dir.file("a.dat")), "0");
        EXPECT_TRUE(item(*w, "mnuRTCno")->isChecked());
        EXPECT_EQ(w->SSTabEx2()->currentIndex(), 3);
    }
    ScriptedDialogs d;
    d.answer(Dialogs::OK);
    // OK writes HasRTC=1 into the file and reloads it, recorded in dat.loads. It drops the editors
    // and shows a fresh Timers editor, so no Scheduler editor remains.
    item(*w, "mnuRTCyes")->trigger();
    EXPECT_EQ(Declarations::ReadSetting("Version", "HasRTC", dir.file("a.dat")), "1");
    EXPECT_TRUE(item(*w, "mnuRTCyes")->isChecked());
    EXPECT_FALSE(item(*w, "mnuRTCno")->isChecked());
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), 0);
    EXPECT_EQ(dat.loads.back(), dir.file("a.dat"));
    EXPECT_NE(w->existingEditor(Tab::Timers), nullptr);
    EXPECT_EQ(w->existingEditor(Tab::Scheduler), nullptr);
}

TEST_F(MainWindowTest, ViewersGetThePathAndAFailureIsShown)
{
    // Help is only handed to the viewer when this file is in the folder.
    dir.write("Verivi_Programmer7_7Beta.chm", "help");
    auto w = start();
    ScriptedDialogs d;
    // With no ErrorLogPath set, the log is looked for as error.log in the test folder.
    item(*w, "mnuErrorLog")->trigger();
    item(*w, "mnuCHM")->trigger();
    EXPECT_EQ(hooks.viewed,
              (std::vector<std::string>{dir.file("error.log"), dir.file("Verivi_Programmer7_7Beta.chm")}));
    EXPECT_TRUE(d.shown().empty());

    // With the viewer failing, each command shows an exclamation message naming the path it tried.
    hooks.viewerWorks = false;
    store.ErrorLogPath = dir.file("logs/error.log");
    item(*w, "mnuErrorLog")->trigger();
    item(*w, "mnuCHM")->trigger();
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(hooks.viewed[2], dir.file("logs/error.log"));
    EXPECT_NE(d.messages()[0].text.find(dir.file("logs/error.log")), std::string::npos);
    EXPECT_EQ(Dialogs::iconOf(d.messages()[0].style), Dialogs::Exclamation);
    EXPECT_NE(d.messages()[1].text.find(dir.file("Verivi_Programmer7_7Beta.chm")), std::string::npos);
}

TEST_F(MainWindowTest, HelpWithoutTheHelpFileSaysSoPlainly)
{
    auto w = start();
    ScriptedDialogs d;
    // Without the help file the viewer is never called; an information box whose text starts with
    // the fixed sentence appears instead.
    item(*w, "mnuCHM")->trigger();
    EXPECT_TRUE(hooks.viewed.empty());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Help");
    EXPECT_EQ(d.messages()[0].text.rfind("The help file is not included with Verivi.", 0), 0u);
    EXPECT_EQ(Dialogs::iconOf(d.messages()[0].style), Dialogs::Information);
}

TEST_F(MainWindowTest, NarrowWindowScrollsItsTabsAndReachesTheLastEditor)
{
    auto w = start();
    openFile(*w, "a.dat");
    // At 360 pixels wide the tabs no longer fit, which the next check confirms by comparing their
    // span with the bar's width.
    w->resize(360, 400);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_LE(w->width(), 360);
    QTabBar* bar = w->SSTabEx2()->tabBar();
    EXPECT_GT(bar->tabRect(TabCount - 1).right() - bar->tabRect(0).left(), bar->width());
    ScriptedDialogs d;
    // Selecting the last tab must scroll it fully into the bar's visible area.
    w->SSTabEx2()->setCurrentIndex(TabCount - 1);
    EXPECT_EQ(w->CurrentTabIndex(), TabCount - 1);
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(TabCount - 1)));
    EXPECT_EQ(bar->tabText(TabCount - 1).toStdString(), Tabs[TabCount - 1].caption);
}

TEST_F(MainWindowTest, PlacementFromABiggerScreenIsFittedToThisOne)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInch();
    // Converts pixels into the stored units, the inverse of the conversion the window makes when
    // reading them.
    auto twips = [&](int px) { return std::to_string(static_cast<int>(px * tpp)); };
    struct Case {
        const char* name;
        std::string keys;
    };
    // The first case is twice the screen size and starts 500 pixels past its right edge; the
    // second has no placement keys at all. Both must end inside the available area and wider than
    // half of it.
    const Case cases[] = {
        {"larger than the screen, off its right edge",
         "Window Width=" + twips(screen.width() * 2) + "\r\nWindow Height=" + twips(screen.height() * 2)
             + "\r\nWindow Top=" + twips(-200) + "\r\nWindow Left=" + twips(screen.right() + 500) + "\r\n"},
        {"no saved size or position", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("verivi.ini", "[Main]\r\n" + c.keys);
        auto w = start();
        EXPECT_TRUE(screen.contains(w->geometry()))
            << w->geometry().x() << "," << w->geometry().y() << " " << w->width() << "x" << w->height();
        EXPECT_GT(w->width(), screen.width() / 2);
    }
}

TEST(Splash, ShowsTheVersionThenOpensTheMainWindow)
{
    int opened = 0;
    // The splash deletes itself, so a QPointer is used to see it go.
    QPointer<Splash> splash = new Splash([&] { ++opened; });
    // The splash waits 2000 ms, then calls the callback exactly once and is destroyed.
    EXPECT_EQ(splash->Timer1()->interval(), 2000);
    EXPECT_TRUE(splash->Timer1()->isActive());
    EXPECT_TRUE(splash->isVisible());
    auto text = [&](const char* name) { return splash->findChild<QLabel*>(name)->text().toStdString(); };
    EXPECT_EQ(text("lblVersion"), "Version 7.7.0Beta");
    EXPECT_EQ(text("lblProductName"), "Verivi");
    EXPECT_EQ(text("lblCompanyProduct"), "VU40 Programmer");
    EXPECT_EQ(text("lblPlatform"), "Linux");
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(waitUntil([&] { return splash.isNull(); }));
    EXPECT_EQ(opened, 1);
}

TEST_F(MainWindowTest, SavedWindowStateIsTakenAtShow)
{
    for (int state : {Shell::Minimised, Shell::Maximised, Shell::Normal}) {
        dir.write("verivi.ini", "[Main]\r\nWindow State=" + std::to_string(state) + "\r\n");
        auto w = start();
        // The saved state is applied when the window is shown through showAsSaved, and placement
        // reports the same value.
        w->showAsSaved();
        EXPECT_EQ(w->isMinimized(), state == Shell::Minimised) << state;
        EXPECT_EQ(w->isMaximized(), state == Shell::Maximised) << state;
        EXPECT_EQ(w->placement().state, state);
    }
}

TEST(AboutBox, ShowsTheProgramAndItsVersion)
{
    About about;
    EXPECT_EQ(about.windowTitle(), "About Verivi Programmer");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 7.7.0Beta");
    EXPECT_EQ(about.findChild<QLabel*>("lblProductName")->text(), "Verivi VU40 Programmer");
    ASSERT_NE(about.findChild<QPushButton*>("OK"), nullptr);
    about.show();
    // Clicking OK hides the box.
    about.findChild<QPushButton*>("OK")->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(Company().windowTitle(), "Company Information");
}

TEST_F(MainWindowTest, LinkCommandsAreForwardedAndTheirMarksShown)
{
    // ComPort 0 with DTMFComPort 4 leaves the link in DTMF mode, and WhichSend 2 checks RTS for
    // PTT.
    dir.write("verivi.ini", "[Main]\r\nComPort=0\r\nWhichSend=2\r\nDTMFComPort=4\r\n");
    auto w = start();
    ASSERT_TRUE(item(*w, "mnuUseDTMFRTS")->isChecked());
    ScriptedDialogs d;
    // Choosing DTR swaps the check, keeps PTT on Com4, and writes WhichSend=1 to the settings file
    // at once.
    item(*w, "mnuUseDTMFDTR")->trigger();
    EXPECT_TRUE(item(*w, "mnuUseDTMFDTR")->isChecked());
    EXPECT_FALSE(item(*w, "mnuUseDTMFRTS")->isChecked());
    EXPECT_TRUE(w->mnuDTMFCom(4)->isChecked());
    EXPECT_EQ(Declarations::ReadSetting("Main", "WhichSend", dir.file("verivi.ini")), "1");

    // In DTMF mode the controller commands of the toolbar refuse.
    d.answer(Dialogs::Yes);
    // Restart first asks, answered Yes, then refuses just as Get Version does, which gives three
    // messages in all.
    w->toolbarButton(9)->trigger();
    w->toolbarButton(11)->trigger();
    ASSERT_EQ(d.messages().size(), 3u);
    EXPECT_EQ(d.messages()[0].title, "Restart");
    for (size_t i : {1u, 2u})
        EXPECT_EQ(d.messages()[i].text, "This feature can only be used with a direct serial connection");
}

TEST_F(MainWindowTest, ATabsEditorIsMadeOnceAndOnlyFocusedAfterwards)
{
    auto w = start();
    openFile(*w, "a.dat");
    QTabBar* bar = w->SSTabEx2()->tabBar();
    int before = TestEditor::created;
    bar->setCurrentIndex(3);
    EditorWindow* scheduler = w->existingEditor(Tab::Scheduler);
    ASSERT_NE(scheduler, nullptr);
    bar->setCurrentIndex(0);
    // Going back to Scheduler reuses its editor, so exactly one TestEditor was built for it.
    bar->setCurrentIndex(3);
    EXPECT_EQ(w->existingEditor(Tab::Scheduler), scheduler);
    EXPECT_EQ(TestEditor::created, before + 1);
}

TEST_F(MainWindowTest, SettingsFileThatIsAFolderStartsAndExitsCleanly)
{
    // A folder stands where the settings file should be: start and exit must run silently and
    // leave the folder in place.
    std::filesystem::create_directory(dir.file("verivi.ini"));
    ScriptedDialogs d;
    auto w = start();
    EXPECT_EQ(w->windowTitle(), "7.70");
    item(*w, "mnuFileExit")->trigger();
    EXPECT_EQ(hooks.ended, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("verivi.ini")));
    EXPECT_TRUE(d.shown().empty());
}

TEST_F(MainWindowTest, GetVersionButtonShowsNoToolTip)
{
    auto w = start();
    w->show();
    QWidget* getVersion = w->Toolbar1()->widgetForAction(w->toolbarButton(11));
    QWidget* open = w->Toolbar1()->widgetForAction(w->toolbarButton(1));
    // Tooltip help events are sent straight to each toolbar widget; Open must show its tooltip and
    // Get Version none.
    QHelpEvent onGetVersion(QEvent::ToolTip, QPoint(5, 5), getVersion->mapToGlobal(QPoint(5, 5)));
    QHelpEvent onOpen(QEvent::ToolTip, QPoint(5, 5), open->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(getVersion, &onGetVersion);
    EXPECT_FALSE(QToolTip::isVisible());
    QApplication::sendEvent(open, &onOpen);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Open DAT File");
    // Hides the tooltip so it does not linger into later tests.
    QToolTip::hideText();
}

TEST_F(MainWindowTest, OptionMenuReloadAlsoOpensTheUnlockCodesOnAConflict)
{
    dir.write("c.dat", tinyDat() + "Conflict=1\r\n");
    auto w = start();
    openFile(*w, "c.dat");
    ASSERT_EQ(hooks.unlockShown, 1);
    ScriptedDialogs d;
    // Changing an option menu reloads the file, which raises the conflict again and shows the
    // unlock codes a second time.
    item(*w, "mnuDVRWrite")->trigger();
    EXPECT_EQ(hooks.unlockShown, 2);
    EXPECT_FALSE(store.LockTerminatorConflict);
    EXPECT_NE(w->existingEditor(Tab::Timers), nullptr);
}

TEST_F(MainWindowTest, EveryMenuListsItsItemsInOrder)
{
    auto w = start();
    // "-" stands for a separator line.
    const std::pair<const char*, std::vector<std::string>> menus[] = {
        {"mnuFile", {"&Open", "-", "&Save", "Save &As", "-", "View Error Log", "-", "E&xit", "-"}},
        {"mnuFileConfig", {"&Use Serial Port", "&Use DTMF"}},
        {"mnuConfigSerialPort", {"DelayTime", "Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7", "Com8"}},
        {"mnuConfigDTMF",
         {"Set Interdigit Delay", "Set KeyUp Delay", "Use Com1 for PTT", "Use Com2 for PTT", "Use Com3 for PTT",
          "Use Com4 for PTT", "Use Com5 for PTT", "Use Com6 for PTT", "Use Com7 for PTT", "Use Com8 for PTT",
          "RTS for PTT", "DTR for PTT"}},
        {"mnuVU40", {"Upload to VU40", "Download from VU40", "Import a Linux Download File"}},
        {"mnuRTC", {"RTC-YES", "RTC-NO"}},
        {"mnuZE7", {"Yes", "No"}},
        {"mnuEEPROM", {"Yes", "No"}},
        {"mnuDVR", {"Write DVR Track info", "Don't Write DVR Track Info"}},
        {"mnuHelp", {"Help", "&About", "&Company Information"}},
    };
    // Separators are recorded as "-" so each menu can be compared with the list above.
    for (const auto& [name, expected] : menus) {
        QMenu* menu = item<QMenu>(*w, name);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> shown;
        for (QAction* a : menu->actions())
            shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        EXPECT_EQ(shown, expected) << name;
    }
    // The DTMF Test Pad and Manual Data Send are commands on the bar itself.
    EXPECT_EQ(item(*w, "MnuTestPad")->menu(), nullptr);
    EXPECT_EQ(item(*w, "MnuManualData")->menu(), nullptr);
}

TEST_F(MainWindowTest, RecentPathWithAnAmpersandIsShownAsItIsAndOpens)
{
    dir.write("R&D.dat", tinyDat());
    auto w = start();
    // Adds the recent entry directly, without opening the file first.
    w->fUpdateFilesList(dir.file("R&D.dat"));
    QAction* entry = w->mnuFilesList(1);
    ASSERT_NE(entry, nullptr);
    // "&&" is how a menu caption shows one "&" instead of a mnemonic.
    EXPECT_EQ(entry->text().toStdString(), dir.file("R&&D.dat"));
    // A new recent entry becomes the last action of the File menu.
    EXPECT_EQ(item<QMenu>(*w, "mnuFile")->actions().back(), entry);
    entry->trigger();
    // Triggering it opens the real path with a single ampersand.
    EXPECT_EQ(store.DatFilePath, dir.file("R&D.dat"));
    EXPECT_TRUE(store.FileLoaded);
}

TEST_F(MainWindowTest, ShortcutKeysRunTheirCommands)
{
    auto w = start();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(waitUntil([&] { return w->isActiveWindow(); }));
    openFile(*w, "a.dat");
    // Keys go to the main window, so its shortcuts handle them rather than an editor's.
    w->setFocus();

    {
        SCOPED_TRACE("Ctrl+O");
        ScriptedDialogs d;
        // An empty path leaves the open dialog cancelled, so a.dat stays loaded for Ctrl+S.
        d.openFile("");
        QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_FALSE(d.shown().empty());
        EXPECT_EQ(d.shown()[0].kind, ShownBox::OpenFile);
        EXPECT_EQ(d.shown()[0].title, "Open Controller Database File");
    }
    {
        SCOPED_TRACE("Ctrl+S");
        ScriptedDialogs d;
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        // Save writes straight to the loaded file without a dialog.
        EXPECT_EQ(dat.writes, std::vector<std::string>{dir.file("a.dat")});
        EXPECT_TRUE(d.shown().empty());
    }
    {
        SCOPED_TRACE("Ctrl+A");
        ScriptedDialogs d;
        // An empty path cancels Save As after its dialog is recorded.
        d.saveFile("");
        QTest::keyClick(w.get(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_FALSE(d.shown().empty());
        EXPECT_EQ(d.shown()[0].kind, ShownBox::SaveFile);
        EXPECT_EQ(d.shown()[0].title, "Save Controller Database File");
    }
    {
        SCOPED_TRACE("F1");
        dir.write("Verivi_Programmer7_7Beta.chm", "help");
        ScriptedDialogs d;
        QTest::keyClick(w.get(), Qt::Key_F1);
        EXPECT_EQ(hooks.viewed, std::vector<std::string>{dir.file("Verivi_Programmer7_7Beta.chm")});
    }
    {
        SCOPED_TRACE("Ctrl+X");
        ScriptedDialogs d;
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
        // Ctrl+X runs Exit, which ends the program once since the data is saved.
        EXPECT_EQ(hooks.ended, 1);
    }
}

TEST_F(MainWindowTest, AControllerWithAClockPutsZeroIntoTheSchedulerEditorWithoutShowingIt)
{
    // Clearing the maker brings back the program's own Scheduler editor, which has the
    // ClockCorrectionSet field.
    EditorFactory::setMaker(Tab::Scheduler, nullptr); // the program's own Scheduler editor
    auto w = start();
    openFile(*w, "a.dat");
    ASSERT_TRUE(store.FileLoaded);
    // A nonzero stored correction shows that the editor is given 0 rather than a copy of the
    // store.
    store.ClockCorrection = "7";
    ASSERT_EQ(w->existingEditor(Tab::Scheduler), nullptr);

    w->controllerHasClock();
    // Runs pending events before the checks.
    QApplication::processEvents();

    EditorWindow* e = w->existingEditor(Tab::Scheduler);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isVisible());
    // Timers stays in front while the Scheduler editor is built hidden.
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), static_cast<int>(Tab::Timers));
    auto* box = e->findChild<QLineEdit*>("ClockCorrectionSet");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(box->property("changeMark").toString(), "text"); // red text
    // The zero counts as an unapplied edit, so leaving the tab would meet the guard.
    EXPECT_EQ(e->EditState(), 1);
    EXPECT_EQ(store.ClockCorrection, "7"); // an unapplied edit, not a stored value
}
