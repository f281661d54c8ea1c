// The unlock, lock and terminator codes: the boxes' checks, the conflict
// checks that come before anything is written, Save, Record and Cancel, and
// Send against the fake controller (acknowledged, refused, silent, port
// missing) and over the radio path (tones decoded by multimon-ng), with the
// store and the [Unlock] keys of the DAT file looked at after each.
#include "editors/port/unlock_codes.h"

#include "../../upload/radio_doubles.h"
#include "fake_controller.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link_reset.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "sleep_log.h"
#include "store/settings_file.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace Declarations;
using namespace Unlock;
using FC = FakeController;

namespace {

// Each test starts with current codes 123, 456 and 789, lock 0# and terminator C in the store,
// while the DAT file holds only Lock and Terminator. Any other key a test finds there was
// therefore written by the code under test. The assert proves datHas can read the file at all.
class UnlockFixture : public ::testing::Test {
protected:
    TempFolder dir;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        Startup::InitProgram();
        ResetLinkSettings();
        ClearData();
        store.CurrentPortUnlock[1] = "123";
        store.CurrentPortUnlock[2] = "456";
        store.CurrentPortUnlock[3] = "789";
        store.Lock = "0#";
        store.Terminator = "C";
        dir.write("codes.dat", "[Unlock]\r\nLock=0#\r\nTerminator=C\r\n");
        store.DatFilePath = dir.file("codes.dat");
        ASSERT_TRUE(datHas("Lock")) << "datHas must see a key the file holds";
        store.DataSaved = true;
        codes.Load();
    }
    void TearDown() override
    {
        ResetLinkSettings();
        ClearData();
        store.DatFilePath.clear();
    }
    // dat reads a key's value, while datHas tells a missing key apart from an empty one through
    // the optional that IniFile::read returns.
    std::string dat(const std::string& key) const { return ReadSetting("Unlock", key, store.DatFilePath); }
    bool datHas(const std::string& key) const { return IniFile::read(store.DatFilePath, "Unlock", key).has_value(); }

    UnlockCodes codes{store};
};

// One box check: the box, the text typed, and the expected message and title, both null when the
// text is accepted.
struct BoxCase {
    int box;
    const char* typed;
    const char* refusal; // nullptr: accepted
    const char* title;
};

class UnlockBoxes : public UnlockFixture, public ::testing::WithParamInterface<BoxCase> {};

// Each case types into one box and leaves it; an accepted case prints the text of any unexpected
// refusal.
TEST_P(UnlockBoxes, TheBoxesOwnChecks)
{
    const BoxCase& c = GetParam();
    codes.Type(c.box, c.typed);
    const auto refusal = codes.Leave(c.box);
    if (!c.refusal) {
        EXPECT_FALSE(refusal) << refusal->text;
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, c.refusal);
    EXPECT_EQ(refusal->title, c.title);
}

constexpr const char* BadUnlock = "Unlock invalid.  Must be between 1 and 8 DTMF characters";
constexpr const char* BadLock = "Lock code invalid.  Must be between 1 and 4 DTMF characters";
constexpr const char* BadTerminator = "Terminator Digit invalid.  Must be a single DTMF character";

// Unlock codes take up to 8 DTMF characters: 9 are refused, "12E" is refused, and empty and " ab*#
// " are accepted. The lock takes up to 4 and the terminator one, with an inner space counting
// against it. Each case is named by its box number and index.
INSTANTIATE_TEST_SUITE_P(
    Codes, UnlockBoxes,
    ::testing::Values(BoxCase{Port1, "12345678", nullptr, nullptr}, BoxCase{Port2, " ab*# ", nullptr, nullptr},
                      BoxCase{Port3, "123456789", BadUnlock, "Unlock Code Port 3"},
                      BoxCase{Port2, "12E", BadUnlock, "Unlock Code Port 2"}, BoxCase{Port1, "", nullptr, nullptr},
                      BoxCase{LockBox, "12345", BadLock, "Lock Code"}, BoxCase{LockBox, "d", nullptr, nullptr},
                      BoxCase{TerminatorBox, "12", BadTerminator, "Terminator Code"},
                      BoxCase{TerminatorBox, "1 2", BadTerminator, "Terminator Code"},
                      BoxCase{TerminatorBox, "#", nullptr, nullptr}),
    [](const auto& info) { return "Box" + std::to_string(info.param.box) + "_" + std::to_string(info.index); });

// Typing trims and upper-cases an unlock code, marks the box and sets this dialog's own edit
// state. The lock box is marked for raw spaces while the terminator box is not. Close is refused
// while edits are pending and allowed once a Yes to Cancel has cleared them.
TEST_F(UnlockFixture, TypingUpperCasesMarksAndSetsTheDialogsEditState)
{
    codes.Type(Port2, " ab ");
    EXPECT_EQ(codes.Code(Port2), "AB");
    EXPECT_TRUE(codes.Marked(Port2));
    EXPECT_EQ(codes.EditState(), UnlockCode);
    codes.Type(LockBox, "  ");
    EXPECT_TRUE(codes.Marked(LockBox)); // the lock box looks at its raw text
    EXPECT_EQ(codes.EditState(), LockCode);
    codes.Type(TerminatorBox, "  ");
    EXPECT_FALSE(codes.Marked(TerminatorBox));
    EXPECT_EQ(codes.EditState(), TerminatorCode);
    EXPECT_EQ(store.TimersEditState, -1); // the guard never sees this dialog

    EXPECT_FALSE(codes.Close());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "You have unapplied changes\r\n\r\nEither apply them or cancel them");
    EXPECT_EQ(dialogs.messages()[0].title, "Unapplied Changes");
    dialogs.answer(Dialogs::Yes);
    codes.CancelChanges();
    EXPECT_EQ(dialogs.messages()[1].title, "CANCEL UPDATE");
    EXPECT_EQ(codes.Text(Port2), "");
    EXPECT_TRUE(codes.Close());
}

// "12c" upper-cases to contain the terminator C. Save and Send each show the same conflict box,
// put the focus on Port1 and write nothing to store or file, keeping the edit state.
TEST_F(UnlockFixture, ConflictsWithTheTerminatorRefuseSendAndSaveBeforeAnythingIsWritten)
{
    codes.Type(Port1, "12c");
    codes.Save();
    codes.Send();
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "Port 1 Unlock Code cannot contain the Terminator Digit'C'");
        EXPECT_EQ(box.title, "Unlock Code and Terminator Conflict");
        EXPECT_EQ(box.style, Dialogs::OKOnly | Dialogs::Exclamation);
    }
    EXPECT_EQ(codes.FocusBox(), Port1);
    EXPECT_EQ(store.NewPortUnlock[1], "");
    EXPECT_EQ(store.NewPortUnlockChanged[1], 0);
    EXPECT_FALSE(datHas("NewPortUnlock(1)"));
    EXPECT_EQ(codes.EditState(), UnlockCode);

    // A new terminator found in a current code is refused for that port.
    dialogs.clear();
    codes.Type(Port1, "");
    codes.Type(TerminatorBox, "5");
    codes.Save();
    // Port 2's current code 456 holds the new terminator 5.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Port 2 Unlock Code cannot contain the Terminator Digit'5'");
    EXPECT_EQ(store.NewTerminator, "");
}

// Save checks every box before writing: port 1's valid code is not stored because the lock box
// after it is refused.
TEST_F(UnlockFixture, SaveWritesNothingWhenALaterCodeIsRefused)
{
    codes.Type(Port1, "2468");
    codes.Type(LockBox, "12345");
    codes.Save();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, BadLock);
    EXPECT_EQ(codes.FocusBox(), LockBox);
    EXPECT_EQ(store.NewPortUnlock[1], "");
    EXPECT_FALSE(datHas("NewPortUnlock(1)"));
}

// Save puts the codes into the New slots of store and file but leaves current codes, send flags
// and DataSaved as they were. The box shows the pending code again, marked. An empty box then
// keeps the earlier pending code.
TEST_F(UnlockFixture, SaveKeepsCodesPendingInStoreAndFileAndAnEmptyBoxKeepsAnEarlierOne)
{
    codes.Type(Port3, "a1");
    codes.Type(TerminatorBox, "b");
    codes.Save();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(store.NewPortUnlock[3], "A1");
    EXPECT_EQ(store.NewTerminator, "B");
    EXPECT_EQ(dat("NewPortUnlock(3)"), "A1");
    EXPECT_EQ(dat("NewTerminator"), "B");
    EXPECT_EQ(store.CurrentPortUnlock[3], "789");
    EXPECT_EQ(store.NewPortUnlockChanged[3], 0); // Save leaves the send flags
    EXPECT_TRUE(store.DataSaved);
    EXPECT_EQ(codes.EditState(), -1);
    EXPECT_EQ(codes.Text(Port3), "A1"); // shown again, marked as pending
    EXPECT_TRUE(codes.Marked(Port3));

    codes.Type(Port3, "");
    codes.Save();
    EXPECT_EQ(store.NewPortUnlock[3], "A1");
    EXPECT_EQ(codes.Text(Port3), "A1");
}

// With lock C equal to terminator C after the load, Save refuses with the lock conflict and
// focuses the lock box. Record shows no box and writes the lock straight to the current slot in
// store and file, leaving NewLock empty. The empty port 1 box leaves port 1's current code alone.
TEST_F(UnlockFixture, AfterALoadWithTheLockEqualToTheTerminatorOnlyRecordIsTaken)
{
    store.Lock = "C";
    codes.Load();
    codes.Type(Port1, "1");
    codes.Save();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Lock Code cannot contain the Terminator Digit");
    EXPECT_EQ(dialogs.messages()[0].title, "Lock Code and Terminator Conflict");
    EXPECT_EQ(codes.FocusBox(), LockBox);

    codes.Type(LockBox, "77");
    codes.Type(Port1, "");
    codes.Record();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(store.Lock, "77");
    EXPECT_EQ(store.NewLock, "");
    EXPECT_EQ(dat("Lock"), "77");
    EXPECT_EQ(dat("NewLock"), "");
    EXPECT_EQ(store.CurrentPortUnlock[1], "123");
    EXPECT_EQ(codes.EditState(), -1);
}

// No to the question shows the not-updated box and keeps the code pending in the store with its
// send flag -1. It writes nothing to the file and keeps the edit state; the lock flag stays 0
// because the lock box was not typed in.
TEST_F(UnlockFixture, AnsweringNoKeepsTheNewCodesPendingInMemoryOnly)
{
    codes.Type(Port2, "2468");
    dialogs.answer(Dialogs::No);
    codes.Send();
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "UPDATE CONTROLLER");
    EXPECT_EQ(boxes[0].style, Dialogs::YesNoCancel | Dialogs::Question | Dialogs::DefaultButton3);
    EXPECT_EQ(boxes[1].text, "The controller was NOT updated");
    EXPECT_EQ(boxes[1].title, "CONTROLLER NOT UPDATED");
    EXPECT_EQ(boxes[1].style, Dialogs::OKOnly | Dialogs::Information);
    EXPECT_EQ(store.NewPortUnlock[2], "2468");
    EXPECT_EQ(store.NewPortUnlockChanged[2], -1);
    EXPECT_EQ(store.NewLockChanged, 0);
    EXPECT_FALSE(datHas("NewPortUnlock(2)"));
    EXPECT_EQ(codes.EditState(), UnlockCode);
}

// Serial sends: what the controller answered, then the store and the file.
class UnlockSerial : public UnlockFixture {
protected:
    FakeController fc{1};
    ControllerLink link{fc};
    // SetUp gives ComPort the 1 this fake is built with, types a new port 2 code, lock and
    // terminator, and answers Yes in advance.
    void SetUp() override
    {
        UnlockFixture::SetUp();
        ComPort = 1;
        codes.Type(Port2, "2468");
        codes.Type(LockBox, "ab");
        codes.Type(TerminatorBox, "d");
        dialogs.answer(Dialogs::Yes);
    }
    void TearDown() override
    {
        EXPECT_FALSE(link.port().isOpen());
        UnlockFixture::TearDown();
    }
};

// Each of the three lines is acknowledged, so each new code becomes current in store and file and
// the New keys are written empty. The send flags drop to 0 and DataSaved stays true.
TEST_F(UnlockSerial, AcknowledgedChangesBecomeCurrentAndAreWritten)
{
    for (const char* line : {"2*90002468", "1*9010AB", "1*9020D"})
        fc.onLine(line, {FC::say("+\r\n")});
    SleepLog pauses;
    codes.Send();
    // The port opening's carriage return and one more, then 100 ms.
    EXPECT_EQ(fc.received(), "\r\r2*90002468\r1*9010AB\r1*9020D\r");
    EXPECT_EQ(pauses.events, std::vector<std::string>{"pause 100"});
    EXPECT_EQ(dialogs.messages().size(), 1u); // the question only
    EXPECT_EQ(store.CurrentPortUnlock[2], "2468");
    EXPECT_EQ(store.Lock, "AB");
    EXPECT_EQ(store.Terminator, "D");
    for (const char* key : {"NewPortUnlock(2)", "NewLock", "NewTerminator"})
        EXPECT_EQ(dat(key), "") << key;
    EXPECT_EQ(dat("CurrentPortUnlock(2)"), "2468");
    EXPECT_EQ(dat("Lock"), "AB");
    EXPECT_EQ(dat("Terminator"), "D");
    EXPECT_EQ(store.NewPortUnlockChanged[2], 0);
    EXPECT_EQ(store.NewLockChanged, 0);
    EXPECT_EQ(store.NewTerminatorChanged, 0);
    EXPECT_EQ(codes.EditState(), -1);
    EXPECT_TRUE(store.DataSaved);
}

// The port 2 change is acknowledged and stands. The lock line is refused on all four tries, so
// sending stops there: lock and terminator stay pending with flags -1, neither reaches the file,
// and the terminator line is not sent.
TEST_F(UnlockSerial, ARefusedChangeStopsThereTheChangesBeforeItStand)
{
    fc.onLine("2*90002468", {FC::say("+")});
    fc.onLine("1*9010AB", {FC::say("-"), FC::say("-"), FC::say("-"), FC::say("-")});
    codes.Send();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].title, "VU40 Communications Error");
    EXPECT_EQ(store.CurrentPortUnlock[2], "2468");
    EXPECT_EQ(dat("CurrentPortUnlock(2)"), "2468");
    EXPECT_EQ(store.NewPortUnlockChanged[2], 0);
    EXPECT_EQ(store.Lock, "0#");
    EXPECT_EQ(store.NewLock, "AB");
    EXPECT_EQ(store.NewLockChanged, -1);
    EXPECT_EQ(store.Terminator, "C");
    EXPECT_EQ(store.NewTerminator, "D");
    EXPECT_EQ(store.NewTerminatorChanged, -1);
    EXPECT_EQ(dat("Lock"), "0#");
    EXPECT_FALSE(datHas("NewLock"));
    EXPECT_EQ(fc.count("1*9020D"), 0);
    EXPECT_EQ(codes.Text(LockBox), "AB"); // shown again as pending
    EXPECT_EQ(codes.EditState(), -1);
}

// Unanswered, the first line goes out four times and the others not at all. The new code stays
// pending with its flag and is shown again.
TEST_F(UnlockSerial, ASilentControllerRecordsNothing)
{
    codes.Send();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].title, "VU40 Communications Error");
    EXPECT_EQ(fc.count("2*90002468"), 4); // the line and its three resends
    EXPECT_EQ(fc.count("1*9010AB"), 0);
    EXPECT_EQ(store.CurrentPortUnlock[2], "456");
    EXPECT_EQ(store.NewPortUnlock[2], "2468");
    EXPECT_EQ(store.NewPortUnlockChanged[2], -1);
    EXPECT_FALSE(datHas("CurrentPortUnlock(2)"));
    EXPECT_EQ(codes.Text(Port2), "2468");
}

// A settings file maps COM6 to a path with no device, so the open fails with a Serial Port Error.
// Nothing is sent, and store and file keep their values.
TEST_F(UnlockSerial, APortThatCannotOpenRecordsNothing)
{
    dir.write("verivi.ini", "[Ports]\r\nCOM6=" + dir.file("no-such-tty") + "\r\n");
    ComPort = 6;
    codes.Send();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].title, "Serial Port Error");
    EXPECT_EQ(store.CurrentPortUnlock[2], "456");
    EXPECT_EQ(store.NewPortUnlock[2], "2468");
    EXPECT_EQ(store.NewPortUnlockChanged[2], -1);
    EXPECT_EQ(store.Terminator, "C");
    EXPECT_EQ(dat("Terminator"), "C");
    EXPECT_FALSE(datHas("NewPortUnlock(2)"));
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

// A DAT file that cannot take the codes: read-only, or its folder gone
// (an unplugged stick). Each command that wrote the [Unlock] keys names the
// file and the reason in one box and leaves the data unsaved, so exit asks.
struct Unwritable {
    const char* name;
    // Set when the DAT file's folder is removed rather than the file being made read-only.
    bool folderGone;
    int error; // its reason is the C library's text for it, in the desktop's language
};

std::string CaseName(const ::testing::TestParamInfo<Unwritable>& info) { return info.param.name; }

const Unwritable UnwritableCases[] = {
    {"ReadOnlyFile", false, EACCES},
    {"VanishedFolder", true, ENOENT},
};

// Either points the DAT path into a folder that is created and at once removed, or makes the
// existing file read-only with mode 0444.
void MakeUnwritable(const TempFolder& dir, const Unwritable& how)
{
    if (how.folderGone) {
        std::filesystem::create_directory(dir.file("stick"));
        store.DatFilePath = dir.file("stick/codes.dat");
        std::filesystem::remove_all(dir.file("stick"));
    } else {
        ::chmod(store.DatFilePath.c_str(), 0444);
    }
}

// Checks the last box shown: its title and style, that the DAT path and the C library's text for
// the case's error number appear in it, and that DataSaved is left false.
void ExpectCodesNotSaved(const ScriptedDialogs& dialogs, const Unwritable& how)
{
    const auto boxes = dialogs.messages();
    ASSERT_FALSE(boxes.empty());
    const auto& box = boxes.back();
    EXPECT_EQ(box.title, "Codes Not Saved");
    EXPECT_EQ(box.style, Dialogs::OKOnly | Dialogs::Exclamation);
    EXPECT_NE(box.text.find(store.DatFilePath), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(std::strerror(how.error)), std::string::npos) << box.text;
    EXPECT_FALSE(store.DataSaved);
}

class UnlockUnwritable : public UnlockFixture, public ::testing::WithParamInterface<Unwritable> {};

// Save fails with one box yet keeps the pending code in the store. DataSaved is set true again so
// Record's own failure can be seen to clear it, while the lock still becomes current in the store.
TEST_P(UnlockUnwritable, SaveAndRecordThatCannotBeWrittenAreReported)
{
    MakeUnwritable(dir, GetParam());
    codes.Type(Port3, "a1");
    codes.Save();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    ExpectCodesNotSaved(dialogs, GetParam());
    EXPECT_EQ(store.NewPortUnlock[3], "A1"); // still held, for a later save

    store.DataSaved = true;
    codes.Type(LockBox, "77");
    codes.Record();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    ExpectCodesNotSaved(dialogs, GetParam());
    EXPECT_EQ(store.Lock, "77");
}

INSTANTIATE_TEST_SUITE_P(DatFile, UnlockUnwritable, ::testing::ValuesIn(UnwritableCases), CaseName);

class UnlockSerialUnwritable : public UnlockSerial, public ::testing::WithParamInterface<Unwritable> {};

// All three lines are acknowledged but the file cannot be written. One box covers the three
// changes, and the store holds them as current with none pending.
TEST_P(UnlockSerialUnwritable, AnAcknowledgedSendIsCurrentAndTheFailedWriteIsReportedOnce)
{
    for (const char* line : {"2*90002468", "1*9010AB", "1*9020D"})
        fc.onLine(line, {FC::say("+\r\n")});
    MakeUnwritable(dir, GetParam());
    codes.Send();
    ASSERT_EQ(dialogs.messages().size(), 2u); // the question, then one box for the three changes
    ExpectCodesNotSaved(dialogs, GetParam());
    // The controller took them: they are current, and a save will write them.
    EXPECT_EQ(store.CurrentPortUnlock[2], "2468");
    EXPECT_EQ(store.NewPortUnlock[2], "");
    EXPECT_EQ(store.Terminator, "D");
    EXPECT_EQ(store.NewTerminatorChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(DatFile, UnlockSerialUnwritable, ::testing::ValuesIn(UnwritableCases), CaseName);

// An Operation keeps the link busy for its scope, so Send only beeps: no conflict check, no
// question, nothing pending, and the edit state stays.
TEST_F(UnlockFixture, NothingIsCheckedAskedOrSentWhileTheLinkIsBusy)
{
    codes.Type(Port2, "2468");
    {
        Link::Operation download;
        codes.Send();
    }
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(dialogs.messages().empty()); // not even the question
    EXPECT_EQ(store.NewPortUnlock[2], "");
    EXPECT_EQ(store.NewPortUnlockChanged[2], 0);
    EXPECT_EQ(codes.EditState(), UnlockCode);
}

// The radio path: every change framed by unlock and lock codes, the terminator
// change ended by the former terminator, the closing lock with the new codes.
class UnlockDtmf : public UnlockFixture {
protected:
    radio_doubles::PttPort ptt;
    radio_doubles::KeyedCapture sink{&ptt};
    // DTMFComPort 2 and TxTemp 40 are set, the 40 showing as the first pause in the log. The same
    // three codes are typed and Yes is answered in advance.
    void SetUp() override
    {
        UnlockFixture::SetUp();
        DTMFComPort = 2;
        WhichSend = 1;
        TxTemp = 40;
        codes.Type(Port2, "2468");
        codes.Type(LockBox, "ab");
        codes.Type(TerminatorBox, "d");
        dialogs.answer(Dialogs::Yes);
    }
};

// Each change is framed by a current unlock code and C, then the command and C, then the lock and
// C. Port 2's change uses its own 456, and the lock and terminator changes use port 1's 123. The
// terminator change ends with the old C and the new lock AB, and the closing ABD uses both new
// codes. The four groups hold 17, 15, 14 and 3 keys, the 49 tones logged.
TEST_F(UnlockDtmf, TheChangesAreKeyedAndPlayedThenCurrent)
{
    SleepLog log;
    sink.events = &log.events;
    codes.Send();
    sink.events = nullptr;
    // On the air (the key-up delay), then the 100 ms after the carriage return.
    EXPECT_EQ(log.collapsed(), (std::vector<std::string>{"pause 40", "pause 100", "tone x49"}));
    EXPECT_EQ(radio_doubles::decodedKeys(sink),
              "456C*90002468C0#C"
              "123C*9010ABC0#C"
              "123C*9020DCABC"
              "ABD");
    // The transmitter is keyed at every tone and released afterwards.
    EXPECT_EQ(sink.keyedAtTone, std::vector<bool>(sink.keyedAtTone.size(), true));
    EXPECT_FALSE(ptt.isOpen());
    EXPECT_EQ(store.CurrentPortUnlock[2], "2468");
    EXPECT_EQ(store.Lock, "AB");
    EXPECT_EQ(store.Terminator, "D");
    EXPECT_EQ(dat("Terminator"), "D");
    EXPECT_EQ(dat("CurrentPortUnlock(2)"), "2468");
    EXPECT_EQ(store.NewTerminatorChanged, 0);
}

// A PTT port that fails to open stops before any tone and shows its error. When sound then fails,
// two play attempts are made and the box carries the first reason, not the later one. The box
// appears after the transmitter closes, and nothing becomes current.
TEST_F(UnlockDtmf, NoTransmitterOrNoSoundRecordsNothing)
{
    ptt.failOpen = true;
    codes.Send();
    EXPECT_EQ(sink.attempts(), 0);
    EXPECT_EQ(dialogs.messages().back().title, "Com Port for PTT Port Error");

    ptt.failOpen = false;
    sink.failWith("no sound device");
    // The closing lock code fails for another reason.
    sink.duringTone = [&] { sink.duringTone = [&] { sink.failWith("the sound server went away"); }; };
    dialogs.answer(Dialogs::Yes);
    radio_doubles::NotedBoxes noted{ptt.events};
    codes.Send();
    EXPECT_EQ(sink.attempts(), 2);
    EXPECT_EQ(dialogs.messages().back().title, "Sound Output Error");
    EXPECT_EQ(dialogs.messages().back().text, "The DTMF tones could not be played.\r\n\r\nno sound device");
    // Told once the transmitter is released.
    EXPECT_EQ(ptt.events,
              (std::vector<std::string>{"box UPDATE CONTROLLER", "open", "close", "box Sound Output Error"}));
    EXPECT_EQ(store.CurrentPortUnlock[2], "456");
    EXPECT_EQ(store.NewPortUnlock[2], "2468");
    EXPECT_EQ(store.Lock, "0#");
    EXPECT_EQ(store.Terminator, "C");
    EXPECT_EQ(store.NewTerminatorChanged, -1);
    EXPECT_FALSE(datHas("CurrentPortUnlock(2)"));
}

// Loading clears the typed boxes; Send still asks, then keys only the current lock code and
// terminator, with no lock flag set.
TEST_F(UnlockDtmf, AllBoxesEmptyStillAsksAndOnlyKeysAndLocks)
{
    codes.Load();
    codes.Send();
    EXPECT_EQ(radio_doubles::decodedKeys(sink), "0#C");
    EXPECT_EQ(store.NewLockChanged, 0);
}

} // namespace
