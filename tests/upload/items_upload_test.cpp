// Changes-only uploads of one item of each group of the remote base,
// timers, courtesy tones, macros, identifiers, messages and DTMF memories,
// through the whole order: over the fake controller, and in DTMF mode
// through a recording channel.
#include "item_table.h"
#include "upload/engine.h"

#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"

#include "fake_controller.h"
#include "recording_channel.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <algorithm>

using namespace Upload;
using namespace item_table;
using FC = FakeController;
using Lines = std::vector<std::string>;

namespace {

// A progress monitor that never asks to cancel and keeps only the last count it was given.
struct CountingMonitor : Link::Progress {
    int steps = 0;
    void begin(const std::string&, const std::string&, int) override {}
    // After an upload, steps holds the final count, which a later test compares with totalSteps of
    // the plan.
    void step(int done) override { steps = done; }
    void end() override {}
    bool cancelRequested() const override { return false; }
    void clearCancel() override {}
};

// One changed item in each group; the lines they send, in order.
void changeOneOfEach(Declarations::Store& s)
{
    using Declarations::Changed;
    s.HasEEPROM = true;
    s.DVRWrite = true; // a selective upload never sends the tables
    // Remote memory 3 yields the first four lines of oneOfEach: the frequency in "1**22211465201",
    // CTCSS "12" joined to mode "1" as "121", radio mode "2" in "1**22232", then "1*20863".
    s.FreqString[3] = "1465201";
    s.CTCSS[3] = "12";
    s.CTCSSMode[3] = "1";
    s.RadioMode[3] = "2";
    s.RemoteMemoryChanged[3] = Changed;
    s.HangTime2[2] = "20";
    s.HangTime2Changed[2] = Changed;
    s.AuxTime[1] = "9";
    s.AuxTimeChanged[1] = Changed;
    // General timer 6 takes two lines, one carrying its time 30 and one its macro 12; a later test
    // refuses the second of them.
    s.GeneralTimer[6] = "30";
    s.GeneralTimerMacro[6] = "12";
    s.GeneralTimerChanged[6] = Changed;
    // Courtesy tone 5, segment 2, becomes "1*32050*100*800*0*", with a star after each of delay,
    // duration and the two tones.
    s.P1Delay2[5] = "0";
    s.P1Dur2[5] = "100";
    s.P1Tone3[5] = "800";
    s.P1Tone4[5] = "0";
    s.CourtesySeg2Changed[5] = Changed;
    // "NONE STORED" sends a lone erase line rather than a list of keys.
    s.ShortMacro[10] = "NONE STORED";
    s.ShortMacroChanged[10] = Changed;
    // The spaced macro "7 8" goes out as "*7*8*" inside "1*400292*7*8*".
    s.ExtendedMacro[2] = "7 8";
    s.ExtendedMacroChanged[2] = Changed;
    s.InitialID1[3] = "ONE TWO";
    s.InitialID1Changed[3] = Changed;
    s.RadioType = "2";
    s.YaesuType = "1";
    s.RemoteSetupChanged = Changed;
    s.Macro[1] = "5 6";
    s.MacroChanged[1] = Changed;
    s.PortToAllow[105] = "123";
    s.PortToAllowChanged[105] = Changed;
    // The receiver macros of port 1 send two lines, active then inactive; the first of them is
    // refused in a later test.
    s.RcvMacroActive[1] = "3";
    s.RcvMacroInactive[1] = "4";
    s.RcvMacroActiveChanged[1] = Changed;
    s.ID3Extras[2] = "1";
    s.ID3ExtrasChanged[2] = Changed;
    s.ConstantID[1] = "1";
    s.ConstantIDChanged[1] = Changed;
    s.MessageMacro[2] = "THREE";
    s.MessageMacroChanged[2] = Changed;
    s.DTMF[5] = "9 9";
    s.DTMFMemoryChanged[5] = Changed;
    s.DTMFDelay = "4";
    s.DTMFDelayChanged = Changed;
    s.MacroCode[40] = "400";
    s.MacroCodeChanged[40] = Changed;
    s.ShortMacroCode[50] = "90";
    s.ShortMacroCodeChanged[50] = Changed;
    s.ExtendedMacroCode[15] = "05";
    s.ExtendedMacroCodeChanged[15] = Changed;
    s.MacroSubsetEnable = "0";
    s.MacroSubsetEnableChanged = Changed;
    s.KerchunkTimeout[3] = "5";
    s.KerchunkTimeoutChanged[3] = Changed;
    s.CWID2[1] = "K";
    s.CWID2Changed[1] = Changed;
}

// clang-format off
const Lines oneOfEach = {
    "1**22211465201", "1**2222121", "1**22232", "1*20863", // remote-base memory 3
    "2*1000220", "1*10139", "1*1017630", "1*2092612",      // timers
    "1*32050*100*800*0*",                                   // courtesy tone 5, segment 2
    "1*4003050", "1*400292*7*8*",                           // short macro 50 erased, extended macro 92
    "3*80041001002",                                        // identifier
    "1*20832", "1*20841", "1*40021*5*6**", "1*4005105123",  // remote setup, macro 1, port limit 105
    "1*211313", "1*211304",                                 // receiver macros of port 1
    "1*80091", "2*800731",                                  // constant identifier of port 1, extras of port 2
    "1*210302003",                                          // message 2
    "1*21050599", "1*21074",                                // DTMF memory 5, DTMF delay
    "1*2050040400", "1*205009090", "1*205010505",           // access codes
    "12800",                                                // macro subset enable
    "3*10085",                                              // kerchunk time-out of port 3
    "1*800352",                                             // CW identifier 2 of port 1
};
// clang-format on

// Every change flag of the store is 0.
bool allFlagsClear(const Declarations::Store& s)
{
    // The copy gets every flag zeroed through the X-macro list: TEXT and TEXTS expand to nothing,
    // while FLAG and FLAGS zero a scalar flag or fill an array flag with 0.
    Declarations::Store clear = s;
#define TEXT(n)
#define TEXTS(n, c)
#define FLAG(n) clear.n = 0;
#define FLAGS(n, c) clear.n.fill(0);
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
    // Comparing the Items parts of the two gives equality only if zeroing changed nothing, that
    // is, if every flag of s was already 0.
    return static_cast<const Declarations::Items&>(clear) == static_cast<const Declarations::Items&>(s);
}

class ItemsSerialUpload : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;
    Declarations::Store s = baseStore();
    SerialChannel channel;
    CountingMonitor mon;

    // The speech and CW tables are loaded for the identifier and message items, and SerialDelay 0
    // keeps the test from waiting between lines.
    void SetUp() override
    {
        Init_IDs::InitSpeechVocabulary();
        Init_IDs::InitCWCharacters();
        Declarations::ComPort = 1;
        Declarations::SerialDelay = 0;
    }
    void TearDown() override
    {
        // The port is closed and ComPort reset, so no test inherits an open link.
        Link::ClosePort();
        Declarations::ComPort = 0;
    }
    Outcome upload()
    {
        // Opening the port sends one carriage return, seen as an empty line, so the wait is for
        // one line beyond those already received.
        const size_t lines = fc.lines().size();
        Declarations::OpenSerialPort();
        EXPECT_TRUE(fc.waitForLines(lines + 1));
        return SendUpdate(Context{s, false, ""}, channel, mon);
    }
};

} // namespace

TEST_F(ItemsSerialUpload, OneItemOfEachGroupGoesOutInOrderAndItsFlagsClear)
{
    changeOneOfEach(s);
    for (const std::string& line : oneOfEach)
        fc.onLine(line, {FC::say("+\r\n")});
    // Opening sends one empty line and SendUpdate two more, which is why three "" lines come
    // before oneOfEach.
    EXPECT_EQ(upload(), Outcome::Done);
    Lines expected = {"", "", ""};
    expected.insert(expected.end(), oneOfEach.begin(), oneOfEach.end());
    EXPECT_EQ(fc.lines(), expected);
    EXPECT_TRUE(allFlagsClear(s));
    EXPECT_TRUE(dialogs.messages().empty());

    // Nothing left to send: the next changes-only upload sends the carriage returns alone.
    const size_t before = fc.received().size();
    // With every flag clear, nothing is selected, so the only bytes are the three carriage
    // returns: one from opening and two from the upload.
    EXPECT_EQ(upload(), Outcome::Done);
    ASSERT_TRUE(fc.waitForLines(expected.size() + 3));
    EXPECT_EQ(fc.received().substr(before), "\r\r\r");
}

TEST_F(ItemsSerialUpload, ASilentThirdRowStopsTheMemoryAndKeepsItsFlag)
{
    changeOneOfEach(s);
    // Only the first two memory lines get an answer; the third, "1**22232", has none, so it is
    // retried.
    fc.onLine("1**22211465201", {FC::say("+")});
    fc.onLine("1**2222121", {FC::say("+")});
    EXPECT_EQ(upload(), Outcome::Failed);
    EXPECT_EQ(fc.count("1**22232"), 4); // sent, then resent exactly three times
    // The memory's fourth line and the first line of the next group, the timers, never go out.
    EXPECT_EQ(fc.count("1*20863"), 0);
    EXPECT_EQ(fc.count("2*1000220"), 0);
    // Both the failed item and every item after it keep their Changed flags.
    EXPECT_EQ(s.RemoteMemoryChanged[3], Declarations::Changed);
    EXPECT_EQ(s.HangTime2Changed[2], Declarations::Changed);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "VU40 Communications Error");
}

TEST(ItemsUpload, FlagsStayWhenAnyLineOfTheItemIsRefused)
{
    // The second line of a general timer, the first of the receiver macros:
    // the whole item stays flagged, and nothing after it goes out.
    for (const char* refused : {"1*2092612", "1*211313"}) {
        SCOPED_TRACE(refused);
        Declarations::Store s = baseStore();
        changeOneOfEach(s);
        // false selects serial mode, where each line shows up in calls as "line ...".
        RecordingChannel ch(false);
        ch.refused = {refused};
        CountingMonitor mon;
        EXPECT_EQ(SendUpdate(Context{s, false, ""}, ch, mon), Outcome::Failed);
        // Refusal stops the upload: the refused line is the last line sent before close.
        EXPECT_EQ(ch.calls.back(), "close");
        EXPECT_EQ(ch.calls[ch.calls.size() - 2], std::string("line ") + refused);
        // The timer keeps its flag even though its first line was accepted, while the aux timer
        // before it was cleared; port limit 105, which comes before the receiver macros, was
        // cleared too.
        if (std::string(refused) == "1*2092612") {
            EXPECT_EQ(s.GeneralTimerChanged[6], Declarations::Changed);
            EXPECT_EQ(s.AuxTimeChanged[1], 0);
        } else {
            EXPECT_EQ(s.RcvMacroActiveChanged[1], Declarations::Changed);
            EXPECT_EQ(s.PortToAllowChanged[105], 0);
        }
    }
}

TEST(ItemsUpload, DtmfFramesEachGroupWithItsPortsUnlockCode)
{
    Init_IDs::InitSpeechVocabulary();
    Init_IDs::InitCWCharacters();
    Declarations::Store s = baseStore();
    using Declarations::Changed;
    s.FreqString[2] = "NONE"; // not in use: nothing played, no unlock code
    s.RemoteMemoryChanged[2] = Changed;
    s.HangTime1[2] = "5";
    s.HangTime1Changed[2] = Changed;
    s.AuxTime[3] = "7";
    s.AuxTimeChanged[3] = Changed;
    s.MessageMacro[1] = "ONE";
    s.MessageMacroChanged[1] = Changed;
    s.CWID1[3] = "E";
    s.CWID1Changed[3] = Changed;
    RecordingChannel ch(true);
    CountingMonitor mon;
    EXPECT_EQ(SendUpdate(Context{s, false, ""}, ch, mon), Outcome::Done);
    // Each item is framed by unlock of its port and lock. Memory 2, being NONE, produces no frame;
    // hang time goes under port 2, the aux timer and the message under port 1, and CW identifier 1
    // of port 3 under port 3.
    const std::vector<std::string> expected = {
        "open", "unlock 2", "keys 11 1 0 0 0 1 5 D",       "lock", "unlock 1", "keys 11 1 0 1 5 7 D",
        "lock", "unlock 1", "keys 11 2 1 0 3 0 1 0 0 1 D", "lock", "unlock 3", "keys 11 8 0 0 2 3 2 D",
        "lock", "close"};
    EXPECT_EQ(ch.calls, expected);
    EXPECT_EQ(ch.paused, 150); // before the message
    EXPECT_TRUE(allFlagsClear(s));
}

TEST(ItemsUpload, CompleteDtmfUploadLeavesTheVoiceRecorderTablesOutWithANote)
{
    Init_IDs::InitSpeechVocabulary();
    Init_IDs::InitCWCharacters();
    Declarations::Store s = baseStore();
    // DVRWrite and HasEEPROM ask for the voice-recorder tables, which DTMF mode leaves out and
    // reports in one note.
    s.DVRWrite = true;
    s.HasEEPROM = true;
    for (std::string& month : s.MonthToRun)
        month = "0"; // as a loaded file holds them: tones need a month
    s.DSTMonthStart = "3"; // and so does the daylight-saving rule
    s.DSTMonthStop = "11";
    ScriptedDialogs dialogs;
    RecordingChannel ch(true);
    CountingMonitor mon;
    EXPECT_EQ(SendUpdate(Context{s, true, ""}, ch, mon), Outcome::Done);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].text.find("voice-recorder tables"), std::string::npos);
    // No call may start with "line": in DTMF mode nothing goes out as a serial line.
    for (const std::string& call : ch.calls)
        EXPECT_NE(call.rfind("line", 0), 0u) << call;
    // Progress still reaches the plan's full step total even though the tables were skipped.
    EXPECT_EQ(mon.steps, totalSteps(buildPlan(Context{s, true, ""})));
    // Serial: the tables' lines come just before the CW identifiers.
    RecordingChannel serial(false);
    CountingMonitor mon2;
    s.ISDSelect = "0";
    EXPECT_EQ(SendUpdate(Context{s, true, ""}, serial, mon2), Outcome::Done);
    // Gives the index of "line " + line among the calls, or calls.size() when it is absent.
    auto at = [&](const std::string& line) {
        return std::find(serial.calls.begin(), serial.calls.end(), "line " + line) - serial.calls.begin();
    };
    // 64 of the table lines start with "1*9091".
    const auto seconds = std::count_if(serial.calls.begin(), serial.calls.end(),
                                       [](const std::string& c) { return c.rfind("line 1*9091", 0) == 0; });
    EXPECT_EQ(seconds, 64);
    EXPECT_LT(at("1*909164*"), at("1*909201"));
    // The last table line, "1*909320", comes immediately before the first CW identifier line,
    // "1*8002".
    EXPECT_EQ(at("1*909320") + 1, at("1*8002"));
}

TEST(ItemsUpload, AMessageWaitsBeforeItGoesAndBeforeItsAnswer)
{
    Init_IDs::InitSpeechVocabulary();
    for (bool dtmf : {false, true}) {
        Declarations::Store s = baseStore();
        s.MessageMacro[7] = "NONE STORED";
        s.MessageMacroChanged[7] = Declarations::Changed;
        RecordingChannel ch(dtmf);
        CountingMonitor mon;
        EXPECT_EQ(SendUpdate(Context{s, false, ""}, ch, mon), Outcome::Done);
        // The pause recorded is 150 in DTMF mode and 160 over serial.
        EXPECT_EQ(ch.paused, dtmf ? 150 : 160) << dtmf;
        // In DTMF mode the message keys follow "open" and "unlock", so they are call 2; over
        // serial the line follows "open" alone.
        EXPECT_EQ(ch.calls[dtmf ? 2 : 1], dtmf ? "keys 11 2 1 0 3 0 7 D" : "line 1*210307");
    }
}
