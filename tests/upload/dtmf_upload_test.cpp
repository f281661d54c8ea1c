// A DTMF upload on the air: the tones captured from the sound output and
// decoded by multimon-ng are exactly the unlock codes, the items' keys, the
// terminators and the lock codes the plan gives, all while the transmitter
// is keyed.
#include "upload/engine.h"

#include "link/link_settings.h"
#include "link/serial_link.h"
#include "store/store.h"

#include "link_reset.h"
#include "radio_doubles.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Declarations;
using namespace radio_doubles;

namespace {

// Notes its pauses among what happens to the PTT port.
struct NotingDtmf : Upload::DtmfChannel {
    explicit NotingDtmf(PttPort& p) : ptt(p) {}
    void pause(int ms) override { ptt.events.push_back("pause " + std::to_string(ms)); }
    PttPort& ptt;
};

} // namespace

TEST(DtmfUpload, TheDecodedTonesAreThePlannedKeys)
{
    PttPort ptt;
    ptt.writable = true;
    KeyedCapture sink{&ptt};
    ScriptedDialogs dialogs;
    ResetLinkSettings();
    DTMFComPort = 3;
    WhichSend = 2;

    Store s;
    s.Terminator = "D";
    s.Lock = "99";
    for (int p = 1; p <= 3; ++p)
        s.CurrentPortUnlock[p] = std::to_string(p) + "23";
    s.DTMFRegenPrefix[2] = "A5";
    s.DTMFPort[2] = "13";
    s.DTMFSpeech[2] = "1";
    s.DTMFRegenChanged[2] = Changed;
    s.PatchMute = "1";
    s.PatchMuteChanged = Changed;
    s.DR1Select = "0";
    s.DR1SelectChanged = Changed;
    store = s; // the unlock and lock codes are played from the program's store

    TxTemp = 30;
    sink.duringTone = [&ptt] { ptt.events.push_back("first tone"); };
    NotingDtmf channel{ptt};
    EXPECT_EQ(Upload::SendUpdate(Upload::Context{store, false}, channel, Link::NoProgress()), Upload::Outcome::Done);

    // The start: keyed, the key-up delay, then two bare carriage returns to
    // the keying port 50 ms apart, before the first tone.
    ASSERT_GE(ptt.events.size(), 6u);
    EXPECT_EQ(
        std::vector<std::string>(ptt.events.begin(), ptt.events.begin() + 6),
        (std::vector<std::string>{"open", "pause 30", "write \r keyed", "pause 50", "write \r keyed", "first tone"}));
    EXPECT_EQ(ptt.events.back(), "close");
    EXPECT_EQ(std::count_if(ptt.events.begin(), ptt.events.end(), [](const auto& e) { return e.starts_with("write"); }),
              2);

    EXPECT_EQ(decodedKeys(sink),
              "123D" // port 1's unlock code
              "*21042A5D*2117213D*211821D" // regeneration of port 2
              "99D" // its group closed
              "123D" // the special codes' group
              "2701D*21230D" // patch mute, DR1 select (tone code 2123)
              "99D" // closed
              "99D"); // the end steps' lock code
    ASSERT_FALSE(sink.keyedAtTone.empty());
    for (bool keyed : sink.keyedAtTone)
        EXPECT_TRUE(keyed);
    EXPECT_FALSE(ptt.keyed());
    EXPECT_EQ(store.DTMFRegenChanged[2], 0);
    EXPECT_EQ(store.DR1SelectChanged, 0);
    store = Store();
}

// The box comes once the transmitter is released, and names why the first
// key failed, not why the closing lock code failed after it.
TEST(DtmfUpload, ASilentSoundOutputIsToldAfterTheReleaseWithTheFirstReason)
{
    PttPort ptt;
    ptt.writable = true;
    KeyedCapture sink{&ptt};
    ScriptedDialogs dialogs;
    NotedBoxes boxes{ptt.events};
    ResetLinkSettings();
    DTMFComPort = 3;
    TxTemp = 0;
    store = Store();
    store.Terminator = "D";
    store.Lock = "99";
    store.CurrentPortUnlock[1] = "123";
    store.PatchMute = "1";
    store.PatchMuteChanged = Changed;

    sink.failWith("no sound device");
    sink.duringTone = [&sink] { sink.duringTone = [&sink] { sink.failWith("the sound server went away"); }; };
    Upload::DtmfChannel channel;
    EXPECT_EQ(Upload::SendUpdate(Upload::Context{store, false}, channel, Link::NoProgress()), Upload::Outcome::Failed);
    EXPECT_EQ(sink.attempts(), 2); // the first key, then the closing lock code's
    EXPECT_EQ(
        ptt.events,
        (std::vector<std::string>{"open", "write \r keyed", "write \r keyed", "close", "box Sound Output Error"}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "The DTMF tones could not be played.\r\n\r\nno sound device");
    EXPECT_EQ(store.PatchMuteChanged, Changed);
    store = Store();
}
