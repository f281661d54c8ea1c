// The link commands as the main window offers them: the Configure menu's
// items and the toolbar's Restart and Get Version buttons.
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_timers.h"
#include "platform/inifile.h"
#include "platform/waits.h"
#include "shell/ui/verivi_main.h"
#include "store/store.h"

#include "fake_controller.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QAction>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Declarations;
using FC = FakeController;

namespace {

// Builds a real VeriviMain around a FakeController on COM2. SetUp writes PTT port 3 keyed by RTS
// to verivi.ini, so a window started without a ComPort key comes up in DTMF mode.
class LinkOnMainWindowTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{2};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        store.ProgramVersion = "7.70";
        IniFile::write(dir.file("verivi.ini"), "Main", "DTMFComPort", "3");
        IniFile::write(dir.file("verivi.ini"), "Main", "WhichSend", "2");
    }
    void TearDown() override
    {
        EXPECT_FALSE(link.port().isOpen());
        ComPort = DTMFComPort = WhichSend = 0;
    }
    std::unique_ptr<VeriviMain> start()
    {
        // The dat-file access passed in refuses every load, so starting the window brings in no
        // data file.
        return std::make_unique<VeriviMain>(
            Shell::DatFileAccess{[](const auto&) { return Declarations::LoadResult::Refused; }, [] { return true; }});
    }
    static QAction* item(VeriviMain& w, const char* name)
    {
        QAction* a = w.findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    std::optional<std::string> key(const char* name) const
    {
        return IniFile::read(dir.file("verivi.ini"), "Main", name);
    }
};

TEST_F(LinkOnMainWindowTest, MenuItemsFollowTheLinkSettings)
{
    auto w = start();
    EXPECT_TRUE(item(*w, "mnuDTMFCom3")->isChecked());
    EXPECT_TRUE(item(*w, "mnuUseDTMFRTS")->isChecked());

    // Picking COM2 switches to serial mode. DTMFComPort is written as 0 and both DTMF marks clear,
    // with no box because COM2 has a device.
    item(*w, "mnuCom2")->trigger();
    EXPECT_EQ(ComPort, 2);
    EXPECT_EQ(key("ComPort"), "2");
    EXPECT_EQ(key("DTMFComPort"), "0");
    EXPECT_TRUE(item(*w, "mnuCom2")->isChecked());
    EXPECT_FALSE(item(*w, "mnuDTMFCom3")->isChecked());
    EXPECT_FALSE(item(*w, "mnuUseDTMFRTS")->isChecked());
    EXPECT_TRUE(dialogs.shown().empty()) << "COM2 is the fake controller";

    dialogs.input("1");
    item(*w, "mnuSerialDelay")->trigger();
    EXPECT_EQ(SerialDelay, 1);
    EXPECT_EQ(key("SerialDelay"), "1");
    // Reset by hand because TearDown restores only ComPort, DTMFComPort and WhichSend.
    SerialDelay = 0;
}

TEST_F(LinkOnMainWindowTest, ToolbarRestartAndGetVersionTalkToTheController)
{
    IniFile::write(dir.file("verivi.ini"), "Main", "ComPort", "2");
    fc.onLine("1GetVersion", {FC::say("770+")});
    auto w = start();
    ASSERT_EQ(ComPort, 2);

    dialogs.answer(Dialogs::Yes);
    // Toolbar button 9 is Restart and 11 is Get Version. The controller receives Restart's three
    // lines and then Get Version's three, in that order.
    w->toolbarButton(9)->trigger();
    ASSERT_TRUE(fc.waitForLines(3));
    w->toolbarButton(11)->trigger();
    ASSERT_TRUE(fc.waitForLines(6));
    EXPECT_EQ(fc.received(), "\r7*530801\r7*530801\r\r\r1GetVersion\r");
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "The Firmware Version installed in this controller is 7.70+");
    EXPECT_FALSE(link.timers().enabled1());
    EXPECT_EQ(SerialTimerTicks, 0);
}

TEST_F(LinkOnMainWindowTest, ClicksDuringADownloadWaitBeepAndTheWaitStillEnds)
{
    IniFile::write(dir.file("verivi.ini"), "Main", "ComPort", "2");
    auto w = start();
    store.DataSaved = true;
    dialogs.answer(Dialogs::Yes); // Confirm Download; the controller never answers the probe
    int passes = 0;
    bool gaveUp = false;
    // setEventsHook returns the hook it replaces. The test's hook calls the link's own hook first
    // so that the download wait still advances, and the original is put back after the download.
    auto linkHook = Waits::setEventsHook(nullptr);
    Waits::setEventsHook([&] {
        linkHook();
        // On the second pass, while the download waits on a controller that never answers its
        // probe, five controls fire: Open, Get Version, Save As, the RTC item and a tab change.
        // Each must only beep, and the tab must stay on 0.
        if (++passes == 2) {
            w->toolbarButton(1)->trigger(); // Open
            w->toolbarButton(11)->trigger(); // Get Version
            item(*w, "mnuFileSaveAs")->trigger();
            item(*w, "mnuRTCyes")->trigger();
            w->SSTabEx2()->setCurrentIndex(3);
        }
        // A wait whose timer was stopped would never end.
        if (passes > 200 && !gaveUp) {
            gaveUp = true;
            // Closing the port is a last resort that ends the wait; the test expects it never to
            // be needed.
            link.port().close();
        }
    });

    w->toolbarButton(6)->trigger(); // Download
    Waits::setEventsHook(linkHook);

    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(dialogs.beeps(), 5);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    // Box 0 is the download confirmation and box 1 the timeout that ends the wait. Get Version was
    // never sent, and the link is idle with its timer stopped.
    EXPECT_EQ(boxes[1].title, "Serial Timeout");
    EXPECT_EQ(w->SSTabEx2()->currentIndex(), 0);
    EXPECT_EQ(fc.count("1GetVersion"), 0);
    EXPECT_FALSE(Link::Busy());
    EXPECT_FALSE(link.timers().enabled1());

    // The link is free again.
    fc.onLine("1GetVersion", {FC::say("770+")});
    w->toolbarButton(11)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[2].text, "The Firmware Version installed in this controller is 7.70+");
}

TEST_F(LinkOnMainWindowTest, ClosingThePortFromTheShellClosesTheLink)
{
    IniFile::write(dir.file("verivi.ini"), "Main", "ComPort", "2");
    auto w = start();
    Link::Operation op;
    link.port().setCommPort(2);
    link.port().open();
    // closeSerialPort on the window must close the link's port that was opened here on COM2.
    w->closeSerialPort();
    EXPECT_FALSE(link.port().isOpen());
}

} // namespace
