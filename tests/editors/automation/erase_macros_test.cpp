// Erase All Macros against the fake controller and on the air: the lines
// and tones it sends, its questions, and that the store is erased (and
// flagged) only when the controller took the whole erase.
#include "editors/automation/erase_macros.h"

#include "../../upload/radio_doubles.h"
#include "fake_controller.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link_reset.h"
#include "scripted_dialogs.h"
#include "sleep_log.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace Declarations;
using FC = FakeController;

namespace {

// The fixture stores port unlock codes "123", "223" and "323", the lock "99" and the terminator
// "C", which all show up in the DTMF key string. It also fills 40 macros, 50 short, 15 extended
// and 105 port restrictions with non-erased values, so expectUntouched and expectErased can tell
// the two outcomes apart.
class EraseMacros : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLinkSettings();
        // Assigning a default Store replaces every field, including the Changed flags that the
        // checks expect to start at 0.
        store = Store();
        store.Terminator = "C";
        store.Lock = "99";
        for (int p = 1; p <= 3; ++p) {
            store.CurrentPortUnlock[p] = std::to_string(p) + "23";
            store.RcvMacroActive[p] = "0" + std::to_string(p);
            store.RcvMacroInactive[p] = "1" + std::to_string(p);
        }
        for (int m = 1; m <= 40; ++m) {
            store.Macro[m] = "12 34";
            store.MacroCode[m] = "1090" + std::to_string(m);
        }
        for (int m = 1; m <= 50; ++m)
            store.ShortMacro[m] = "56";
        for (int m = 1; m <= 15; ++m)
            store.ExtendedMacro[m] = "78";
        for (int n = 1; n <= 105; ++n)
            store.PortToAllow[n] = "1";
        store.MacrosEditState = 1;
        store.DataSaved = true;
    }
    void TearDown() override
    {
        ResetLinkSettings();
        store = Store();
    }
    // The store is untouched when the values, their zero flags, DataSaved and the edit state 1 are
    // all as SetUp left them.
    void expectUntouched() const
    {
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(store.RcvMacroActive[p], "0" + std::to_string(p));
            EXPECT_EQ(store.RcvMacroActiveChanged[p], 0);
            EXPECT_EQ(store.RcvMacroInactiveChanged[p], 0);
        }
        EXPECT_EQ(store.Macro[1], "12 34");
        EXPECT_EQ(store.MacroChanged[1], 0);
        EXPECT_EQ(store.PortToAllow[105], "1");
        EXPECT_EQ(store.PortToAllowChanged[105], 0);
        EXPECT_TRUE(store.DataSaved);
        EXPECT_EQ(store.MacrosEditState, 1);
    }
    // After an erase, receiver macros become "90", macro texts "NONE STORED" and port restrictions
    // "123", each flagged Changed. DataSaved turns false and the edit state becomes NoEdits.
    void expectErased() const
    {
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(store.RcvMacroActive[p], "90");
            EXPECT_EQ(store.RcvMacroInactive[p], "90");
            EXPECT_EQ(store.RcvMacroActiveChanged[p], Changed);
            EXPECT_EQ(store.RcvMacroInactiveChanged[p], Changed);
        }
        for (int m : {1, 40}) {
            EXPECT_EQ(store.Macro[m], "NONE STORED");
            EXPECT_EQ(store.MacroChanged[m], Changed);
            EXPECT_EQ(store.MacroCodeChanged[m], Changed);
            EXPECT_EQ(store.MacroCode[m], "1090" + std::to_string(m)); // codes keep their values
        }
        EXPECT_EQ(store.ShortMacro[50], "NONE STORED");
        EXPECT_EQ(store.ShortMacroCodeChanged[50], Changed);
        EXPECT_EQ(store.ExtendedMacro[15], "NONE STORED"); // also without the memory board
        EXPECT_EQ(store.ExtendedMacroChanged[15], Changed);
        EXPECT_EQ(store.PortToAllow[105], "123");
        EXPECT_EQ(store.PortToAllowChanged[105], Changed);
        EXPECT_FALSE(store.DataSaved);
        EXPECT_EQ(store.MacrosEditState, NoEdits);
    }
};

// fc is declared before link because link is built from it, and members are constructed in
// declaration order. ComPort 1 selects the serial path.
class EraseMacrosSerial : public EraseMacros {
protected:
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        EraseMacros::SetUp();
        ComPort = 1;
    }
    void TearDown() override
    {
        // Every serial run, whether it succeeds or fails, must leave the port closed.
        EXPECT_FALSE(link.port().isOpen());
        EraseMacros::TearDown();
    }
    static std::vector<std::string> eraseLines()
    {
        // There are eight lines: two sent once, then the same pair after each port number 1, 2 and
        // 3.
        return {"1*400499C", "1*400699#", "1*2113190", "1*2113090", "2*2113190", "2*2113090", "3*2113190", "3*2113090"};
    }
};

TEST_F(EraseMacrosSerial, EveryLineAcknowledgedErasesControllerAndStore)
{
    // Every line is acknowledged with "+" and CR LF, so the erase never resends.
    for (const std::string& line : eraseLines())
        fc.onLine(line, {FC::say("+\r\n")});
    dialogs.answer(Dialogs::Yes);
    SleepLog pauses;
    EXPECT_TRUE(Macros::Erase_Click(store));
    // Only the port opening's carriage return before the first line.
    std::string bytes = "\r";
    for (const std::string& line : eraseLines())
        bytes += line + "\r";
    EXPECT_EQ(fc.received(), bytes);
    // There are three pauses of 50 between the eight lines.
    EXPECT_EQ(pauses.events, (std::vector<std::string>{"pause 50", "pause 50", "pause 50"}));
    const auto boxes = dialogs.shown();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "ERASING ALL MACROS and PORT RESTRICTIONS");
    // The opening question is a critical Yes/No box whose default is its second button.
    EXPECT_EQ(boxes[0].style, Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2);
    EXPECT_EQ(boxes[1].title, "Erase All Macros");
    EXPECT_EQ(boxes[1].text, "The macros were erased in the controller");
    EXPECT_EQ(boxes[2].title, "MACROS ERASED");
    expectErased();
}

TEST_F(EraseMacrosSerial, ASilentOrRefusingControllerErasesNothingInTheStore)
{
    // Silent at the first line; or refusing the second line.
    for (bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "refused" : "silent");
        // Each case gets its own controller and link, so send counts start at zero. The fixture's
        // fc is not used here.
        FakeController other{1};
        ControllerLink otherLink{other};
        ScriptedDialogs boxes;
        if (refuses) {
            // In the refusing case the first line is acknowledged but the second gets "-" four
            // times. In the silent case there is no reply to anything.
            other.onLine("1*400499C", {FC::say("+")});
            other.onLine("1*400699#", {FC::say("-"), FC::say("-"), FC::say("-"), FC::say("-")});
        }
        boxes.answer(Dialogs::Yes);
        EXPECT_FALSE(Macros::Erase_Click(store));
        // The per-port lines are never sent, so a failure stops the erase before it reaches them.
        EXPECT_EQ(other.count("1*2113190"), 0);
        EXPECT_EQ(other.count(refuses ? "1*400699#" : "1*400499C"), 4); // sent, then resent three times
        const auto shown = boxes.messages();
        ASSERT_EQ(shown.size(), 3u); // the question first
        EXPECT_EQ(shown[1].title, "VU40 Communications Error");
        EXPECT_EQ(shown[2].title, "MACRO ERASE FAILURE");
        EXPECT_EQ(shown[2].style, Dialogs::Critical);
        for (const auto& box : boxes.shown())
            EXPECT_NE(box.title, "MACROS ERASED");
        expectUntouched();
        EXPECT_FALSE(otherLink.port().isOpen());
    }
}

TEST_F(EraseMacrosSerial, NoAtTheQuestionOrAPortThatCannotOpenChangesNothing)
{
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(Macros::Erase_Click(store));
    // Answering No sends not a single byte.
    EXPECT_EQ(fc.bytesReceived(), 0u);
    expectUntouched();

    // COM6 is mapped to a path that does not exist in the temp folder, so opening the port fails
    // after the question is answered Yes.
    dir.write("verivi.ini", "[Ports]\r\nCOM6=" + dir.file("no-such-tty") + "\r\n");
    ComPort = 6;
    // clear() empties what the first attempt recorded, so the second attempt's boxes are counted
    // on their own.
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(Macros::Erase_Click(store));
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u); // the question, then the port's error
    EXPECT_EQ(boxes[1].title, "Serial Port Error");
    expectUntouched();
}

TEST_F(EraseMacros, DtmfEraseDecodedOnTheAirWithTheTransmitterKeyed)
{
    using namespace radio_doubles;
    PttPort ptt;
    KeyedCapture sink{&ptt};
    ScriptedDialogs dialogs;
    // ComPort 0 with DTMFComPort 3 takes the on-air path. The first logged pause, 40, matches
    // TxTemp.
    ComPort = 0;
    DTMFComPort = 3;
    WhichSend = 2;
    TxTemp = 40;
    // The air path asks twice: the opening question and a second box titled "ERASE ALL MACROS".
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
    SleepLog log;
    // Events are captured only for the duration of Erase_Click, so the log holds just the erase's
    // pauses and tones.
    sink.events = &log.events;
    EXPECT_TRUE(Macros::Erase_Click(store));
    sink.events = nullptr;
    // Each group opens with a port's unlock code and "C", sends its commands each ended by "C",
    // and closes with the lock "99" and "C".
    EXPECT_EQ(decodedKeys(sink),
              "123C*400499C*400699C99C" // both erases from port 1
              "123C*2113190C*2113090C99C"
              "223C*2113190C*2113090C99C"
              "323C*2113190C*2113090C99C"); // each group locked, nothing after
    EXPECT_EQ(log.collapsed(),
              (std::vector<std::string>{"pause 40", "tone x12", "pause 500", "tone x11", "pause 500", "tone x75"}));
    ASSERT_FALSE(sink.keyedAtTone.empty());
    // Every tone must have played while the transmitter was keyed, and PTT must be released
    // afterwards.
    for (bool keyed : sink.keyedAtTone)
        EXPECT_TRUE(keyed);
    EXPECT_FALSE(ptt.keyed());
    const auto boxes = dialogs.shown();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].title, "ERASE ALL MACROS");
    EXPECT_EQ(boxes[2].title, "MACROS ERASED");
    expectErased();
}

TEST_F(EraseMacros, ABusyLinkBeepsBeforeAnyQuestion)
{
    ScriptedDialogs dialogs;
    {
        // While this Operation exists the link is busy. The inner scope ends it before the checks
        // run.
        Link::Operation upload;
        EXPECT_FALSE(Macros::Erase_Click(store));
    }
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
    expectUntouched();
}

TEST_F(EraseMacros, DtmfNoAtTheSecondQuestionPlaysAndErasesNothing)
{
    using namespace radio_doubles;
    PttPort ptt;
    KeyedCapture sink{&ptt};
    ScriptedDialogs dialogs;
    DTMFComPort = 3;
    dialogs.answer(Dialogs::Yes).answer(Dialogs::No);
    EXPECT_FALSE(Macros::Erase_Click(store));
    // Answering No at the second question plays no tone at all, so the transmitter is never keyed.
    EXPECT_TRUE(sink.keyedAtTone.empty());
    EXPECT_FALSE(ptt.keyed());
    expectUntouched();
}

} // namespace
