// The main window's download and import commands and the transfers'
// progress window with its Escape button.
#include "link/link_settings.h"
#include "link/transfers.h"
#include "link/ui/transfer_progress.h"
#include "shell/ui/verivi_main.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/store.h"

#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

// The first transfer cancels through the button and the second through the Escape key. The cancel
// flag outlives end(), so clearCancel() must run before the window is reused or the next transfer
// would start out cancelled.
TEST(TransferProgressWindow, ShowsTheTransferAndEscapeCancelsIt)
{
    TransferProgressWindow w;

    w.begin("Downloading From RTC", Link::TransferStage, 70);
    w.step(12);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Downloading From RTC");
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.ProgressBar1()->maximum(), 70);
    EXPECT_EQ(w.ProgressBar1()->value(), 12);
    EXPECT_EQ(w.Cancel()->text(), "&Escape");

    EXPECT_FALSE(w.cancelRequested());
    w.Cancel()->click();
    EXPECT_TRUE(w.cancelRequested());
    w.end();
    EXPECT_FALSE(w.isVisible());
    w.clearCancel();
    EXPECT_FALSE(w.cancelRequested());

    // The Escape key cancels too; the window does not just go away.
    w.begin("Downloading From VU40", Link::TransferStage, 4546);
    // The key only raises the flag and the window stays visible; only end() hides it.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.cancelRequested());
    EXPECT_TRUE(w.isVisible());
    w.end();
    w.clearCancel();
}

// The window gets the file load and write through two lambdas that forward to
// Declarations::FileLoad and FileWrite.
class MainWindowCommands : public ::testing::Test {
protected:
    TempFolder dir;
    ScriptedDialogs dialogs;
    VeriviMain w{Shell::DatFileAccess{[](const auto& option) { return Declarations::FileLoad(option); },
                                      [] { return Declarations::FileWrite(); }}};

    // ComPort is global state read by the download commands, so it is put back to 0 after every
    // test.
    void TearDown() override { Declarations::ComPort = 0; }
};

// With ComPort 0 the menu item and toolbar button 6 reach the same check, so each one gives
// exactly one "Unable to download in DTMF Mode" box.
TEST_F(MainWindowCommands, MenuItemAndToolbarButtonRunTheDownload)
{
    Declarations::ComPort = 0;
    w.findChild<QAction*>("mnuVU40Download")->trigger();
    w.toolbarButton(6)->trigger();

    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const auto& box : dialogs.messages())
        EXPECT_EQ(box.title, "Unable to download in DTMF Mode");
}

// A two-line main.mem is far too short to decode, so the decode error is the second box. The
// import must also disable the tab and clear FileLoaded that were set here.
TEST_F(MainWindowCommands, AFailedImportLeavesNothingShownAsLoaded)
{
    store.FileLoaded = true;
    w.SSTabEx2()->setEnabled(true);
    dir.write("main.mem", "0,1\r\n1,2\r\n");
    dialogs.openFile(dir.file("main.mem"));

    w.findChild<QAction*>("mnuImportLinux")->trigger();

    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].title, "ERAM Decode Error");
    EXPECT_FALSE(w.SSTabEx2()->isEnabled());
    EXPECT_FALSE(store.FileLoaded);
}

} // namespace
