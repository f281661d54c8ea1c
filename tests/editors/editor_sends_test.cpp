// The editors' sends hold the link while they run: a button pressed in the
// middle of one (its waits and tones let window events run) beeps and sends
// nothing, so two exchanges never interleave on one port.
#include "editors/automation/erase_macros.h"
#include "editors/automation/track_upload.h"
#include "editors/port/tx_statistics.h"
#include "editors/port/unlock_codes.h"
#include "upload/controller_clock.h"

#include "../upload/radio_doubles.h"
#include "fake_controller.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link_reset.h"
#include "platform/waits.h"
#include "scripted_dialogs.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace Declarations;
using FC = FakeController;

namespace {

QDateTime afternoon() { return QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9)); }

class EditorSends : public ::testing::Test {
protected:
    TempFolder dir;
    ScriptedDialogs dialogs;
    Unlock::UnlockCodes codes{store};
    MessageMacros::TrackUpload track{store};

    void SetUp() override
    {
        ResetLinkSettings();
        ClearData();
        store.FileLoaded = true;
        store.CurrentPortUnlock[1] = "123";
        store.Lock = "99";
        store.Terminator = "C";
    }
    void TearDown() override
    {
        EXPECT_FALSE(Link::Busy());
        ResetLinkSettings();
        ClearData();
    }
    // Every other editor send, as its button would start it.
    void pressEveryOtherSend()
    {
        codes.Type(Unlock::Port2, "2468");
        codes.Send();
        EXPECT_FALSE(Macros::Erase_Click(store));
        EXPECT_EQ(track.Send(), MessageMacros::TrackUpload::Result::Busy);
        EXPECT_EQ(TxStatistics::Query(), TxStatistics::Outcome::NotSent);
        EXPECT_EQ(TxStatistics::Reset(1), TxStatistics::Outcome::NotSent);
        Upload::SetClock(afternoon);
    }
};

TEST_F(EditorSends, DuringTheClocksWaitForTheControllerEveryOtherSendBeeps)
{
    FakeController fc{1};
    ControllerLink link{fc};
    ComPort = 1;
    fc.onLine("1*5101070324", {FC::late(3, "+")});
    fc.onLine("1*5100140509", {FC::say("+")});
    // A button pressed while the date line awaits its answer: the events
    // that a pass of the wait lets run.
    bool pressed = false;
    Waits::Hook syncs = Waits::setEventsHook(nullptr);
    Waits::setEventsHook([&] {
        syncs();
        if (!pressed && fc.count("1*5101070324") == 1) {
            pressed = true;
            pressEveryOtherSend();
        }
    });
    Upload::SetClock(afternoon);
    Waits::setEventsHook(syncs);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(dialogs.beeps(), 6);
    EXPECT_EQ(fc.received(), "\r1*5101070324\r1*5100140509\r");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Done");
    EXPECT_EQ(store.NewPortUnlockChanged[2], 0);
}

TEST_F(EditorSends, WhileATrackUploadPlaysEveryOtherSendBeeps)
{
    radio_doubles::PttPort ptt;
    radio_doubles::KeyedCapture sink{&ptt};
    DTMFComPort = 2;
    sink.duringTone = [&] { pressEveryOtherSend(); };
    EXPECT_EQ(track.Send(), MessageMacros::TrackUpload::Result::CommandsOnly);
    EXPECT_EQ(dialogs.beeps(), 6);
    EXPECT_EQ(radio_doubles::decodedKeys(sink), "123C*70021C*70011C99C");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(ptt.opens, 1);
}

} // namespace
