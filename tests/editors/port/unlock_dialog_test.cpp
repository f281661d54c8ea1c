// What only the unlock codes dialog window does: its names and captions,
// the box check when the focus leaves a box, Close and Escape refused while
// edits are unapplied, and the main window's hook showing it modally.
#include "editors/port/ui/unlock_dialog.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "shell/ui/shell_hooks.h"
#include "store/store.h"
#include "tests/editors/window_steps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

class UnlockDialogTest : public ::testing::Test {
protected:
    // InitProgram runs before ClearData so the store starts empty. Then port 1's current unlock,
    // port 2's pending unlock, the lock and the terminator are seeded, which the test reads back
    // through names such as CurrentPortUnlock_1 and NewPortUnlockSet_2.
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        store.CurrentPortUnlock[1] = "123";
        store.NewPortUnlock[2] = "55";
        store.Lock = "D";
        store.Terminator = "D";
    }
    // Clearing again keeps these seeded codes out of later tests.
    void TearDown() override { Declarations::ClearData(); }
};

TEST_F(UnlockDialogTest, ShowsCurrentAndPendingCodesChecksALeftBoxAndRefusesToCloseWithEdits)
{
    // The dialogs object records each message box raised while it lives, and answer() sets the
    // reply given to the next question.
    ScriptedDialogs dialogs;
    UnlockDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Unlock, Lock, and Terminator");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("CurrentPortUnlock_1")->text(), "123");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("CurrentLock")->text(), "D");
    auto* pending = dialog.findChild<QLineEdit*>("NewPortUnlockSet_2");
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->text(), "55");
    EXPECT_EQ(pending->property("changeMark").toString(), "text");
    for (const char* name : {"cmdSend", "cmdSave", "cmdRecord", "cmdCancel", "cmdClose"})
        EXPECT_NE(dialog.findChild<QPushButton*>(name), nullptr) << name;
    auto* lock = dialog.findChild<QLineEdit*>("NewLockSet");
    bool captioned = false;
    // The caption is matched by buddy and text, so any label pointing at NewLockSet with that
    // wording counts.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        captioned = captioned || (label->buddy() == lock && label->text() == "Global Lock");
    EXPECT_TRUE(captioned);

    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // setFocus only takes effect in an active window, so the test waits for activation before
    // focusing the lock box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    lock->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(lock)) << "lock";
    QTest::keyClicks(lock, "12345");
    // Moving the focus away runs the lock box's check on "12345": exactly one "Lock Code" message,
    // and the focus returns to the lock box.
    dialog.findChild<QLineEdit*>("NewTerminatorSet")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Lock Code");
    EXPECT_TRUE(EditorTests::GetsFocus(lock)) << "lock";

    // Escape with the lock edit unapplied leaves the dialog open and raises a second message
    // instead.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].title, "Unapplied Changes");

    // With Yes set as the reply, Cancel discards the typed lock, and Close can then hide the
    // dialog with an Accepted result.
    dialogs.answer(Dialogs::Yes);
    dialog.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(lock->text(), "");
    dialog.findChild<QPushButton*>("cmdClose")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(UnlockDialogTest, TheMainWindowsHookShowsTheDialogModally)
{
    ASSERT_TRUE(ShellHooks::showUnlockCodes);
    QString shown;
    // A zero-delay timer fires inside the modal loop the hook starts, so the lambda sees the
    // dialog, records its name and clicks Close, letting the hook return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        shown = modal->objectName();
        modal->findChild<QPushButton*>("cmdClose")->click();
    });
    QWidget parent;
    ShellHooks::showUnlockCodes(&parent);
    EXPECT_EQ(shown, "frmUnlock");
}

} // namespace
