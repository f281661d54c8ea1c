// Set Clock: the lines and keys for a fixed time, the controller's answers,
// and the result the user is told.
#include "upload/controller_clock.h"

#include "fake_controller.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link_reset.h"
#include "radio_doubles.h"
#include "scripted_dialogs.h"
#include "sleep_log.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace Declarations;
using namespace radio_doubles;
using FC = FakeController;

namespace {

// 14:05:09 on 3 July 2024.
const QDateTime Afternoon(QDate(2024, 7, 3), QTime(14, 5, 9));
// SetClock takes a function for the time. Passing this fixed one makes every run send the same
// digits.
QDateTime afternoon() { return Afternoon; }

// The digits are month, day and two-digit year, then hour, minute and second on a 24-hour clock.
// Afternoon gives 07 03 24 then 14 05 09.
TEST(ClockDigits, MonthDayYearThenTheTwentyFourHourTime)
{
    const std::pair<QDateTime, const char*> cases[] = {
        {Afternoon, "070324140509"},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 30, 0)), "010100003000"}, // past midnight: hour 00
        {QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)), "123199235959"},
        {QDateTime(QDate(2031, 11, 9), QTime(12, 0, 7)), "110931120007"}, // noon is 12, never 00
    };
    for (const auto& [at, digits] : cases)
        EXPECT_EQ(SendData::ClockDigits(at), digits) << at.toString().toStdString();
}

// The link goes to the fake controller on COM 1, with settings reset before and after. TearDown
// checks the port was closed whatever the test did.
class SetClockSerial : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        ResetLinkSettings();
        ComPort = 1;
    }
    void TearDown() override
    {
        EXPECT_FALSE(link.port().isOpen());
        ResetLinkSettings();
    }
};

// The date line ends with the first six clock digits and the time line with the last six. Each
// line is acknowledged with "+", once bare and once with CR LF, and both count as answers.
TEST_F(SetClockSerial, DateThenTimeEachAcknowledgedThenDone)
{
    fc.onLine("1*5101070324", {FC::say("+")});
    fc.onLine("1*5100140509", {FC::say("+\r\n")});
    SleepLog pauses;
    Upload::SetClock(afternoon);
    // Only the port opening's carriage return.
    EXPECT_EQ(fc.received(), "\r1*5101070324\r1*5100140509\r");
    // The pauses are recorded in order instead of being slept.
    EXPECT_EQ(pauses.events, (std::vector<std::string>{"pause 50", "pause 500", "pause 500"}));
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Done");
    EXPECT_EQ(boxes[0].text, "Clock and Calendar have been successfully set");
    EXPECT_EQ(boxes[0].style, Dialogs::OKOnly | Dialogs::Information);
    // After success there is no open-failure flag left set and the link is no longer busy.
    EXPECT_EQ(PortOpenFailed, 0);
    EXPECT_FALSE(Link::Busy());
}

// With no answer, the date line goes out four times in all: once plus three resends. The time line
// is never sent and only one error box appears.
TEST_F(SetClockSerial, AnUnansweredDateStopsBeforeTheTimeResendsTheSameLineAndIsNoSuccess)
{
    Upload::SetClock(afternoon);
    // Three resends of exactly the line that was sent, then the report.
    EXPECT_EQ(fc.lines(),
              (std::vector<std::string>{"", "1*5101070324", "1*5101070324", "1*5101070324", "1*5101070324"}));
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "VU40 Communications Error");
}

// Once the date is acknowledged, an unanswered time line is likewise sent four times and reported
// as an error, not "Done".
TEST_F(SetClockSerial, AnUnansweredTimeIsNoSuccessEither)
{
    fc.onLine("1*5101070324", {FC::say("+")});
    Upload::SetClock(afternoon);
    EXPECT_EQ(fc.count("1*5100140509"), 4);
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "VU40 Communications Error");
}

// The ini file maps COM6 to a file that does not exist, so opening fails. One port error box
// appears, the failure flag is back at 0, and no byte reaches the controller.
TEST_F(SetClockSerial, APortThatCannotOpenShowsItsErrorAndNoSuccess)
{
    dir.write("verivi.ini", "[Ports]\r\nCOM6=" + dir.file("no-such-tty") + "\r\n");
    ComPort = 6;
    Upload::SetClock(afternoon);
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Serial Port Error");
    EXPECT_EQ(PortOpenFailed, 0);
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

// While the Operation lives, the link is busy. SetClock beeps once and sends nothing, and the
// scope ends before the checks.
TEST_F(SetClockSerial, BeepsAndDoesNothingWhileTheLinkIsBusy)
{
    {
        Link::Operation upload;
        Upload::SetClock(afternoon);
    }
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

// DTMF runs use port 2 with a loaded store holding port 1's and port 2's unlock codes, a lock code
// and the terminator C.
class SetClockDtmf : public ::testing::Test {
protected:
    PttPort ptt;
    KeyedCapture sink{&ptt};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        ResetLinkSettings();
        DTMFComPort = 2;
        ClearData();
        store.FileLoaded = true;
        store.CurrentPortUnlock[1] = "123";
        store.CurrentPortUnlock[2] = "456";
        store.Lock = "0#";
        store.Terminator = "C";
    }
    void TearDown() override
    {
        ResetLinkSettings();
        ClearData();
        store.FileLoaded = false;
    }
};

// The keys are port 1's unlock "123", each command and the lock "0#", each followed by C. That is
// 4 + 12 + 12 + 3 = 31 tones, all while keyed, and TxTemp's 40 appears as one pause before them.
TEST_F(SetClockDtmf, PortOnesUnlockTheTwoCommandsAndTheLockAllKeyed)
{
    TxTemp = 40;
    SleepLog log;
    sink.events = &log.events;
    Upload::SetClock(afternoon);
    // Detached before the local log goes out of scope, since the sink is a fixture member and
    // outlives it.
    sink.events = nullptr;
    EXPECT_EQ(decodedKeys(sink), "123C*5101070324C*5100140509C0#C");
    EXPECT_EQ(log.collapsed(), (std::vector<std::string>{"pause 40", "tone x31"}));
    EXPECT_EQ(sink.keyedAtTone, std::vector<bool>(31, true));
    EXPECT_FALSE(ptt.isOpen());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Done");
}

// Without a loaded file, only a "Set Clock" box is shown: the transmitter is never opened and no
// tone is tried.
TEST_F(SetClockDtmf, RefusedWhileNoFileIsLoaded)
{
    store.FileLoaded = false;
    Upload::SetClock(afternoon);
    EXPECT_EQ(sink.attempts(), 0);
    EXPECT_EQ(ptt.opens, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Set Clock");
}

// Two runs. A PTT port that will not open stops before any tone. A failing sound device fails at
// its first tone and the transmitter is still released. Each run shows its own error box.
TEST_F(SetClockDtmf, NoSuccessWhenTheTransmitterOrTheSoundFails)
{
    NotedBoxes noted{ptt.events};
    ptt.failOpen = true;
    Upload::SetClock(afternoon);
    EXPECT_EQ(sink.attempts(), 0);

    ptt.failOpen = false;
    sink.failWith("no sound device");
    Upload::SetClock(afternoon);
    EXPECT_EQ(sink.attempts(), 1);
    EXPECT_FALSE(ptt.isOpen());

    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Com Port for PTT Port Error");
    EXPECT_EQ(boxes[1].title, "Sound Output Error");
    // The event order shows the sound error box is raised only after the PTT port has been closed.
    EXPECT_EQ(PortOpenFailed, 0);
    // The sound's box comes once the transmitter is released.
    EXPECT_EQ(ptt.events,
              (std::vector<std::string>{"box Com Port for PTT Port Error", "open", "close", "box Sound Output Error"}));
}

} // namespace
