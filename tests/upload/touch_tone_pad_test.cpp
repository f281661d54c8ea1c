// The touch-tone pad: the keys it plays as a decoder hears them, the number
// it collects, and the transmitter it keys and always releases.
#include "upload/ui/manual_windows.h"

#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link_reset.h"
#include "radio_doubles.h"
#include "scripted_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Declarations;
using namespace radio_doubles;

namespace {

class PadTest : public ::testing::Test {
protected:
    PttPort ptt;
    KeyedCapture sink{&ptt};
    ScriptedDialogs dialogs;

    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        ResetLinkSettings();
        DTMFComPort = 3;
        WhichSend = 1;
    }
    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
};

TEST_F(PadTest, EveryKeyAndTypedKeyPlaysItsToneAndJoinsTheNumber)
{
    TouchTonePadWindow w;
    w.show();
    std::string captions;
    for (const auto& k : Upload::TouchTonePad::Keys) {
        ASSERT_NE(w.cmdNum(k.index), nullptr) << k.caption;
        EXPECT_EQ(w.cmdNum(k.index)->text().toStdString(), k.caption);
        QTest::mouseClick(w.cmdNum(k.index), Qt::LeftButton);
        captions += k.caption;
    }
    EXPECT_EQ(captions, "123A456B789C*0#D");
    // Typed while the pad is active, whichever of its controls has the focus;
    // a lower-case letter has no tone but joins the number.
    QTest::keyClicks(w.cmdNum(5), "5");
    QTest::keyClicks(&w, "a");
    EXPECT_EQ(w.txtNum()->text().toStdString(), captions + "5a");
    EXPECT_EQ(decodedKeys(sink), captions + "5");
    EXPECT_EQ(sink.attempts(), 17);

    QTest::mouseClick(button(w, "Clear"), Qt::LeftButton);
    EXPECT_TRUE(w.txtNum()->text().isEmpty());
    // The pad plays whether or not the transmitter is keyed.
    EXPECT_EQ(sink.keyedAtTone, std::vector<bool>(17, false));
}

TEST_F(PadTest, TxKeysRxReleasesAndClosingThePadReleases)
{
    TouchTonePadWindow w;
    w.show();
    QTest::mouseClick(button(w, "TxSet"), Qt::LeftButton);
    EXPECT_TRUE(ptt.keyed());
    EXPECT_EQ(ptt.commPort(), 3);
    EXPECT_TRUE(ptt.dtrEnable());
    QTest::mouseClick(w.cmdNum(7), Qt::LeftButton);
    QTest::mouseClick(button(w, "RxSet"), Qt::LeftButton);
    EXPECT_FALSE(ptt.isOpen());
    QTest::mouseClick(w.cmdNum(8), Qt::LeftButton);
    EXPECT_EQ(sink.keyedAtTone, (std::vector<bool>{true, false}));

    QTest::mouseClick(button(w, "TxSet"), Qt::LeftButton);
    EXPECT_TRUE(ptt.keyed());
    QTest::mouseClick(button(w, "Exit"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(ptt.isOpen());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PadTest, ClosedWhileAKeyPlaysTheTransmitterStaysReleased)
{
    TouchTonePadWindow w;
    w.show();
    QTest::mouseClick(button(w, "TxSet"), Qt::LeftButton);
    ASSERT_TRUE(ptt.keyed());
    // The window is closed during the tone, and a Tx click queued behind the
    // close arrives before the key handler has finished.
    sink.duringTone = [&] {
        QMetaObject::invokeMethod(&w, "close", Qt::QueuedConnection);
        QMetaObject::invokeMethod(button(w, "TxSet"), "click", Qt::QueuedConnection);
    };
    QTest::mouseClick(w.cmdNum(9), Qt::LeftButton);
    EXPECT_EQ(sink.keyedAtTone, std::vector<bool>{true});
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(ptt.keyed());
    EXPECT_FALSE(ptt.isOpen());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ptt.isOpen());
}

TEST_F(PadTest, TxWithNoPttPortChosenSaysWhereToChooseOne)
{
    DTMFComPort = 0;
    TouchTonePadWindow w;
    w.show();
    QTest::mouseClick(button(w, "TxSet"), Qt::LeftButton);
    EXPECT_EQ(ptt.opens, 0);
    EXPECT_FALSE(ptt.keyed());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Com Port for PTT Port Error");
    EXPECT_EQ(dialogs.messages()[0].style, Dialogs::Exclamation | Dialogs::OKOnly);
    EXPECT_EQ(dialogs.messages()[0].text,
              "No port is chosen to key the transmitter.\r\n\r\n"
              "Choose the port wired to the transmitter's keying line in the Configure Verivi menu, under Use DTMF "
              "(Use Com1 for PTT to Use Com8 for PTT), and try again.");

    // Once a port is chosen the same click keys it.
    DTMFComPort = 2;
    QTest::mouseClick(button(w, "TxSet"), Qt::LeftButton);
    EXPECT_TRUE(ptt.keyed());
    EXPECT_EQ(ptt.commPort(), 2);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(PadTest, ASilentSoundOutputReleasesTheTransmitterThenIsReported)
{
    TouchTonePadWindow w;
    w.show();
    NotedBoxes boxes{ptt.events};
    QTest::mouseClick(button(w, "TxSet"), Qt::LeftButton);
    sink.failWith("no sound device");
    QTest::mouseClick(w.cmdNum(0), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Sound Output Error");
    EXPECT_EQ(ptt.events, (std::vector<std::string>{"open", "close", "box Sound Output Error"}));
    EXPECT_EQ(w.txtNum()->text(), "0");
}

} // namespace
