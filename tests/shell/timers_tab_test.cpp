// The main window with the registered Timers editor: shown in front after a
// load, kept while the user stays, refused leave with unapplied edits, and
// made anew with the new file's values after the next load.
#include "editors/port/ui/timers_window.h"
#include "platform/program_folder.h"
#include "scripted_dialogs.h"
#include "shell/ui/editor_window.h"
#include "shell/ui/verivi_main.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/option_menus.h"
#include "temp_folder.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

using Declarations::store;
using Shell::Tab;

namespace {

// Builds two DAT files that differ only in the first hang timer, then opens a main window with no
// file loaded, so the Timers editor can be driven through the File Open menu.
class TimersTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder points at the temporary folder for the test.
        ProgramFolder::setOverride(dir.path());
        store = Declarations::Store{};
        store.ProgramVersion = "7.70";
        store.ProgramVersionPrefix = "77";
        dir.write("a.dat", "[Version]\r\nFirmwareVersion=770\r\nConverted=770\r\n");
        store.DatFilePath = dir.file("a.dat");
        {
            AnswerNo quiet; // the report of defaulted items
            // Loading the minimal a.dat fills the store with a complete default set of data that
            // FileWrite can save.
            Declarations::FileLoad();
        }
        // Each pass sets HangTime1[1] and saves under that value's name, giving 11.dat and 22.dat.
        for (const char* hang : {"11", "22"}) {
            store.HangTime1[1] = hang;
            store.DatFilePath = dir.file(hang + std::string(".dat"));
            ASSERT_TRUE(Declarations::FileWrite());
        }
        // Cleared again so the window starts as if no file were open.
        store = Declarations::Store{};
        Declarations::optionMenus = {};
        w = std::make_unique<VeriviMain>();
    }
    void TearDown() override
    {
        w.reset();
        store = Declarations::Store{};
        Declarations::optionMenus = {};
    }
    void open(const std::string& name)
    {
        ScriptedDialogs d;
        // allowUnscriptedOk lets OK-only messages raised by the load pass without a script; the
        // file dialog returns the given path.
        d.allowUnscriptedOk(true);
        d.openFile(dir.file(name));
        w->findChild<QAction*>("mnuFileOpen")->trigger();
        ASSERT_TRUE(store.FileLoaded);
    }
    // Returns null while no Timers editor exists, so callers check before use.
    QLineEdit* hangTimer()
    {
        auto* editor = w->existingEditor(Tab::Timers);
        return editor ? editor->findChild<QLineEdit*>("HangTimer1_1") : nullptr;
    }

    TempFolder dir;
    std::unique_ptr<VeriviMain> w;
};

TEST_F(TimersTabTest, ALoadShowsTheTimersEditorAndTheNextLoadMakesItAnew)
{
    open("11.dat");
    ASSERT_NE(hangTimer(), nullptr);
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), 0);
    EXPECT_EQ(hangTimer()->text(), "11");
    // The QPointer follows the first editor, so the comparison after the next load can tell a new
    // editor from the kept one.
    QPointer<EditorWindow> first = w->existingEditor(Tab::Timers);
    hangTimer()->setText("12");

    {
        // The guard keeps the unapplied edit: no file dialog, no load.
        ScriptedDialogs d;
        w->findChild<QAction*>("mnuFileOpen")->trigger();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Unapplied Timer Changes");
    }
    EXPECT_EQ(hangTimer()->text(), "12");

    {
        ScriptedDialogs d;
        d.answer(Dialogs::Yes);
        // Cancelling the edit and answering Yes drops the unapplied change, so the next File Open
        // is no longer stopped by the guard.
        static_cast<HostedEditor*>(w->existingEditor(Tab::Timers))->view()->CancelChanges_Click();
    }
    open("22.dat");
    ASSERT_NE(hangTimer(), nullptr);
    EXPECT_NE(w->existingEditor(Tab::Timers), first.data());
    EXPECT_EQ(hangTimer()->text(), "22");
    // The editor made for the new file leaves TimersEditState at -1.
    EXPECT_EQ(store.TimersEditState, -1);
}

TEST_F(TimersTabTest, UnappliedTimerEditsKeepTheTabInFront)
{
    open("11.dat");
    hangTimer()->setText("13");
    {
        ScriptedDialogs d;
        // Leaving the Timers tab with an unapplied edit raises the message and keeps the current
        // index at 0.
        w->SSTabEx2()->setCurrentIndex(2);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Unapplied Timer Changes");
    }
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), 0);
    // Applying returns 0 and copies the field into store.HangTime1[1], after which the tab may be
    // left.
    EXPECT_EQ(w->existingEditor(Tab::Timers)->DoApply(), 0);
    EXPECT_EQ(store.HangTime1[1], "13");
    w->SSTabEx2()->setCurrentIndex(2);
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), 2);
    w->SSTabEx2()->setCurrentIndex(0);
    EXPECT_EQ(hangTimer()->text(), "13");
    // Back on the tab after the apply, the field shows 13 with no change mark.
    EXPECT_EQ(hangTimer()->property("changeMark").toString(), "");
}

} // namespace
