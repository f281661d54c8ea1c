// Transmitter statistics against a scripted controller: the query's reply
// shown per port, a silent or refusing controller, and the reset that is
// reported done only when the controller answered it.
#include "editors/port/tx_statistics.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_timers.h"
#include "store/statistics.h"

#include "fake_controller.h"
#include "scripted_dialogs.h"
#include "sleep_log.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace Declarations;
using FC = FakeController;
using TxStatistics::Outcome;

namespace {

// The fake controller is built before the link that wraps it. SetUp gives ComPort the same 2 the
// fake is built with, and fills each port's statistics with "oldN" and "keysN" so a test can see
// which ones a reply replaced.
class TxStatisticsTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{2};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        ComPort = 2;
        SerialDelay = 0;
        for (int p = 1; p <= 3; ++p) {
            TXTotalTime[p] = "old" + std::to_string(p);
            TXKeyupCount[p] = "keys" + std::to_string(p);
        }
    }
    // After each test the port must be closed, the serial timer stopped and the link no longer
    // busy, whatever the outcome.
    void TearDown() override
    {
        EXPECT_FALSE(link.port().isOpen()) << "the port was left open";
        EXPECT_FALSE(link.timers().enabled1());
        EXPECT_FALSE(Link::Busy());
        ComPort = 0;
        TXTotalTime.fill("");
        TXKeyupCount.fill("");
    }
    std::vector<std::string> shown() const
    {
        return {TXTotalTime[1], TXKeyupCount[1], TXTotalTime[2], TXKeyupCount[2], TXTotalTime[3], TXKeyupCount[3]};
    }
    static constexpr const char* Unchanged[] = {"old1", "keys1", "old2", "keys2", "old3", "keys3"};
    std::vector<std::string> unchanged() const { return {std::begin(Unchanged), std::end(Unchanged)}; }
};

// Fractions are cut, not rounded: "12.5" gives "12", "0.9" gives "0" and "300.25" gives "300". The
// field before the first * is skipped.
TEST_F(TxStatisticsTest, AReplyFillsEveryPortWithoutFractions)
{
    fc.onLine("1GetTXStats", {FC::say("x*12.5*7*0.9*1*300.25*44\r\n")});
    SleepLog pauses;
    EXPECT_EQ(TxStatistics::Query(), Outcome::Updated);
    // The port opening's carriage return, 50 ms, one more, 50 ms, the line.
    EXPECT_EQ(fc.received(), "\r\r1GetTXStats\r");
    EXPECT_EQ(pauses.events, (std::vector<std::string>{"pause 50", "pause 50"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"12", "7", "0", "1", "300", "44"}));
    EXPECT_TRUE(dialogs.messages().empty());
}

// The first query gets "+" and is ignored, changing nothing and closing the port. The second gets
// "0000*12*7": port 1 takes 12 and 7, port 2's time becomes empty, and every later field keeps its
// old value.
TEST_F(TxStatisticsTest, AShortOrPartialReplyChangesOnlyWhatItHolds)
{
    fc.onLine("1GetTXStats", {FC::say("+"), FC::say("0000*12*7")});
    EXPECT_EQ(TxStatistics::Query(), Outcome::Ignored);
    EXPECT_EQ(shown(), unchanged());
    EXPECT_FALSE(link.port().isOpen());

    EXPECT_EQ(TxStatistics::Query(), Outcome::Updated);
    EXPECT_EQ(shown(), (std::vector<std::string>{"12", "7", "", "keys2", "old3", "keys3"}));
    EXPECT_TRUE(dialogs.messages().empty());
}

// With no scripted reply, the wait ends with one Serial Timeout box and nothing shown changes.
TEST_F(TxStatisticsTest, ASilentControllerEndsTheWaitAndIsReported)
{
    EXPECT_EQ(TxStatistics::Query(), Outcome::Silent);
    EXPECT_EQ(shown(), unchanged());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Serial Timeout");
}

// Yes sends two lines for port 2, and only the second is answered. The port is then opened again
// for the statistics query, which is why two more carriage returns precede it and the pauses run
// 50, 100, 50, 50.
TEST_F(TxStatisticsTest, AnAnsweredResetIsCompleteAndFetchesTheStatisticsAgain)
{
    fc.onLine("2*212999", {FC::say("+")});
    fc.onLine("1GetTXStats", {FC::say("x*1.0*2*3.0*4*5.0*6")});
    dialogs.answer(Dialogs::Yes);
    SleepLog pauses;
    EXPECT_EQ(TxStatistics::Reset(2), Outcome::Updated);
    EXPECT_EQ(fc.received(), "\r\r2*212799\r2*212999\r\r\r1GetTXStats\r");
    EXPECT_EQ(pauses.events, (std::vector<std::string>{"pause 50", "pause 100", "pause 50", "pause 50"}));
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "RESET TIMERS AND COUNTERS");
    EXPECT_EQ(boxes[0].text,
              "This will immmediately reset THIS Port's Total TX Active Timer and Number of Keyups "
              "Counters with no further warnings. Do you wish to proceed?\r\n\r\nYes to proceed, No "
              "to return to Verivi");
    EXPECT_EQ(boxes[0].style, Dialogs::YesNo | Dialogs::Question);
    EXPECT_EQ(boxes[1].text, "Reset Complete");
    EXPECT_EQ(boxes[1].style, Dialogs::OKOnly);
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

// Without an answer, the reset ends Silent after the question and one timeout box, and the query
// is not sent.
TEST_F(TxStatisticsTest, AResetWithoutAnswerIsNotReportedDone)
{
    dialogs.answer(Dialogs::Yes);
    EXPECT_EQ(TxStatistics::Reset(3), Outcome::Silent);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Serial Timeout");
    EXPECT_EQ(fc.count("1GetTXStats"), 0);
}

// A "-" reply makes the reset Refused, with an exclamation box instead of Reset Complete. The
// query still runs once and times out.
TEST_F(TxStatisticsTest, ARefusedResetIsNotReportedDone)
{
    fc.onLine("1*212999", {FC::say("-")});
    dialogs.answer(Dialogs::Yes);
    EXPECT_EQ(TxStatistics::Reset(1), Outcome::Refused);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 3u); // question, refusal, the query's silence
    EXPECT_NE(boxes[1].text, "Reset Complete");
    EXPECT_EQ(boxes[1].style, Dialogs::OKOnly | Dialogs::Exclamation);
    EXPECT_EQ(fc.count("1GetTXStats"), 1);
}

// The reply comes as "-", "-", "+", and the closing "+" still counts as the reset's answer.
TEST_F(TxStatisticsTest, AResetAnsweredAfterAWaitIsComplete)
{
    fc.onLine("3*212999", {FC::split({"-", "-", "+"})});
    dialogs.answer(Dialogs::Yes);
    EXPECT_EQ(TxStatistics::Reset(3), Outcome::Updated);
    auto boxes = dialogs.messages();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Reset Complete");
}

// Port 7 has nothing behind it: the open fails with one error box after the question, and no byte
// reaches the fake.
TEST_F(TxStatisticsTest, APortThatDoesNotOpenResetsNothing)
{
    ComPort = 7; // no device behind it
    dialogs.answer(Dialogs::Yes);
    EXPECT_EQ(TxStatistics::Reset(1), Outcome::NotSent);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Serial Port Error");
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

// No sends neither reset line, yet the query still runs and fills all six values.
TEST_F(TxStatisticsTest, NoToTheResetStillFetches)
{
    fc.onLine("1GetTXStats", {FC::say("x*9*9*9*9*9*9")});
    dialogs.answer(Dialogs::No);
    EXPECT_EQ(TxStatistics::Reset(1), Outcome::NotSent);
    EXPECT_EQ(fc.count("1*212799"), 0);
    EXPECT_EQ(TXKeyupCount[3], "9");
}

// Port 0 means no direct serial link and gives one message. While an Operation holds the link
// busy, query and reset each beep instead, giving two beeps and no bytes.
TEST_F(TxStatisticsTest, NothingIsSentInDtmfModeOrWhileTheLinkIsBusy)
{
    ComPort = 0;
    EXPECT_EQ(TxStatistics::Query(), Outcome::NotSent);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "This feature can only be used with a direct serial connection");
    ComPort = 2;
    {
        Link::Operation upload;
        EXPECT_EQ(TxStatistics::Query(), Outcome::NotSent);
        EXPECT_EQ(TxStatistics::Reset(1), Outcome::NotSent);
    }
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(fc.bytesReceived(), 0u);
    EXPECT_EQ(shown(), unchanged());
}

} // namespace
