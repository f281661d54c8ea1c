// The engine's walk through the groups: framing, flag clearing, stops and
// end steps, first against a recording channel, then against the fake
// controller on a pseudo-terminal.
#include "upload/engine.h"
#include "upload/items.h"
#include "upload/upload_plan.h"

#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"

#include "fake_controller.h"
#include "radio_doubles.h"
#include "recording_channel.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace Upload;
using FC = FakeController;
using Calls = std::vector<std::string>;

namespace {

// Every engine test starts from this store: terminator "D", lock code "99", and for port p the
// unlock code p followed by "23". That gives "123", "223" and "323", which the expected calls show
// as "keys 11 9 0 0 0 1 2 3 #" in tones and "1*9000123" on the line.
Declarations::Store codesStore()
{
    Declarations::Store s;
    s.Terminator = "D";
    s.Lock = "99";
    for (int p = 1; p <= 3; ++p)
        s.CurrentPortUnlock[p] = std::to_string(p) + "23";
    return s;
}

// The groups this file's items fill: the engine's rules do not depend on
// what the other groups hold.
std::vector<GroupEntry> codeGroups()
{
    // Three entries are taken from the plan's order by index, and two hand-made entries are added:
    // group 20 with the regeneration items and group 22 with the autopatch and special-code items.
    // The expected calls in the tests below follow this order.
    return {order()[1],
            order()[17],
            order()[18],
            {20, "DTMF regeneration", Closing::LockCode, Items::dtmfRegeneration},
            {22, "Autopatch and special codes", Closing::LockCode, [](const Context& c) {
                 // The autopatch items come first and the special codes are appended after them,
                 // so within group 22 the autopatch lines go out before the special codes.
                 Items::List items = Items::autopatch(c);
                 for (Item& item : Items::specialCodes(c))
                     items.push_back(item);
                 return items;
             }}};
}

// Builds each group on its own and sums their steps. Tests compare this sum with the progress's
// last step to show that the run counted every step of every group.
int stepsOf(const std::vector<GroupEntry>& groups, const Context& ctx)
{
    int steps = 0;
    for (const GroupEntry& g : groups)
        steps += totalSteps({buildGroup(g, ctx)});
    return steps;
}

// Records what the engine reports: the total given to begin, the last step count, and how many
// times end ran.
struct RecordingProgress : Link::Progress {
    int steps = 0;
    int total = -1;
    int ends = 0;
    mutable int interruptAfter = -1; // Interrupt tests answered false this many times
    void begin(const std::string&, const std::string&, int t) override { total = t; }
    void step(int done) override { steps = done; }
    void end() override { ++ends; }
    // Post-decrement makes the countdown. With interruptAfter 2, the checks see 2 (false), then 1
    // (false), then 0 (true, leaving -1), and every later check sees -1 and answers false. At the
    // default -1 the answer is never true. The field is mutable because this method is const.
    bool cancelRequested() const override { return interruptAfter >= 0 && interruptAfter-- == 0; }
    // Resets the countdown to -1, so no later check asks for a stop.
    void clearCancel() override { interruptAfter = -1; }
};

} // namespace

// A complete upload in tones where a new terminator "#" is pending. Each group must open with an
// unlock, send its keys and close with a lock.
TEST(UploadEngine, CompleteDtmfUploadFramesEachGroup)
{
    Declarations::Store s = codesStore();
    s.NewTerminator = "#";
    RecordingChannel ch(true);
    RecordingProgress mon;
    ASSERT_EQ(SendUpdate(Context{s, true}, ch, mon, codeGroups()), Outcome::Done);

    const Calls head = {"open", "unlock 1", "keys 11 9 0 2 0 # D", "lock",
                        // From here the new terminator ends every key list.
                        "unlock 1", "keys 11 9 0 0 0 1 2 3 #", "lock", "unlock 2", "keys 11 9 0 0 0 2 2 3 #", "lock",
                        "unlock 3", "keys 11 9 0 0 0 3 2 3 #", "lock", "unlock 1", "keys 11 9 0 1 0 9 9 #", "lock",
                        "unlock 1", "keys 11 2 1 0 4 1 # 11 2 1 1 7 1 # 11 2 1 1 8 1 #",
                        "keys 11 2 1 0 4 2 # 11 2 1 1 7 2 # 11 2 1 1 8 2 #",
                        "keys 11 2 1 0 4 3 # 11 2 1 1 7 3 # 11 2 1 1 8 3 #"};
    // Guards the indexing below: the two calls after the head and the last three calls must all
    // exist.
    ASSERT_GT(ch.calls.size(), head.size() + 4);
    // The size is cast to long because iterator arithmetic takes the signed difference type.
    EXPECT_EQ(Calls(ch.calls.begin(), ch.calls.begin() + long(head.size())), head);
    // The regeneration group is closed; the special codes open with port 1.
    EXPECT_EQ(ch.calls[head.size()], "lock");
    EXPECT_EQ(ch.calls[head.size() + 1], "unlock 1");
    // The special codes' group closes; the end steps follow.
    EXPECT_EQ(Calls(ch.calls.end() - 3, ch.calls.end()), (Calls{"keys 11 2 1 3 5 #", "lock", "close"}));
    // The run made the pending terminator current in the store.
    EXPECT_EQ(s.Terminator, "#");
    // stepsOf is computed from the store as the run left it, with "#" now current.
    EXPECT_EQ(mon.steps, stepsOf(codeGroups(), Context{s, true}));
    // The total announced at begin equals the steps reached, and end ran only once.
    EXPECT_EQ(mon.total, mon.steps);
    EXPECT_EQ(mon.ends, 1);
}

// With no change flag set, neither mode sends an unlock, a key or a lock. Only the channel's open
// and close are seen, using the default plan.
TEST(UploadEngine, SelectiveUploadWithNothingChangedOnlyOpensAndCloses)
{
    Declarations::Store s = codesStore();
    for (bool dtmf : {false, true}) {
        RecordingChannel ch(dtmf);
        RecordingProgress mon;
        EXPECT_EQ(SendUpdate(Context{s, false}, ch, mon), Outcome::Done);
        EXPECT_EQ(ch.calls, (Calls{"open", "close"}));
    }
}

// The regeneration flags of all three ports are set, and port 2 gets a speech value "1", which
// gives its third line "1*211821". Refusing that line stops the run with port 1 done, port 2
// partly sent and port 3 never reached.
TEST(UploadEngine, FlagsAreClearedOnlyForItemsWhoseEveryLineWasAcknowledged)
{
    Declarations::Store s = codesStore();
    for (int p = 1; p <= 3; ++p)
        s.DTMFRegenChanged[p] = -1;
    s.DTMFSpeech[2] = "1";
    s.VoiceResponseChanged = -1;
    RecordingChannel ch(false);
    ch.refused = {"1*211821"}; // the third line of port 2
    RecordingProgress mon;
    // Port 1's flag is cleared because all its lines were acknowledged. Port 2 keeps its flag
    // because one line was refused. Port 3 and the voice response were never sent.
    EXPECT_EQ(SendUpdate(Context{s, false}, ch, mon, codeGroups()), Outcome::Failed);
    EXPECT_EQ(s.DTMFRegenChanged[1], 0);
    EXPECT_EQ(s.DTMFRegenChanged[2], -1);
    EXPECT_EQ(s.DTMFRegenChanged[3], -1);
    EXPECT_EQ(s.VoiceResponseChanged, -1);
    // The refused line is the last one sent before close: no later item goes out after a refusal.
    EXPECT_EQ(ch.calls.back(), "close");
    EXPECT_EQ(ch.calls[ch.calls.size() - 2], "line 1*211821");
}

// With interruptAfter 0, the first cancel check stops the run. That check comes after the patch
// mute item's only line, "1270", so that flag is cleared and the test prefix's flag stays set.
TEST(UploadEngine, InterruptStopsAfterTheItemInProgress)
{
    Declarations::Store s = codesStore();
    s.PatchMuteChanged = -1;
    s.DTMFTestPrefixChanged = -1;
    RecordingChannel ch(false);
    RecordingProgress mon;
    mon.interruptAfter = 0;
    EXPECT_EQ(SendUpdate(Context{s, false}, ch, mon, codeGroups()), Outcome::Interrupted);
    EXPECT_EQ(ch.calls, (Calls{"open", "line 1270", "close"}));
    EXPECT_EQ(s.PatchMuteChanged, 0);
    EXPECT_EQ(s.DTMFTestPrefixChanged, -1);
}

// The unlock change for port 1 and the lock change to "55" are both pending, and the lock line is
// refused. The cancel request is armed but never seen, because the code changes do not ask.
TEST(UploadEngine, CodeChangesKnowNoInterruptAndStayPendingWhenRefused)
{
    TempFolder dir;
    Declarations::Store s = codesStore();
    s.DatFilePath = dir.file("c.dat");
    dir.write("c.dat", "[Unlock]\r\nLock=99\r\nNewLock=55\r\n");
    s.NewLock = "55";
    s.NewLockChanged = -1;
    s.NewPortUnlock[1] = "4444";
    s.NewPortUnlockChanged[1] = -1;
    {
        RecordingChannel ch(false);
        // "1*901055" is the lock-code line carrying the pending lock "55".
        ch.refused = {"1*901055"};
        RecordingProgress mon;
        mon.interruptAfter = 0; // the code changes never ask
        EXPECT_EQ(SendUpdate(Context{s, true}, ch, mon, codeGroups()), Outcome::Failed);
        EXPECT_EQ(s.CurrentPortUnlock[1], "4444"); // acknowledged before
        // The refused lock stays pending, both in the store and in the DAT file written above.
        EXPECT_EQ(s.Lock, "99");
        EXPECT_EQ(s.NewLock, "55");
        EXPECT_EQ(s.NewLockChanged, -1);
        EXPECT_NE(dir.read("c.dat").find("NewLock=55"), std::string::npos);
    }
}

// The DAT file's folder does not exist, so saving the codes that became current fails. The upload
// still ends Done, and one box reports the path and the system's error text.
TEST(UploadEngine, CodesTheFileCannotTakeAreReportedOnceAfterTheRun)
{
    TempFolder dir;
    ScriptedDialogs dialogs;
    // No box while the link is held: the transmitter would stay keyed.
    struct Channel : RecordingChannel {
        using RecordingChannel::RecordingChannel;
        const ScriptedDialogs* dialogs = nullptr;
        // Starts at 99 so that a close that never runs fails the check for zero boxes.
        size_t boxesAtClose = 99;
        // Counts the boxes shown up to the moment the channel closes, before the base close runs.
        void close() override
        {
            boxesAtClose = dialogs->messages().size();
            RecordingChannel::close();
        }
    };
    for (bool dtmf : {false, true}) {
        SCOPED_TRACE(dtmf ? "DTMF" : "serial");
        dialogs.clear();
        Declarations::Store s = codesStore();
        s.DatFilePath = dir.file("stick/c.dat"); // the stick was pulled
        // Set beforehand so the test can show the run clearing it when the file could not be
        // written.
        s.DataSaved = true;
        s.NewLock = "55";
        s.NewPortUnlock[1] = "4444";
        Channel ch(dtmf);
        ch.dialogs = &dialogs;
        RecordingProgress mon;
        EXPECT_EQ(SendUpdate(Context{s, true}, ch, mon, codeGroups()), Outcome::Done);
        EXPECT_EQ(ch.boxesAtClose, 0u);
        const auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Codes Not Saved");
        EXPECT_NE(boxes[0].text.find(s.DatFilePath), std::string::npos);
        EXPECT_NE(boxes[0].text.find(std::strerror(ENOENT)), std::string::npos);
        EXPECT_FALSE(s.DataSaved);
        EXPECT_EQ(s.CurrentPortUnlock[1], "4444");
        EXPECT_EQ(s.Lock, "55");
    }
}

// A line feed inside a value is found before anything goes out. The port is disconnected, one box
// names the field, and no flag is touched.
TEST(UploadEngine, ControlCharacterIsNamedAndNothingIsSent)
{
    Declarations::Store s = codesStore();
    s.DTMFTestPrefix = "12\n34";
    s.DTMFTestPrefixChanged = -1;
    s.PatchMuteChanged = -1;
    RecordingChannel ch(false);
    RecordingProgress mon;
    ScriptedDialogs d;
    EXPECT_EQ(SendUpdate(Context{s, false}, ch, mon, codeGroups()), Outcome::NotSent);
    EXPECT_EQ(ch.calls, (Calls{"disconnect"})); // nothing sent, the port closed
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Controller Update Error");
    EXPECT_NE(d.messages()[0].text.find("DTMFTestPrefix"), std::string::npos);
    EXPECT_EQ(s.PatchMuteChanged, -1);
}

// A pending code the next load would refuse once the run made it current:
// named in a box before anything goes out, in either mode, and left pending.
TEST(UploadEngine, ACodeTheNextLoadWouldRefuseIsNamedAndNothingIsSent)
{
    using Declarations::Store;
    // Each case sets one pending code that the next load would refuse, and gives the start of the
    // box text expected for it.
    struct Case {
        const char* name;
        std::function<void(Store&)> set;
        const char* box; // the start of the box text
    };
    // The limits tested are one key for the terminator, four for the lock code and eight for an
    // unlock code. A lock code equal to the terminator is refused whichever of the two is the
    // pending one.
    const Case cases[] = {
        {"terminator of two keys", [](Store& s) { s.NewTerminator = "99"; },
         "The value of NewTerminator holds 2 keys, more than the 1 this code can hold. Made current by the upload, "
         "it would be refused the next time the DAT file is loaded."},
        {"lock code of five keys", [](Store& s) { s.NewLock = "12345"; },
         "The value of NewLock holds 5 keys, more than the 4 this code can hold."},
        {"unlock code of nine keys", [](Store& s) { s.NewPortUnlock[1] = "123456789"; },
         "The value of NewPortUnlock(1) holds 9 keys, more than the 8 this code can hold."},
        {"lock code equal to the terminator",
         [](Store& s) {
             s.Terminator = "C";
             s.NewLock = "C";
         },
         "The value of NewLock would make the lock code and the terminator digit the same (C), which is not "
         "allowed."},
        {"terminator equal to the lock code",
         [](Store& s) {
             s.Lock = "5";
             s.NewTerminator = "5";
         },
         "The value of NewTerminator would make the lock code and the terminator digit the same (5)"},
    };
    for (bool dtmf : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dtmf ? " in tones" : " on the line"));
            Store s = codesStore();
            c.set(s);
            // A copy taken before the run, so the checks below can show that nothing became
            // current and nothing pending was dropped.
            const Store before = s;
            RecordingChannel ch(dtmf);
            RecordingProgress mon;
            ScriptedDialogs d;
            EXPECT_EQ(SendUpdate(Context{s, true}, ch, mon, codeGroups()), Outcome::NotSent);
            EXPECT_EQ(ch.calls, (Calls{"disconnect"}));
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].title, "Controller Update Error");
            EXPECT_TRUE(d.messages()[0].text.starts_with(c.box)) << d.messages()[0].text;
            EXPECT_TRUE(d.messages()[0].text.ends_with("Nothing was sent. Please correct the value and try again."));
            // No progress step was reported, since the check runs before the first item.
            EXPECT_EQ(mon.steps, 0);
            // Nothing was made current.
            EXPECT_EQ(s.Terminator, before.Terminator);
            EXPECT_EQ(s.NewTerminator, before.NewTerminator);
            EXPECT_EQ(s.Lock, before.Lock);
            EXPECT_EQ(s.NewLock, before.NewLock);
            EXPECT_EQ(s.CurrentPortUnlock[1], before.CurrentPortUnlock[1]);
            EXPECT_EQ(s.NewPortUnlock[1], before.NewPortUnlock[1]);
        }
}

// Codes a load takes go out as before, a lock code that already equals the
// terminator included: no pending code made them so.
TEST(UploadEngine, CodesTheNextLoadTakesGoOut)
{
    using Declarations::Store;
    // Values at the limits that the next load accepts: a one-key terminator, a four-key lock and
    // an eight-key unlock. A current lock "D" already equal to the current terminator is also
    // accepted. So is a pending lock "D" that only matches the terminator being replaced by "#".
    const std::function<void(Store&)> sets[] = {
        [](Store& s) {
            s.NewTerminator = "#";
            s.NewLock = "1234";
            s.NewPortUnlock[2] = "12345678";
        },
        [](Store& s) { s.Lock = "D"; },
        [](Store& s) {
            s.NewTerminator = "#";
            s.NewLock = "D";
        },
    };
    for (bool dtmf : {false, true})
        for (const auto& set : sets) {
            Store s = codesStore();
            set(s);
            // The lock code expected to be current after the run: the pending one if set,
            // otherwise the current one.
            const std::string lock = s.NewLock.empty() ? s.Lock : s.NewLock;
            RecordingChannel ch(dtmf);
            RecordingProgress mon;
            ScriptedDialogs d;
            EXPECT_EQ(SendUpdate(Context{s, true}, ch, mon, codeGroups()), Outcome::Done) << lock;
            EXPECT_TRUE(d.messages().empty()) << lock;
            EXPECT_EQ(s.Lock, lock);
            // The lock line's prefix in each mode. A complete upload sends it exactly once,
            // whether or not a new lock is pending.
            const std::string lockLine = dtmf ? "keys 11 9 0 1 0" : "line 1*9010";
            EXPECT_EQ(std::count_if(ch.calls.begin(), ch.calls.end(),
                                    [&](const std::string& call) { return call.starts_with(lockLine); }),
                      1)
                << lock;
        }
}

// In tones a daylight-saving month of NONE or empty would let the week take
// the month's place: refused as a setpoint's month is; the line carries it.
TEST(UploadEngine, ADaylightSavingMonthTheTonesCannotPlayIsNamedAndNothingIsSent)
{
    // Only the clock group is built, taken from the plan's order by index.
    const std::vector<GroupEntry> clock = {order()[9]};
    struct Case {
        std::string start, stop;
        Calls lines; // on the serial link
    };
    // In one case the start month is "NONE"; in the other the stop month is empty. The serial
    // lines carry either value as stored, as in "1*21311NONE2" and "1*213101".
    const Case cases[] = {
        {"NONE", "11", {"line 1*21311NONE2", "line 1*21310111"}},
        {"3", "", {"line 1*21311032", "line 1*213101"}},
    };
    for (const auto& [start, stop, lines] : cases) {
        SCOPED_TRACE(start + " / " + stop);
        Declarations::Store s = codesStore();
        s.DSTMonthStart = start;
        s.DSTWeekStart = "2";
        s.DSTMonthStop = stop;
        s.DSTWeekStop = "1";
        s.DSTStartHour = "2";
        s.DSTEndHour = "2";
        s.DSTChanged = Declarations::Changed;
        {
            RecordingChannel ch(true);
            RecordingProgress mon;
            ScriptedDialogs d;
            EXPECT_EQ(SendUpdate(Context{s, false}, ch, mon, clock), Outcome::NotSent);
            EXPECT_EQ(ch.calls, (Calls{"disconnect"}));
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].title, "Controller Update Error");
            EXPECT_EQ(d.messages()[0].text,
                      "The start or stop month of DSTMonths is not set. Sent as DTMF tones without a month, the "
                      "daylight-saving rule would take its week for its month.\r\n\r\nNothing was sent. Please "
                      "correct the value and try again.");
            // The refused setting keeps its change flag for a later run.
            EXPECT_EQ(s.DSTChanged, Declarations::Changed);
        }
        // The same store then goes out on the serial link, where the month is accepted and the
        // flag is cleared.
        RecordingChannel serial(false);
        RecordingProgress mon;
        EXPECT_EQ(SendUpdate(Context{s, false}, serial, mon, clock), Outcome::Done);
        EXPECT_EQ(serial.calls, (Calls{"open", lines[0], lines[1], "line 1*2132102", "line 1*2132202", "close"}));
        EXPECT_EQ(s.DSTChanged, 0);
    }
}

// When the channel fails to open, the run still ends with close. The sound failure is then tested
// on a separate channel.
TEST(UploadEngine, FailuresToOpenOrToPlayStopWithTheEndSteps)
{
    Declarations::Store s = codesStore();
    s.PatchMuteChanged = -1;
    RecordingChannel closed(true);
    closed.openFails = true;
    RecordingProgress mon;
    EXPECT_EQ(SendUpdate(Context{s, false}, closed, mon, codeGroups()), Outcome::Failed);
    EXPECT_EQ(closed.calls, (Calls{"open", "close"}));

    RecordingChannel mute(true);
    mute.soundFails = true;
    ScriptedDialogs d;
    // Notes each box as "box <title>" in the channel's own call list, so the order of the box and
    // the close can be checked.
    radio_doubles::NotedBoxes boxes{mute.calls};
    EXPECT_EQ(SendUpdate(Context{s, false}, mute, mon, codeGroups()), Outcome::Failed);
    // The patch mute keys were played but the sound output failed, so the flag stays set.
    EXPECT_EQ(s.PatchMuteChanged, -1);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Sound Output Error");
    // Told once the channel has released the transmitter.
    EXPECT_EQ(mute.calls, (Calls{"open", "unlock 1", "keys 2 7 0 D", "close", "box Sound Output Error"}));
}

// Through the fake controller: the link's own waits, resends and port.
class SerialUpload : public ::testing::Test {
protected:
    // The fixture links the fake controller to the serial port and gives every test the base store
    // and a progress recorder.
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;
    Declarations::Store s = codesStore();
    SerialChannel channel;
    RecordingProgress mon;

    // Port 1 with no delay between lines. TearDown closes the port and puts the port number back
    // to 0, so later tests find the globals as before.
    void SetUp() override
    {
        Declarations::ComPort = 1;
        Declarations::SerialDelay = 0;
    }
    void TearDown() override
    {
        Link::ClosePort();
        Declarations::ComPort = 0;
    }
    // The upload command leaves the port open (its lone CR received).
    Outcome upload(bool complete)
    {
        // Counts the lines seen before opening and waits for the one the opening adds. This way
        // the upload starts only after that carriage return has arrived.
        const size_t lines = fc.lines().size();
        Declarations::OpenSerialPort();
        EXPECT_TRUE(fc.waitForLines(lines + 1));
        return SendUpdate(Context{s, complete}, channel, mon, codeGroups());
    }
};

// After the first run the port is closed. The second run finds the flag cleared and puts only bare
// carriage returns on the line.
TEST_F(SerialUpload, ChangesOnlyOneItemThenNothing)
{
    s.DR1Select = "1";
    s.DR1SelectChanged = -1;
    fc.onLine("1*21241", {FC::say("+\r\n")});
    EXPECT_EQ(upload(false), Outcome::Done);
    // Three bare carriage returns come before the only line sent, the first from the port's
    // opening.
    EXPECT_EQ(fc.received(), "\r\r\r1*21241\r");
    EXPECT_EQ(s.DR1SelectChanged, 0);
    EXPECT_FALSE(SerialControl::main().isOpen());

    const size_t before = fc.received().size();
    EXPECT_EQ(upload(false), Outcome::Done);
    ASSERT_TRUE(fc.waitForLines(7));
    EXPECT_EQ(fc.received().substr(before), "\r\r\r");
}

// The port is opened before the upload, and a failure flag is left set from an earlier attempt.
// The upload must use the open port, send the line once, and reset the flag to 0.
TEST_F(SerialUpload, AnEarlierPortFailureDoesNotFailAnUploadOnAnOpenPort)
{
    s.DR1Select = "1";
    s.DR1SelectChanged = -1;
    fc.onLine("1*21241", {FC::say("+\r\n")});
    Declarations::OpenSerialPort();
    ASSERT_TRUE(fc.waitForLines(1));
    Declarations::PortOpenFailed = 1; // left over from an earlier failure
    EXPECT_EQ(SendUpdate(Context{s, false}, channel, mon, codeGroups()), Outcome::Done);
    EXPECT_EQ(fc.count("1*21241"), 1);
    EXPECT_EQ(s.DR1SelectChanged, 0);
    EXPECT_EQ(Declarations::PortOpenFailed, 0);
}

// The line gets no answer, so the run fails after the resends. The voice response line after it
// never goes out, the flag stays set, one communications box is shown and the port is closed.
TEST_F(SerialUpload, SilenceFailsTheUploadAndKeepsTheFlag)
{
    s.ISDSelect = "2";
    s.ISDSelectChanged = -1;
    s.VoiceResponseChanged = -1;
    EXPECT_EQ(upload(false), Outcome::Failed);
    EXPECT_EQ(fc.count("1*70072"), 4); // sent and resent three times, exactly
    EXPECT_EQ(fc.count("1*2135"), 0);
    EXPECT_EQ(s.ISDSelectChanged, -1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "VU40 Communications Error");
    EXPECT_FALSE(SerialControl::main().isOpen());
}

// A "-" answer makes the engine resend the same line once; the "+" that follows clears the flag.
TEST_F(SerialUpload, RefusalThenResendOfTheSameLine)
{
    s.ISDSelect = "2";
    s.ISDSelectChanged = -1;
    fc.onLine("1*70072", {FC::say("-"), FC::say("+")});
    EXPECT_EQ(upload(false), Outcome::Done);
    EXPECT_EQ(fc.count("1*70072"), 2);
    EXPECT_EQ(s.ISDSelectChanged, 0);
}

// The link drops on the patch mute line. Both flags stay set, and the line of the item after it is
// never sent.
TEST_F(SerialUpload, AVanishedPortIsAFailure)
{
    s.PatchMuteChanged = -1;
    s.ISDSelectChanged = -1;
    fc.onLine("1270", {FC::hangUp()});
    EXPECT_EQ(upload(false), Outcome::Failed);
    EXPECT_EQ(s.PatchMuteChanged, -1);
    EXPECT_EQ(s.ISDSelectChanged, -1);
    EXPECT_EQ(fc.count("1*7007"), 0);
}

// Every line of a complete upload gets a "+". The expected list is the whole order: bare carriage
// returns, the terminator line with "D", the three unlock codes, the new lock, each port's
// regeneration, then the autopatch and special codes.
TEST_F(SerialUpload, CompleteUploadOfTheCodesInOrder)
{
    s.NewLock = "4567";
    for (const char* line : {"1*9020D", "1*9000123", "2*9000223", "3*9000323", "1*90104567"})
        fc.onLine(line, {FC::say("+")});
    for (int p = 1; p <= 3; ++p)
        for (const char* code : {"2104", "2117", "2118"})
            fc.onLine("1*" + std::string(code) + std::to_string(p), {FC::say("+")});
    for (const char* line : {"1*2108", "1270", "1*2093", "1*2109", "1*2090", "1*2123", "1*7007", "1*2124", "1*2135"})
        fc.onLine(line, {FC::say("+")});
    EXPECT_EQ(upload(true), Outcome::Done);
    const std::vector<std::string> expected = {
        "",          "",          "",           "",        "",        "",        "1*9020D", "1*9000123",
        "2*9000223", "3*9000323", "1*90104567", "1*21041", "1*21171", "1*21181", "1*21042", "1*21172",
        "1*21182",   "1*21043",   "1*21173",    "1*21183", "1*2108",  "1270",    "1*2093",  "1*2109",
        "1*2090",    "1*2123",    "1*7007",     "1*2124",  "1*2135"};
    EXPECT_EQ(fc.lines(), expected);
    // The acknowledged new lock became current.
    EXPECT_EQ(s.Lock, "4567");
    EXPECT_EQ(mon.steps, stepsOf(codeGroups(), Context{s, true}));
}

// The recorder group has items, but in tones it sends nothing between open and close. One note box
// is shown instead, and the progress still ends at 2 steps. On the serial link the same group
// sends its lines and adds no box.
TEST(UploadEngine, VoiceRecorderTablesAreLeftOutOfADtmfUploadWithANote)
{
    Declarations::Store s = codesStore();
    s.DVRWrite = true;
    const std::vector<GroupEntry> recorder = {order()[24]};
    ASSERT_FALSE(buildGroup(recorder[0], Context{s, true}).items.empty());
    RecordingChannel ch(true);
    RecordingProgress mon;
    ScriptedDialogs d;
    EXPECT_EQ(SendUpdate(Context{s, true}, ch, mon, recorder), Outcome::Done);
    EXPECT_EQ(ch.calls, (Calls{"open", "close"}));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Send To VU40");
    EXPECT_EQ(mon.steps, 2);

    RecordingChannel serial(false);
    EXPECT_EQ(SendUpdate(Context{s, true}, serial, mon, recorder), Outcome::Done);
    EXPECT_GT(serial.calls.size(), 2u);
    EXPECT_EQ(d.messages().size(), 1u);
}

// A default-plan run in tones where only the terminator speech option and port 1's first CW
// identifier are changed.
TEST(UploadEngine, CwIdentifiersOfPortOneFollowTheTerminatorOptionsUnderTheSameUnlock)
{
    // The voice-recorder tables between them have no tone form and must not
    // close the unlock the terminator options played.
    Declarations::Store s = codesStore();
    s.AllowTerminatorSpeech = "1";
    s.AllowTerminatorSpeechChanged = Declarations::Changed;
    s.CWID1[1] = "A";
    s.CWID1Changed[1] = Declarations::Changed;
    RecordingChannel ch(true);
    RecordingProgress mon;
    ASSERT_EQ(SendUpdate(Context{s, false}, ch, mon), Outcome::Done);
    // Exactly six calls, so the two items share one unlock and one lock: open, unlock, terminator
    // keys, CW keys, lock, close.
    ASSERT_EQ(ch.calls.size(), 6u);
    EXPECT_EQ(Calls(ch.calls.begin(), ch.calls.begin() + 3), (Calls{"open", "unlock 1", "keys 11 2 0 9 1 1 D"}));
    EXPECT_EQ(ch.calls[3].rfind("keys 11 8 0 0 2", 0), 0u) << ch.calls[3];
    EXPECT_EQ(Calls(ch.calls.end() - 2, ch.calls.end()), (Calls{"lock", "close"}));
}
