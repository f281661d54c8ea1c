// The main window's Manual Data Send and DTMF Test Pad menu commands and its
// Set Clock button reach their tools, and none starts while the link is busy.
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "scripted_dialogs.h"
#include "shell/ui/verivi_main.h"
#include "shell_doubles.h"
#include "store/store.h"
#include "temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ManualToolsMenu : public ::testing::Test {
protected:
    TempFolder dir;
    TinyDatFile dat;
    std::vector<std::string> opened; // titles of the modal windows shown
    QTimer closer;

    void SetUp() override
    {
        Declarations::store = Declarations::Store{};
        Declarations::ComPort = 0;
        // Each modal window that opens is noted and closed.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened.push_back(w->windowTitle().toStdString());
                w->close();
            }
        });
        closer.start(0);
    }
    void TearDown() override { Declarations::store = Declarations::Store{}; }
};

TEST_F(ManualToolsMenu, EachCommandOpensItsWindowModally)
{
    VeriviMain w(dat.access());
    w.findChild<QAction*>("MnuManualData")->trigger();
    w.findChild<QAction*>("MnuTestPad")->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"Manual Send Data To VU40", "DTMF Dialer"}));
    EXPECT_FALSE(Link::Busy());
}

TEST_F(ManualToolsMenu, NothingStartsWhileTheLinkIsBusy)
{
    VeriviMain w(dat.access());
    ScriptedDialogs dialogs;
    {
        Link::Operation download;
        w.findChild<QAction*>("MnuManualData")->trigger();
        w.findChild<QAction*>("MnuTestPad")->trigger();
        w.toolbarButton(10)->trigger();
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialogs.beeps(), 3);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ManualToolsMenu, SetClockButtonRunsTheClockCommand)
{
    VeriviMain w(dat.access());
    ScriptedDialogs dialogs;
    w.toolbarButton(10)->trigger(); // DTMF mode, no file: refused
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Set Clock");
}

} // namespace
