// The toolbar's Restart and Get Version commands against a scripted controller.
#include "link/controller_commands.h"
#include "link/exchange.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"

#include "fake_controller.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace Declarations;
using FC = FakeController;

namespace {

// Each test runs against a FakeController on COM3 bound to the link, with ComPort 3 selecting
// serial mode and no serial delay. TearDown checks that every command closed the port, stopped the
// first serial timer and left no ticks, then returns to DTMF mode.
class ToolbarCommandTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{3};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        ComPort = 3;
        SerialDelay = 0;
    }
    void TearDown() override
    {
        EXPECT_FALSE(link.port().isOpen()) << "a command left the port open";
        EXPECT_FALSE(link.timers().enabled1());
        EXPECT_EQ(SerialTimerTicks, 0);
        ComPort = 0;
    }
};

TEST_F(ToolbarCommandTest, RestartSendsTheRestartLineTwiceAndCloses)
{
    // After the Yes, the controller must see an empty line and then the restart line twice, three
    // lines in all, behind one Yes/No box.
    dialogs.answer(Dialogs::Yes);
    Link::RestartVU40();
    ASSERT_TRUE(fc.waitForLines(3));
    EXPECT_EQ(fc.received(), "\r7*530801\r7*530801\r");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Restart");
    EXPECT_EQ(dialogs.messages()[0].text, "This will restart the VU40. Are you sure want to reboot the controller?");
    EXPECT_EQ(dialogs.messages()[0].style, Dialogs::YesNo);
}

TEST_F(ToolbarCommandTest, RestartAnsweredNoSendsNothing)
{
    dialogs.answer(Dialogs::No);
    Link::RestartVU40();
    // Any answer but Yes sends nothing and does not even sync with the controller.
    EXPECT_EQ(link.syncs(), 0);
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

TEST_F(ToolbarCommandTest, BothRefuseInDtmfMode)
{
    ComPort = 0;
    dialogs.answer(Dialogs::Yes);
    Link::RestartVU40();
    Link::GetVersion();
    auto boxes = dialogs.messages();
    // Restart still asks its question first, so its refusal and Get Version's are the second and
    // third boxes; nothing reaches the controller.
    ASSERT_EQ(boxes.size(), 3u);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(boxes[i].text, "This feature can only be used with a direct serial connection");
        EXPECT_EQ(boxes[i].title, "Verivi");
        EXPECT_EQ(boxes[i].style, Dialogs::OKOnly);
    }
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

TEST_F(ToolbarCommandTest, BothBeepAndDoNothingWhileTheLinkIsBusy)
{
    {
        // Link::Operation marks the link busy for its scope. Both commands only beep, and the link
        // is free again once the scope ends.
        Link::Operation upload;
        Link::RestartVU40();
        Link::GetVersion();
    }
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(fc.bytesReceived(), 0u);
    EXPECT_FALSE(Link::Busy());
}

struct VersionCase {
    const char* name;
    FC::Reply reply;
    const char* shown;
};
// Names each parameter by its case name in test output.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class GetVersionReplies : public ToolbarCommandTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(GetVersionReplies, ShowsTheFirstCharacterAPointAndTheNextThree)
{
    // The fake replies when it reads the GetVersion line, which is sent after two empty lines.
    // Split replies must be joined across reads, and a longer reply keeps only its first
    // character, a point and three more: 7712+ becomes 7.712.
    fc.onLine("1GetVersion", {GetParam().reply});
    Link::GetVersion();
    ASSERT_TRUE(fc.waitForLines(3));
    EXPECT_EQ(fc.received(), "\r\r1GetVersion\r");
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Verivi");
    EXPECT_EQ(boxes[0].text, std::string("The Firmware Version installed in this controller is ") + GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Replies, GetVersionReplies,
                         ::testing::Values(VersionCase{"Whole", FC::say("770+"), "7.70+"},
                                           VersionCase{"SingleCharacter", FC::say("7"), "7."},
                                           VersionCase{"SplitAcrossReads", FC::split({"7", "70+"}), "7.70+"},
                                           VersionCase{"SplitThreeWays", FC::split({"7", "7", "1+"}), "7.71+"},
                                           VersionCase{"LongerReply", FC::say("7712+\r\n"), "7.712"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolbarCommandTest, GetVersionWithoutReplyTimesOut)
{
    Link::GetVersion();
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Serial Timeout");
    EXPECT_EQ(boxes[0].text,
              "Unable to establish connection with controller. Please check serial connection and "
              "press OK to continue.");
    // One pass of events at the opening, then the ticks: it gives up at 2.
    EXPECT_EQ(link.syncs(), 3);
}

TEST_F(ToolbarCommandTest, WhatCameWhileThePortWasClosedIsNotTakenForTheVersion)
{
    OpenSerialPort();
    Link::ClosePort();
    // Bytes that arrive while the port is closed must be gone once Get Version opens it; otherwise
    // the reply would read as C.omp instead of 7.71+.
    fc.send("Complete\r\n4600,1\r\n+\r\n"); // a transfer's tail, into the closed port
    ASSERT_TRUE(fc.waitForOutbox());
    fc.onLine("1GetVersion", {FC::say("771+")});
    Link::GetVersion();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "The Firmware Version installed in this controller is 7.71+");
}

TEST_F(ToolbarCommandTest, GetVersionFromAControllerThatVanishesReportsOnce)
{
    // The controller drops off after the request, and however the failure unfolds, exactly one box
    // is shown.
    fc.onLine("1GetVersion", {FC::hangUp()});
    Link::GetVersion();
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(ToolbarCommandTest, APortThatCannotBeOpenedStopsBoth)
{
    // COM3 is mapped in verivi.ini to a path that does not exist, so both commands stop at the
    // open. Box 0 is Restart's question, and boxes 1 and 2 are the two Serial Port Error boxes.
    dir.write("verivi.ini", "[Ports]\r\nCOM3=" + dir.file("gone") + "\r\n");
    dialogs.answer(Dialogs::Yes);
    Link::RestartVU40();
    Link::GetVersion();
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].title, "Serial Port Error");
    EXPECT_EQ(boxes[2].title, "Serial Port Error");
    EXPECT_EQ(fc.bytesReceived(), 0u);
}

TEST(VersionFromReply, CutsTheReplyIntoMajorAndRest)
{
    // The first character, a point, then the rest as it stands, with nothing trimmed: \r\n+
    // becomes \r, a point, then \n+, and an empty reply stays empty.
    struct {
        const char* reply;
        const char* version;
    } cases[] = {{"770+", "7.70+"}, {"7", "7."}, {"77", "7.7"}, {"", ""}, {"\r\n+", "\r.\n+"}};
    for (const auto& c : cases)
        EXPECT_EQ(Link::VersionFromReply(c.reply), c.version) << c.reply;
}

// The upload keeps at most four characters before the "+", line ends
// counted among them and then dropped.
TEST(UploadVersionOf, TakesUpToFourCharactersBeforeThePlus)
{
    struct {
        const char* reply;
        const char* version;
    } cases[] = {{"770\r\n+", "770"}, {"7701+", "7701"}, {"77012+", "7701"}, {"\r\n770+", "77"}, {"+", ""},
                 {"770", "770"},      {"", ""}};
    // Worked case: \r\n770+ keeps \r\n77 as its four characters and then drops the line ends,
    // leaving 77. 77012+ is cut to 7701, and a reply with no + keeps what it has.
    for (const auto& c : cases)
        EXPECT_EQ(Link::UploadVersionOf(c.reply), c.version) << c.reply;
}

} // namespace
