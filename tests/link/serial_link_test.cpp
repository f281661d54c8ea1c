// The command exchange with a scripted controller on a pseudo-terminal.
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "platform/serial_control.h"
#include "platform/waits.h"

#include "fake_controller.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace Declarations;
using FC = FakeController;

namespace {

// Builds the expected text of the no-answer box. from names the party that did not answer ("VU40"
// or "RTC"), sendWord is "send" or "sent" as each wait writes it, and reply is the last text
// received, empty in every use here. The reply line names the VU40 whatever from is.
std::string noAnswerBox(const std::string& from, const std::string& sendWord, const std::string& command,
                        const std::string& reply, const std::string& location)
{
    return "Verivi did not receive a valid response from the " + from
        + " after sending it a command string\r\n\r\nThe command string " + sendWord + " was: \r\n" + command
        + "\r\n\r\nThe last response from the VU40 was: \r\n" + reply + "\r\n\r\nLocation = Declarations: " + location
        + "\r\n\r\nUpdate will terminate";
}

// Members are built in declaration order, so the object link is built on already exists when link
// is made, and link is destroyed first. dialogs collects the boxes raised during a test for
// messages() to return.
class SerialLinkTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    // ComPort, SerialDelay and PortOpenFailed are process-wide, so each test starts on COM1 with a
    // zero delay and no recorded open failure, whatever the test before it left.
    void SetUp() override
    {
        ComPort = 1;
        SerialDelay = 0;
        PortOpenFailed = 0;
    }
    // Several tests leave the port open on purpose, since the waits never close it. Closing it
    // here and clearing ComPort keeps the next test from inheriting an open port.
    void TearDown() override
    {
        Link::ClosePort();
        ComPort = 0;
    }

    // One command as the callers send it: open, send, wait.
    Link::Reply exchange(const std::string& command, bool rtc = false)
    {
        OpenSerialPort();
        EXPECT_EQ(PortOpenFailed, 0);
        // The command is stored in LastCommandSent and sent with a trailing carriage return, as
        // callers do. The wait is then given that same string, which its failure boxes quote.
        LastCommandSent = command;
        SendStr(LastCommandSent + "\r");
        // rtc selects the RTC board's wait, which accepts + or G and refuses on B, instead of the
        // controller's wait, which accepts only a leading +.
        return rtc ? WaitForRTC(LastCommandSent) : CheckInput(LastCommandSent);
    }
};

// Opening must set 19200 baud, no parity, 8 data bits and 1 stop bit, leave DTR and RTS low, and
// send exactly one carriage return.
TEST_F(SerialLinkTest, OpeningSendsALoneCarriageReturnAndLeavesTheLinesDown)
{
    OpenSerialPort();
    EXPECT_EQ(PortOpenFailed, 0);
    ASSERT_TRUE(link.port().isOpen());
    EXPECT_EQ(link.port().settings(), "19200,N,8,1");
    EXPECT_FALSE(link.port().dtrEnable());
    EXPECT_FALSE(link.port().rtsEnable());
    ASSERT_TRUE(fc.waitForLines(1));
    EXPECT_EQ(fc.received(), "\r");

    // Already open: no new opening, one more CR.
    OpenSerialPort();
    // A second OpenSerialPort on the already open port adds one more CR, so two lines and "\r\r"
    // have arrived in all.
    ASSERT_TRUE(fc.waitForLines(2));
    EXPECT_EQ(fc.received(), "\r\r");
}

// One row of the CheckInput table: the scripted replies, whether the wait should fail, and how
// many copies of the command arrived (the first send plus resends).
struct AckCase {
    const char* name;
    std::vector<FC::Reply> replies;
    bool fails;
    int copiesSent; // the command line as received by the controller
};
// Prints a case by its name in test output rather than as the raw struct.
void PrintTo(const AckCase& c, std::ostream* os) { *os << c.name; }

class CheckInputReplies : public SerialLinkTest, public ::testing::WithParamInterface<AckCase> {};

// For every row the wait must end with timer 1 disabled and the step text at "Exit_proc". A
// failure raises exactly one "VU40 Communications Error" box with style 48, and a success raises
// none.
TEST_P(CheckInputReplies, AcceptsOnlyALeadingPlus)
{
    const AckCase& c = GetParam();
    fc.onLine("1*1021", c.replies);
    const Link::Reply reply = exchange("1*1021");

    EXPECT_EQ(reply.answered(), !c.fails);
    EXPECT_EQ(fc.count("1*1021"), c.copiesSent);
    EXPECT_FALSE(link.timers().enabled1());
    EXPECT_EQ(Link::StepText(), "Exit_proc");
    auto boxes = dialogs.messages();
    if (c.fails) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "VU40 Communications Error");
        EXPECT_EQ(boxes[0].style, 48);
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_TRUE(link.port().isOpen()); // the caller closes it
}

// One "-" refusal costs one resend, giving 2 copies. Three silences followed by a + accept on the
// last resend, giving 4 copies. A blank before the + hides it, but a leftover "\r\n" before it
// does not. Line ends alone and garbage count as no answer.
INSTANTIATE_TEST_SUITE_P(
    Replies, CheckInputReplies,
    ::testing::Values(
        AckCase{"Plus", {FC::say("+")}, false, 1}, AckCase{"PlusWithTrailer", {FC::say("+OK\r\n")}, false, 1},
        AckCase{"RefusedThenAcceptedOnResend", {FC::say("-"), FC::say("+")}, false, 2},
        AckCase{"LateButBeforeTimeOut", {FC::late(2, "+")}, false, 1},
        AckCase{"AcceptedOnLastResend", {FC::silence(), FC::silence(), FC::silence(), FC::say("+")}, false, 4},
        AckCase{"Silence", {}, true, 4}, AckCase{"BlankBeforePlusIsNotSeen", {FC::say(" +")}, true, 4},
        AckCase{"LineEndLeftFromBeforeDoesNotHideThePlus", {FC::say("\r\n+")}, false, 1},
        AckCase{"LineEndsAloneAreNoAnswer", {FC::say("\n\r\n")}, true, 4},
        AckCase{"Garbage", {FC::say(std::string("\x00\xff\x7f~#", 5)), FC::say("\x1b[2J")}, true, 4},
        AckCase{"SplitReplyStartingWithPlus", {FC::split({"+", "OK"})}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// With no reply the controller receives the opening CR and four copies of the command, five
// CR-ended lines. The box quotes the command with "send" and an empty last response.
TEST_F(SerialLinkTest, SilenceGivesThreeResendsAndTheCommunicationsErrorBox)
{
    EXPECT_EQ(exchange("2*2035").outcome, Link::Outcome::TimedOut);
    ASSERT_TRUE(fc.waitForLines(5));
    EXPECT_EQ(fc.received(), "\r2*2035\r2*2035\r2*2035\r2*2035\r");
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "VU40 Communications Error");
    EXPECT_EQ(boxes[0].text, noAnswerBox("VU40", "send", "2*2035", "", "CheckInput: Check ErrorCounter"));
    // Three time-outs of three ticks each before the first resend.
    EXPECT_GE(link.syncs(), 9);
}

struct ScheduleCase {
    const char* name;
    // true runs WaitForRTC, false runs CheckInput.
    bool rtc;
    // Copies of the command the controller holds at each tick of the wait.
    std::vector<int> copiesPerTick;
};
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class ResendSchedule : public SerialLinkTest, public ::testing::WithParamInterface<ScheduleCase> {};

// The controller's wait resets the ticks at each time-out, so its first
// resend comes after three time-outs of three ticks; the RTC board's wait
// counts a time-out on every pass once three ticks have passed.
TEST_P(ResendSchedule, ResendsOnceAPassFromTheThirdTimeOut)
{
    // The command goes out before the hook is wrapped, so the first recorded tick already sees one
    // copy.
    const ScheduleCase& c = GetParam();
    OpenSerialPort();
    LastCommandSent = "1*7001";
    SendStr(LastCommandSent + "\r");
    std::vector<int> copies;
    // The hook in place is taken out and kept, then wrapped so every event pass of the wait also
    // records the copy count. It is restored after the wait so later tests find it unchanged.
    Waits::Hook sync = Waits::setEventsHook({});
    Waits::setEventsHook([&] {
        sync();
        copies.push_back(fc.count("1*7001"));
    });
    const Link::Reply reply = c.rtc ? WaitForRTC(LastCommandSent) : CheckInput(LastCommandSent);
    Waits::setEventsHook(sync);
    EXPECT_EQ(reply.outcome, Link::Outcome::TimedOut);
    EXPECT_EQ(copies, c.copiesPerTick);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// Controller: nine ticks at one copy (three time-outs of three ticks), then one resend per tick
// (2, 3, 4). RTC board: five ticks at one copy, then one resend per tick. Both stop at 4 copies.
INSTANTIATE_TEST_SUITE_P(Waits, ResendSchedule,
                         ::testing::Values(ScheduleCase{"Controller", false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4}},
                                           ScheduleCase{"RtcBoard", true, {1, 1, 1, 1, 1, 2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four hundred refusals arrive as one split reply. The wait must still end timed out after four
// copies, with refusals left over, so a stream of "-" cannot keep it going.
TEST_F(SerialLinkTest, AControllerThatKeepsRefusingCannotHoldTheWait)
{
    fc.onLine("1*1021", {FC::split(std::vector<std::string>(400, "-"))});
    EXPECT_EQ(exchange("1*1021").outcome, Link::Outcome::TimedOut);
    EXPECT_EQ(fc.count("1*1021"), 4);
    EXPECT_GT(fc.pending(), 0u) << "the wait only ended because the refusals stopped";
    ASSERT_EQ(dialogs.messages().size(), 1u);
}

// To CheckInput a "$" is the RTC report. The wait ends at once as Refused with "$" as its text,
// sends no resend, and shows the "RTC Detected" box.
TEST_F(SerialLinkTest, RtcReportShowsTheBoxAndEndsTheWaitRefused)
{
    fc.onLine("1*5100", {FC::say("$")});
    const Link::Reply reply = exchange("1*5100");
    EXPECT_EQ(reply.outcome, Link::Outcome::Refused);
    EXPECT_EQ(reply.text, "$");
    EXPECT_EQ(fc.count("1*5100"), 1);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "RTC Detected");
    EXPECT_EQ(boxes[0].text,
              "The VU40 is reporting that it has an RTC installed.\r\n\r\n"
              "As such, you are not able to set a Correction Factor.\r\nClick OK to continue");
    EXPECT_EQ(boxes[0].style, 48);
}

// RestartCommand counts as answered without a wait: syncs stays at the single one from opening,
// and timer 1 is not left running.
TEST_F(SerialLinkTest, RestartCommandIsNotAwaited)
{
    EXPECT_TRUE(exchange(RestartCommand).answered());
    EXPECT_EQ(link.syncs(), 1); // only the opening let events run
    EXPECT_FALSE(link.timers().enabled1());
}

// Both replies come late, so ticks have counted before them. CheckInput leaves SerialTimerTicks
// where its wait stopped, but WaitForRTC sets it back to zero.
TEST_F(SerialLinkTest, TicksKeptAfterCheckInputAndClearedAfterWaitForRtc)
{
    fc.onLine("1*1", {FC::late(2, "+")});
    fc.onLine("1*2", {FC::late(2, "G")});
    EXPECT_TRUE(exchange("1*1").answered());
    EXPECT_GT(SerialTimerTicks, 0);
    LastCommandSent = "1*2";
    SendStr("1*2\r");
    EXPECT_TRUE(WaitForRTC(LastCommandSent).answered());
    EXPECT_EQ(SerialTimerTicks, 0);
}

struct RtcCase {
    const char* name;
    std::vector<FC::Reply> replies;
    const char* boxTitle; // nullptr: accepted
    int copiesSent;
};
void PrintTo(const RtcCase& c, std::ostream* os) { *os << c.name; }

class WaitForRtcReplies : public SerialLinkTest, public ::testing::WithParamInterface<RtcCase> {};

// The last check ties Refused to the RTC NACK box alone. Rows ending in the "VU40 Communications
// Error" box time out and are not Refused.
TEST_P(WaitForRtcReplies, AcceptsPlusOrGAnywhereAndRefusesOnB)
{
    const RtcCase& c = GetParam();
    fc.onLine("1*5101", c.replies);
    const Link::Reply reply = exchange("1*5101", true);
    EXPECT_EQ(reply.answered(), c.boxTitle == nullptr);
    EXPECT_EQ(fc.count("1*5101"), c.copiesSent);
    EXPECT_EQ(SerialTimerTicks, 0);
    EXPECT_FALSE(link.timers().enabled1());
    auto boxes = dialogs.messages();
    if (c.boxTitle) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, c.boxTitle);
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(reply.outcome == Link::Outcome::Refused,
              std::string(c.boxTitle ? c.boxTitle : "") == "RTC Communications Error");
}

// B, with or without a line end, refuses on the first copy. "BB" is not taken as a refusal and
// runs to four copies. Lowercase g and b match nothing. "-" is neither accepted nor refused, so
// the G sent after the resend answers it.
INSTANTIATE_TEST_SUITE_P(
    Replies, WaitForRtcReplies,
    ::testing::Values(RtcCase{"Plus", {FC::say("+")}, nullptr, 1}, RtcCase{"G", {FC::say("G")}, nullptr, 1},
                      RtcCase{"GAfterOtherText", {FC::say("\r\nxxGyy")}, nullptr, 1},
                      RtcCase{"PlusSplitFromLineEnd", {FC::split({"\r\n", "+"})}, nullptr, 1},
                      RtcCase{"B", {FC::say("B")}, "RTC Communications Error", 1},
                      RtcCase{"BWithLineEnd", {FC::say("B\r\n")}, "RTC Communications Error", 1},
                      RtcCase{"TwoBsThenSilence", {FC::say("BB")}, "VU40 Communications Error", 4},
                      RtcCase{"LowerCaseGAcceptsNothing", {FC::say("g")}, "VU40 Communications Error", 4},
                      RtcCase{"LowerCaseBRefusesNothing", {FC::say("b"), FC::say("+")}, nullptr, 2},
                      RtcCase{"MinusIsNeither", {FC::say("-"), FC::say("G")}, nullptr, 2},
                      RtcCase{"Silence", {}, "VU40 Communications Error", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// 1*5102 gets "B\r\n" and the NACK box quoting that reply. 1*5103 has no script, so it times out,
// and its box names the RTC and uses the word "sent".
TEST_F(SerialLinkTest, RtcBoxTexts)
{
    fc.onLine("1*5102", {FC::say("B\r\n")});
    exchange("1*5102", true);
    exchange("1*5103", true);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "Verivi received a NACK from the RTC after sending it a command string\r\n\r\n"
              "The command string send was: \r\n1*5102\r\n\r\n"
              "The last response from the VU40 was: \r\nB\r\n\r\n"
              "Location = Declarations: WaitForRTC: Check for NACK\r\n\r\nUpdate will terminate");
    EXPECT_EQ(boxes[1].text, noAnswerBox("RTC", "sent", "1*5103", "", "WaitForRTC: Check ErrorCounter"));
}

// COM2 is mapped in the [Ports] section to a missing path. Opening then sets PortOpenFailed to -1,
// records NoDevice, and raises one "Serial Port Error" box naming the device tried.
TEST_F(SerialLinkTest, APortThatCannotBeOpenedIsReportedAndStaysClosed)
{
    // The mapping of COM2 points nowhere.
    dir.write("verivi.ini", "[Ports]\r\nCOM2=" + dir.file("no-such-device") + "\r\n");
    ComPort = 2;
    OpenSerialPort();
    EXPECT_EQ(PortOpenFailed, -1);
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_EQ(link.port().lastOpenFailure(), SerialControl::OpenFailure::NoDevice);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Serial Port Error");
    EXPECT_EQ(boxes[0].style, 48);
    EXPECT_EQ(boxes[0].text.rfind("COM2 could not be opened\r\n\r\nThis is most likely caused by", 0), 0u);
    EXPECT_TRUE(boxes[0].text.ends_with("\r\n\r\nDevice tried: " + dir.file("no-such-device")
                                        + "\r\nThere is no such device on this system.\r\n\r\n"
                                          "Please check your connections and try again"))
        << boxes[0].text;
    // The box for a missing device must not mention dialout.
    EXPECT_EQ(boxes[0].text.find("dialout"), std::string::npos);

    // A caller that waits all the same gets a failure, not an acknowledgement,
    // and no second box.
    SendStr("1*1\r");
    // A wait on a port that never opened fails without raising a second box.
    EXPECT_FALSE(CheckInput("1*1").answered());
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// ComPort 0 is DTMF mode: opening opens nothing and records no failure, both waits return answered
// without ticking, and no byte reaches the controller.
TEST_F(SerialLinkTest, DtmfModeOpensNothingAndWaitsForNothing)
{
    ComPort = 0;
    OpenSerialPort();
    EXPECT_EQ(PortOpenFailed, 0);
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_TRUE(CheckInput("1*1").answered());
    EXPECT_TRUE(WaitForRTC("1*1").answered());
    EXPECT_EQ(SerialTimerTicks, 0);
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

// A port closed before the wait ends it as PortGone, with the box located at "Get InputBuffer". A
// second wait on the same closed port also gives PortGone but raises no new box.
TEST_F(SerialLinkTest, APortClosedUnderTheWaitIsACommunicationError)
{
    OpenSerialPort();
    Link::ClosePort();
    EXPECT_EQ(CheckInput("1*1").outcome, Link::Outcome::PortGone);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "VU40 Communications Error");
    EXPECT_EQ(boxes[0].text, noAnswerBox("VU40", "send", "1*1", "", "CheckInput: Get InputBuffer"));
    // Reported once per operation.
    EXPECT_EQ(WaitForRTC("1*1").outcome, Link::Outcome::PortGone);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// A refusal followed by a hang-up ends the wait as PortGone, closes the port, marks it lost and
// raises one box. Later sends go nowhere, and the next wait fails without a second box.
TEST_F(SerialLinkTest, AControllerThatVanishesMidCommandEndsTheWaitOnce)
{
    fc.onLine("1*1021", {FC::say("-"), FC::hangUp()});
    EXPECT_EQ(exchange("1*1021").outcome, Link::Outcome::PortGone);
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_TRUE(link.port().portLost());
    ASSERT_EQ(dialogs.messages().size(), 1u);

    // Later commands find the port closed, send nothing and fail at once.
    SendStr("1*1022\r");
    EXPECT_EQ(CheckInput("1*1022").outcome, Link::Outcome::PortGone);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(fc.count("1*1022"), 0);
}

// Scripted on the empty line, so the hang-up answers the opening CR. A command sent afterwards
// finds the port closed, and only one box appears.
TEST_F(SerialLinkTest, AControllerThatVanishesBeforeTheCommandIsReportedOnce)
{
    fc.onLine("", {FC::hangUp()});
    OpenSerialPort();
    ASSERT_TRUE(fc.waitForReceived(1));
    ASSERT_TRUE(fc.hungUp());
    SendStr("1*1021\r");
    EXPECT_EQ(CheckInput("1*1021").outcome, Link::Outcome::PortGone);
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// Text sent while the port is closed, or while ComPort is 0 with the port open, is dropped. Only
// the opening CR and "1*3\r" arrive.
TEST_F(SerialLinkTest, SendStrDropsTextWhileClosedAndInDtmfMode)
{
    SendStr("1*1\r"); // closed
    OpenSerialPort();
    ComPort = 0; // the control may hold the PTT port in DTMF mode
    SendStr("1*2\r");
    ComPort = 1;
    SendStr("1*3\r");
    ASSERT_TRUE(fc.waitForLines(2));
    EXPECT_EQ(fc.received(), "\r1*3\r");
}

// A reply of over 300000 bytes in two pieces is read back through at most 100 rounds of DoEvents
// and input(). It must arrive complete, byte for byte.
TEST_F(SerialLinkTest, RepliesLargerThanTheTerminalBufferArriveWholeAndInOrder)
{
    std::string image;
    for (int i = 0; image.size() < 300000; ++i)
        image += std::to_string(i % 256) + "\r\n";
    fc.onLine("1SendEram", {FC::split({image.substr(0, 100000), image.substr(100000)})});
    OpenSerialPort();
    SendStr("1SendEram\r");
    std::string got;
    for (int pass = 0; pass < 100 && got.size() < image.size(); ++pass) {
        Waits::DoEvents();
        got += link.port().input();
    }
    EXPECT_EQ(got.size(), image.size());
    // Compared with == so that a failure does not print both large strings.
    EXPECT_TRUE(got == image);
}

// COM2 comes from [ports] regardless of case, with spaces trimmed, and the first of two COM2
// entries is used. COM3's empty entry falls back like an unmapped port to ttyUSB numbered one
// below the port: COM1 gives ttyUSB0, COM8 gives ttyUSB7. Port 0 has no device.
TEST(SerialPortDevice, ComesFromThePortsSectionElseTheUsbAdapter)
{
    TempFolder dir;
    dir.write("verivi.ini", "[Main]\r\nComPort=2\r\n[ports]\r\ncom2= /dev/ttyS1 \r\nCOM3=\r\nCOM2=/dev/other\r\n");
    struct {
        int port;
        const char* device;
    } cases[] = {{1, "/dev/ttyUSB0"}, {2, "/dev/ttyS1"}, {3, "/dev/ttyUSB2"}, {8, "/dev/ttyUSB7"}, {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SerialControl::devicePath(c.port), c.device) << "COM" << c.port;
}

// With the Manual source the handlers run only when called. Timer 1's handler counts only while
// enabled, and 32767 plus one wraps to -32768. Timer 2's handler moves only SerialTimer2Ticks (5
// to 6). Both globals are cleared for later tests.
TEST(SerialTimers, CountOnlyWhileEnabledAndWrapAtSixteenBits)
{
    SerialTimers t(SerialTimers::Source::Manual);
    SerialTimerTicks = 0;
    t.VeriviMainSerialTimer_Timer();
    EXPECT_EQ(SerialTimerTicks, 0);
    t.enable1(true);
    t.VeriviMainSerialTimer_Timer();
    t.VeriviMainSerialTimer2_Timer();
    EXPECT_EQ(SerialTimerTicks, 1);
    SerialTimerTicks = 32767;
    t.VeriviMainSerialTimer_Timer();
    EXPECT_EQ(SerialTimerTicks, -32768);
    SerialTimer2Ticks = 5;
    t.enable2(true);
    t.enable1(false);
    t.VeriviMainSerialTimer_Timer();
    t.VeriviMainSerialTimer2_Timer();
    EXPECT_EQ(SerialTimerTicks, -32768);
    EXPECT_EQ(SerialTimer2Ticks, 6);
    SerialTimerTicks = 0;
    SerialTimer2Ticks = 0;
}

// With the Clock source the ticks come from the event loop, so events are pumped until one tick or
// 20 s have passed. The timer is then disabled and the count cleared.
TEST(SerialTimers, TheClockSourceTicksOnTheEventLoop)
{
    SerialTimers t(SerialTimers::Source::Clock);
    SerialTimerTicks = 0;
    t.enable1(true);
    QDeadlineTimer deadline(20000);
    while (SerialTimerTicks < 1 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_GE(SerialTimerTicks, 1);
    t.enable1(false);
    SerialTimerTicks = 0;
}

} // namespace
