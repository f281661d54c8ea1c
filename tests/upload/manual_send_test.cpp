// The manual command window: its key filter, its sends over the serial link
// against the scripted controller and as DTMF tones, and its placement.
#include "upload/ui/manual_windows.h"

#include "fake_controller.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link_reset.h"
#include "radio_doubles.h"
#include "scripted_dialogs.h"
#include "store/settings_file.h"
#include "store/store.h"
#include "tables/init_dtmf.h"
#include "temp_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Declarations;
using namespace radio_doubles;
using FC = FakeController;

namespace {

TEST(ManualSendKeys, TheBoxTakesDtmfKeysUpperCasedAndBeepsAtTheRest)
{
    // The DTMF digit table is loaded before the filter is asked about any key.
    Init_DTMF::InitDTMFDigits();
    ScriptedDialogs dialogs;
    Upload::ManualSend rules;
    using K = Upload::ManualSend::Key;
    struct Case {
        char typed;
        K action;
        char taken;
    };
    // Lower-case a and d are taken upper-cased; digits, * and # are taken as typed; backspace
    // passes through; carriage return asks for a send and carries no character.
    const Case cases[] = {{'a', K::Take, 'A'}, {'d', K::Take, 'D'},   {'7', K::Take, '7'}, {'*', K::Take, '*'},
                          {'#', K::Take, '#'}, {'\b', K::Take, '\b'}, {'\r', K::Send, 0}};
    for (const Case& c : cases) {
        const auto r = rules.ManualSendData_KeyPress(c.typed);
        EXPECT_EQ(r.action, c.action) << int(c.typed);
        if (c.action == K::Take) {
            EXPECT_EQ(r.character, c.taken) << int(c.typed);
        }
    }
    EXPECT_EQ(dialogs.beeps(), 0);
    // E, e, x, space and + are swallowed, one beep each, so the count goes from 0 to 5.
    for (char refused : {'x', 'E', ' ', '+', 'e'})
        EXPECT_EQ(rules.ManualSendData_KeyPress(refused).action, K::Swallow) << refused;
    EXPECT_EQ(dialogs.beeps(), 5);
}

class ManualSendSerial : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{2};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        // The link settings are reset on both sides of each test, so ports and flags do not carry
        // over.
        ResetLinkSettings();
        ComPort = 2;
        Init_DTMF::InitDTMFDigits();
    }
    void TearDown() override { ResetLinkSettings(); }
};

TEST_F(ManualSendSerial, EnterSendsTheTypedLineBehindItsPrefixAndClosesThePort)
{
    fc.onLine("99912A#", {FC::say("+\r\n")});
    ManualSendWindow w;
    w.show();
    // Before the first edit there is nothing to send.
    QTest::mouseClick(w.Send(), Qt::LeftButton);
    EXPECT_EQ(fc.bytesReceived(), 0u);

    // The x is swallowed with one beep, and a is upper-cased, leaving "12A#".
    QTest::keyClicks(w.ManualSendData(), "12ax#");
    EXPECT_EQ(w.ManualSendData()->text(), "12A#");
    EXPECT_EQ(dialogs.beeps(), 1); // the x
    QTest::keyClick(w.ManualSendData(), Qt::Key_Return);
    ASSERT_TRUE(fc.waitForLines(2));
    // The typed text goes out behind the prefix "999", with a carriage return before the line and
    // another after it.
    EXPECT_EQ(fc.received(), "\r99912A#\r");
    EXPECT_EQ(LastCommandSent, "99912A#");
    // After a send the box is emptied and keeps focus, the port is closed again, and the window
    // stays open.
    EXPECT_TRUE(w.ManualSendData()->text().isEmpty());
    EXPECT_TRUE(w.ManualSendData()->hasFocus());
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_TRUE(w.isVisible());

    // The box was emptied by the send: the prefix alone goes next time, and
    // the controller's answer to the first line is not taken for anything.
    EXPECT_EQ(w.rules().PendingText(), "999");
    // The second send, with the box empty, sends "\r999\r", seen as lines "" and "999".
    QTest::mouseClick(w.Send(), Qt::LeftButton);
    ASSERT_TRUE(fc.waitForLines(4));
    EXPECT_EQ(fc.lines(), (std::vector<std::string>{"", "99912A#", "", "999"}));
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(Link::Busy());
}

TEST_F(ManualSendSerial, PastedTextIsRefusedLikeAnyOtherNonKeyAndFocusKeysPass)
{
    QApplication::clipboard()->setText("1\r2");
    ManualSendWindow w;
    w.show();
    QTest::keyClicks(w.ManualSendData(), "5");
    // Pasting with Ctrl+V inserts nothing and beeps once.
    QTest::keyClick(w.ManualSendData(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.ManualSendData()->text(), "5");
    EXPECT_EQ(dialogs.beeps(), 1);
    QTest::keyClick(w.ManualSendData(), Qt::Key_Backspace);
    EXPECT_TRUE(w.ManualSendData()->text().isEmpty());
    // Tab passes without a beep, and backspace edits the box as usual.
    QTest::keyClick(w.ManualSendData(), Qt::Key_Tab);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

TEST_F(ManualSendSerial, APortThatCannotOpenSendsNothingAndTheWindowStays)
{
    // COM5 is mapped to a file that does not exist, so opening the port fails.
    dir.write("verivi.ini", "[Ports]\r\nCOM5=" + dir.file("no-such-tty") + "\r\n");
    ComPort = 5;
    ManualSendWindow w;
    w.show();
    QTest::keyClicks(w.ManualSendData(), "5");
    QTest::mouseClick(w.Send(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Serial Port Error");
    // After the error box, PortOpenFailed is back at 0, no byte reaches the controller, and the
    // box is still emptied.
    EXPECT_EQ(PortOpenFailed, 0);
    EXPECT_EQ(fc.bytesReceived(), 0u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.ManualSendData()->text().isEmpty());
}

TEST_F(ManualSendSerial, ThePlacementComesFromItsSectionAndIsWrittenBackAtClose)
{
    // 15 twips to a pixel on the offscreen screen's 96 dots an inch.
    dir.write("verivi.ini",
              "[Manualsend]\r\nWindow Width=6000\r\nWindow Height=tall\r\nWindow Top=1500\r\n"
              "Window Left=3000\r\nWindow State=9\r\n");
    // At 15 twips a pixel, width 6000 gives 400, left 3000 gives 200 and top 1500 gives 100. The
    // unreadable height "tall" leaves the window at its design height.
    int designHeight = 0;
    {
        ManualSendWindow w;
        designHeight = w.height();
        EXPECT_EQ(w.width(), 400);
        EXPECT_EQ(w.geometry().topLeft(), QPoint(200, 100));
        QTest::mouseClick(w.Close(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        // 480 pixels are written back as 480 × 15 = 7200 twips, and state 9 is written back as
        // "0".
        w.resize(480, designHeight); // unloading writes the placement again
    }
    const std::string ini = dir.file("verivi.ini");
    EXPECT_EQ(ReadSetting("Manualsend", "Window Width", ini), "7200");
    EXPECT_EQ(ReadSetting("Manualsend", "Window Height", ini), std::to_string(designHeight * 15));
    EXPECT_EQ(ReadSetting("Manualsend", "Window Left", ini), "3000");
    EXPECT_EQ(ReadSetting("Manualsend", "Window State", ini), "0");
}

TEST_F(ManualSendSerial, TheWindowDoesNotOpenWhileTheLinkIsBusy)
{
    // Holding this operation marks the link busy for the whole test.
    Link::Operation download;
    // Should a window open after all, it is closed, so the test fails rather
    // than waits.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(0);
    Upload::ShowManualSend(nullptr);
    Upload::ShowTouchTonePad(nullptr);
    // Neither window opens; each of the two requests beeps once instead.
    EXPECT_EQ(dialogs.beeps(), 2);
}

class ManualSendDtmf : public ::testing::Test {
protected:
    TempFolder dir; // the window keeps its placement in the program folder
    PttPort ptt;
    KeyedCapture sink{&ptt};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        ResetLinkSettings();
        // DTMF output goes through the PTT double on port 4. Lock "99" and terminator "D" are set,
        // yet the test expects only the typed keys on the air.
        DTMFComPort = 4;
        Init_DTMF::InitDTMFDigits();
        ClearData();
        store.Lock = "99";
        store.Terminator = "D";
    }
    void TearDown() override
    {
        ResetLinkSettings();
        ClearData();
    }
};

TEST_F(ManualSendDtmf, TheTypedKeysGoOnTheAirKeyedAndNothingElse)
{
    ManualSendWindow w;
    w.show();
    QTest::keyClicks(w.ManualSendData(), "*21a0#");
    EXPECT_EQ(w.rules().PendingText(), "*21A0#");
    QTest::keyClick(w.ManualSendData(), Qt::Key_Enter);
    EXPECT_EQ(decodedKeys(sink), "*21A0#");
    // The transmitter is keyed during each of the six tones, opened once, then released and
    // closed.
    EXPECT_EQ(sink.keyedAtTone, std::vector<bool>(6, true));
    EXPECT_EQ(ptt.opens, 1);
    EXPECT_FALSE(ptt.keyed());
    EXPECT_FALSE(ptt.isOpen());
    // Emptied: nothing to send now, and no tones.
    EXPECT_TRUE(w.rules().PendingText().empty());
    QTest::mouseClick(w.Send(), Qt::LeftButton);
    // Sending with the box empty plays no tone, so the attempt count stays at 6 and the port is
    // not opened again.
    EXPECT_EQ(sink.attempts(), 6);
    EXPECT_EQ(ptt.opens, 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ManualSendDtmf, AFailedKeyingOrSoundOutputIsReportedAndLeavesTheTransmitterReleased)
{
    ManualSendWindow w;
    w.show();
    // With keying failing, no tone is attempted, a PTT error box is shown, and PortOpenFailed is
    // left at 0.
    ptt.failOpen = true;
    QTest::keyClicks(w.ManualSendData(), "12");
    QTest::mouseClick(w.Send(), Qt::LeftButton);
    EXPECT_EQ(sink.attempts(), 0);
    EXPECT_EQ(PortOpenFailed, 0);

    ptt.failOpen = false;
    sink.failWith("no sound device");
    QTest::keyClicks(w.ManualSendData(), "34");
    QTest::mouseClick(w.Send(), Qt::LeftButton);
    // A sound failure stops playback at the first key, leaves the transmitter released, and shows
    // a second box whose text quotes the device's error.
    EXPECT_EQ(sink.attempts(), 1); // stopped at the first key
    EXPECT_FALSE(ptt.isOpen());

    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Com Port for PTT Port Error");
    EXPECT_EQ(boxes[1].title, "Sound Output Error");
    EXPECT_NE(boxes[1].text.find("no sound device"), std::string::npos);
}

} // namespace
