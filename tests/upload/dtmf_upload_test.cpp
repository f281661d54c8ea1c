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

using namespace Declarations;
using namespace radio_doubles;

TEST(DtmfUpload, TheDecodedTonesAreThePlannedKeys)
{
    PttPort ptt;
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

    Upload::DtmfChannel channel;
    EXPECT_EQ(Upload::SendUpdate(Upload::Context{store, false}, channel, Link::NoProgress()), Upload::Outcome::Done);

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
