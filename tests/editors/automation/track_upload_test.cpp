// The voice-recorder track upload: what reaches the controller (serial
// bytes from the fake controller, DTMF keys from a recording channel), what
// plays, and which box the user sees, with a WAV file, without one, with a
// broken or missing one, and with a port that cannot be opened.
#include "../../upload/radio_doubles.h"
#include "../../upload/recording_channel.h"
#include "capture_sink.h"
#include "editors/automation/track_upload.h"
#include "fake_controller.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/tones.h"
#include "link_reset.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "sleep_log.h"
#include "store/store.h"
#include "temp_folder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using Declarations::store;
using MessageMacros::TrackUpload;
using Result = MessageMacros::TrackUpload::Result;

namespace {

// The body of the "Success!" box after a track is played.
const char* const Advice = "DVR recordings are stored in the ISD chip on your controller. In order to ensure that "
                           "tracks are recoverable it is important that the positioning data is saved. To achieve "
                           "this it is imperative that a DOWNLOAD from the controller is done after you are finished "
                           "either making over the air recordings or using Verivi.";

// The members are built in declaration order, so progress exists before upload's callback can add
// to it. Each entry in progress records one call of that callback with its shown flag.
class TrackFixture : public ::testing::Test {
protected:
    TempFolder dir;
    ScriptedDialogs dialogs;
    CaptureSink sink;
    std::vector<bool> progress;
    TrackUpload upload{store, [this](bool shown) { progress.push_back(shown); }};

    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        ResetLinkSettings();
        store.Terminator = "C";
        // A WAV image made from two tones is the track that the loader accepts. broken.wav starts
        // like a WAV but has no usable content after the header.
        const auto wav = modBox::DualToneImage(697, 1209, 0.05);
        dir.write("track.wav", std::string(wav.begin(), wav.end()));
        dir.write("broken.wav", "RIFF\x10\0\0\0WAVEjunk");
        // Every test sends track 12, so the serial lines and DTMF keys below are the same in each.
        upload.SetTrack(12);
    }
    void TearDown() override
    {
        // The port is closed and ComPort set back to 0, so a later test does not find it open or
        // selected.
        Link::ClosePort();
        Declarations::ComPort = 0;
        Declarations::ClearData();
    }
    // The titles of the boxes shown, in the order they appeared.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (const auto& box : dialogs.messages())
            t.push_back(box.title);
        return t;
    }
};

// The fake controller stands behind port 1, and ControllerLink routes the link's serial traffic to
// it.
class SerialTrack : public TrackFixture {
protected:
    FakeController fc{1};
    ControllerLink link{fc};
    // What the fake has received once it holds as many bytes as expected
    // (the last bytes need no answer, so nothing else waits for them).
    std::string received(const std::string& expected)
    {
        // The final bytes need no answer, so Send can return before they arrive. Polling until all
        // are received, with a 20 second limit, keeps a stalled send from blocking forever.
        // Whatever has arrived is returned, even if it is short, so the comparison shows what is
        // missing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fc.bytesReceived() < expected.size() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return fc.received();
    }
    void SetUp() override
    {
        TrackFixture::SetUp();
        // A nonzero ComPort selects the serial path of Send rather than DTMF.
        Declarations::ComPort = 1;
    }
};

TEST_F(SerialTrack, CommandsBracketThePlayedFileThenTheAdvice)
{
    upload.SetFile(dir.file("track.wav"));
    SleepLog pauses;
    EXPECT_EQ(upload.Send(), Result::Recorded);
    // Only the port opening's carriage return, then 100 ms; 250 ms after the first line.
    EXPECT_EQ(received("\r1*700212\r1*700112\rGS"), "\r1*700212\r1*700112\rGS");
    // The progress box is shown once, then hidden twice. After Send returns the port is closed
    // again.
    EXPECT_EQ(pauses.events, (std::vector<std::string>{"pause 100", "pause 250"}));
    EXPECT_EQ(sink.played().size(), 1u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Success!");
    EXPECT_EQ(dialogs.messages()[0].text, Advice);
    EXPECT_EQ(progress, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(link.port().isOpen());
}

TEST_F(SerialTrack, WithoutAFileOnlyTheCommandsGo)
{
    // Without a file nothing plays and no box appears, and the line sequence ends in "G" where a
    // played file ends in "GS".
    EXPECT_EQ(upload.Send(), Result::CommandsOnly);
    EXPECT_EQ(received("\r1*700212\r1*700112\rG"), "\r1*700212\r1*700112\rG");
    EXPECT_EQ(sink.attempts(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(link.port().isOpen());
}

TEST_F(SerialTrack, ABrokenOrMissingFileIsRefusedBeforeAnythingIsSent)
{
    // Each name is checked on its own, so the boxes are cleared first. The message must name the
    // refused path.
    for (const std::string name : {"broken.wav", "missing.wav"}) {
        dialogs.clear();
        upload.SetFile(dir.file(name));
        EXPECT_EQ(upload.Send(), Result::Refused) << name;
        ASSERT_EQ(dialogs.messages().size(), 1u) << name;
        EXPECT_EQ(dialogs.messages()[0].title, "DVR Wave Record");
        EXPECT_NE(dialogs.messages()[0].text.find(dir.file(name)), std::string::npos);
    }
    // Refusal happens before the port is opened or the progress box is shown.
    EXPECT_EQ(fc.received(), "");
    EXPECT_EQ(sink.attempts(), 0);
    EXPECT_TRUE(progress.empty());
}

TEST_F(SerialTrack, AFileThatDoesNotPlayIsNoSuccess)
{
    sink.failWith("no sound device");
    upload.SetFile(dir.file("track.wav"));
    // A play failure still sends the full sequence, including the stop, but the result is Failed
    // and the box shows the sink's error text.
    EXPECT_EQ(upload.Send(), Result::Failed);
    // The recording is still stopped.
    EXPECT_EQ(received("\r1*700212\r1*700112\rGS"), "\r1*700212\r1*700112\rGS");
    EXPECT_EQ(titles(), (std::vector<std::string>{"DVR Wave Record"}));
    EXPECT_NE(dialogs.messages()[0].text.find("no sound device"), std::string::npos);
}

TEST_F(TrackFixture, APortThatCannotBeOpenedStopsTheUpload)
{
    // The ini file maps COM6 to a path that does not exist, so opening port 6 fails.
    dir.write("verivi.ini", "[Ports]\r\nCOM6=" + dir.file("no-such-tty") + "\r\n");
    Declarations::ComPort = 6;
    upload.SetFile(dir.file("track.wav"));
    EXPECT_EQ(upload.Send(), Result::Failed);
    EXPECT_EQ(sink.attempts(), 0);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Serial Port Error"}));
    // The progress box is shown and then hidden around the failed open, and nothing plays.
    EXPECT_EQ(progress, (std::vector<bool>{true, false}));
}

TEST_F(TrackFixture, DtmfPlaysTheTrackDigitsWithTheTerminatorAndTheFileBeforeLocking)
{
    RecordingChannel channel(true);
    upload.SetFile(dir.file("track.wav"));
    // The channel is connected and unlocked on port 1. Each command goes as keys ending in the
    // terminator "C", with the file played between them, and the channel is closed after the
    // second command.
    EXPECT_EQ(upload.Send(channel), Result::Recorded);
    EXPECT_EQ(
        channel.calls,
        (std::vector<std::string>{"connect", "unlock 1", "keys 11 7 0 0 2 1 2 C", "keys 11 7 0 0 1 1 2 C", "close"}));
    EXPECT_EQ(channel.paused, 1000);
    EXPECT_EQ(sink.played().size(), 1u);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Success!"}));
}

// Each failure stops without success; the box for tones or a file that did
// not play comes once the transmitter is released.
TEST_F(TrackFixture, DtmfFailuresStopWithoutSuccessToldAfterTheRelease)
{
    // calls is the expected record of channel calls, with each box noted in order. This shows
    // whether a box comes before or after "close".
    struct Case {
        const char* what;
        bool keyingFails;
        bool tonesFail;
        const char* fileFailure;
        int filePlays;
        std::vector<std::string> calls; // with the boxes among them
    };
    const std::string first = "keys 11 7 0 0 2 1 2 C", second = "keys 11 7 0 0 1 1 2 C";
    // clang-format off
    const Case cases[] = {
        // The keying reported itself.
        {"keying", true,  false, "",                0, {"connect", "disconnect"}},
        {"tones",  false, true,  "",                0, {"connect", "unlock 1", first, "close", "box DVR Wave Record"}},
        {"file",   false, false, "no sound device", 1, {"connect", "unlock 1", first, second, "close",
                                                        "box DVR Wave Record"}},
    };
    // clang-format on
    upload.SetFile(dir.file("track.wav"));
    // A single upload and sink are reused, so each case counts plays from its own starting value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingChannel channel(true);
        channel.openFails = c.keyingFails;
        channel.soundFails = c.tonesFail;
        sink.failWith(c.fileFailure);
        const int plays = sink.attempts();
        // NotedBoxes writes each box shown into channel.calls as "box <title>".
        radio_doubles::NotedBoxes noted{channel.calls};
        EXPECT_EQ(upload.Send(channel), Result::Failed);
        EXPECT_EQ(channel.calls, c.calls);
        EXPECT_EQ(sink.attempts() - plays, c.filePlays);
    }
    // The last case's box carries the play error text.
    EXPECT_NE(dialogs.messages().back().text.find("no sound device"), std::string::npos);
}

TEST_F(TrackFixture, DtmfOnTheAirWaitsHalfASecondAfterKeyingNotTheKeyUpDelayToo)
{
    radio_doubles::PttPort ptt;
    radio_doubles::KeyedCapture keyed{&ptt};
    // DTMFComPort 2 selects the keyed transmitter path with no channel. The unlock code 123,
    // terminator C and lock code 99 surround each command in the decoded keys.
    Declarations::DTMFComPort = 2;
    Declarations::TxTemp = 40;
    store.CurrentPortUnlock[1] = "123";
    store.Lock = "99";
    SleepLog log;
    keyed.events = &log.events;
    EXPECT_EQ(upload.Send(), Result::CommandsOnly);
    keyed.events = nullptr;
    EXPECT_EQ(radio_doubles::decodedKeys(keyed), "123C*700212C*700112C99C");
    // Each keying is followed by one 500 ms pause before its tones, with no further delay added.
    EXPECT_EQ(log.collapsed(), (std::vector<std::string>{"pause 500", "tone x12", "pause 500", "tone x11"}));
    // The transmitter is keyed for every tone that is sent, and it is released once Send returns.
    EXPECT_EQ(keyed.keyedAtTone, std::vector<bool>(keyed.keyedAtTone.size(), true));
    EXPECT_FALSE(ptt.isOpen());
}

TEST_F(TrackFixture, ABusyLinkBeepsAndSendsNothing)
{
    RecordingChannel channel(false);
    upload.SetFile(dir.file("track.wav"));
    {
        // An open Link::Operation marks the link as in use for the rest of this scope, so Send
        // beeps once and returns Busy. Nothing is sent and no progress box is shown.
        Link::Operation download;
        EXPECT_EQ(upload.Send(channel), Result::Busy);
    }
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(channel.calls.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(sink.attempts(), 0);
}

TEST_F(TrackFixture, CancellingTheFileDialogKeepsTheFileChosenBefore)
{
    // The first file dialog returns the track. The second returns an empty name, which is a cancel
    // and must not replace the file.
    dialogs.openFile(dir.file("track.wav")).openFile("");
    upload.GetFile();
    upload.GetFile();
    EXPECT_EQ(upload.File(), dir.file("track.wav"));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Open Wav File");
}

} // namespace
