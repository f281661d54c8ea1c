// The four reads out of a scripted controller: main memory, the two option
// boards and the firmware version.
#include "download_fixture.h"
#include "store/system_error.h"

using namespace DownloadTesting;
using namespace Declarations;

namespace {

// Stands in for the progress window. Each begin is recorded as "caption/total" so one string
// checks both, and shown is set until end. The tests set cancel themselves, and clearCancel resets
// it, which is how a test sees that the transfer took up a Cancel.
struct RecordingProgress : Link::Progress {
    void begin(const std::string& caption, const std::string& stage, int total) override
    {
        captions.push_back(caption + "/" + std::to_string(total));
        stages.push_back(stage);
        shown = true;
    }
    // Only the last value is kept, so a test sees where the count finished: 19 for a 20-line main
    // image, 5 for five board records.
    void step(int v) override { value = v; }
    void end() override { shown = false; }
    bool cancelRequested() const override { return cancel; }
    void clearCancel() override { cancel = false; }

    std::vector<std::string> captions;
    std::vector<std::string> stages;
    int value = 0;
    bool shown = false;
    bool cancel = false;
};

// The main transfer shows this text for both of its timeouts; only the box title tells them apart
// ("Serial Timeout" or "Serial 2 Timeout").
const char* const MainTimeout = "Data from the VU40 did not successfully download. Please try again. Press OK to "
                                "continue.";

// Joins n copies of s; n of zero gives an empty string.
std::string repeat(const std::string& s, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// With lock "123" and terminator "D", the lock line the board transfers send last reads "123D\r"
// in the traces.
class TransferTest : public LinkTest {
protected:
    RecordingProgress progress;

    void SetUp() override
    {
        LinkTest::SetUp();
        store.Lock = "123";
        store.Terminator = "D";
    }

    // Everything the controller received, once all of it has arrived.
    std::string trace(size_t atLeast)
    {
        // Waiting for the byte count first means bytes the controller has yet to take in after the
        // transfer returns are still compared.
        fc.waitForReceived(atLeast);
        return fc.received();
    }
    // The same, for a transfer whose number of acknowledgements varies:
    // once what was sent last has arrived.
    std::string traceEndingWith(const std::string& last)
    {
        std::string received = fc.received();
        // Stops when the text ends with last, or when waitForReceived reports that no further byte
        // came; the caller's assertion then shows what did arrive.
        while (!received.ends_with(last) && fc.waitForReceived(received.size() + 1))
            received = fc.received();
        return received;
    }
    // Run after every kind of ending: a port left open, a running timer, a nonzero tick counter or
    // a visible progress window would carry over into the next test.
    void expectClosed()
    {
        EXPECT_FALSE(link.port().isOpen());
        EXPECT_FALSE(link.timers().enabled1());
        EXPECT_FALSE(link.timers().enabled2());
        EXPECT_EQ(SerialTimerTicks, 0);
        EXPECT_EQ(SerialTimer2Ticks, 0);
        EXPECT_EQ(PortOpenFailed, 0);
        EXPECT_FALSE(progress.shown);
    }
};

// The exact bytes the program writes before the first image line; the "OK" here draws the silence
// that serveMainImage puts first.
const std::string MainOpening = "\rOK\r\r\r1SendEram\r";

// ---- main memory ----------------------------------------------------------

struct MainEndCase {
    const char* name;
    MainEnd end;
    // A 20-line image draws one "OK" per line, so 20. A marker that comes alone answers the 20th
    // and draws one more, 21.
    size_t acks; // "OK" lines after the opening
};
// Lets gtest name the case in failure output instead of dumping its bytes.
void PrintTo(const MainEndCase& c, std::ostream* os) { *os << c.name; }

class MainTransferEnds : public TransferTest, public ::testing::WithParamInterface<MainEndCase> {};

TEST_P(MainTransferEnds, WritesEveryLineAndStopsAtTheMarker)
{
    const auto lines = imageLines(EramImage(20, "7"));
    serveMainImage(fc, lines, GetParam().end);

    EXPECT_EQ(Link::VU40Download(progress), Link::TransferDone);

    EXPECT_EQ(dir.read("download.mem"), joined(lines));
    // Opening bytes, then one "OK\r" per acknowledgement the case expects.
    const std::string expected = MainOpening + repeat("OK\r", GetParam().acks);
    EXPECT_EQ(trace(expected.size()), expected);
    EXPECT_EQ(progress.captions, std::vector<std::string>{"Downloading From VU40/4546"});
    // 20 lines served; the last step reported is 19.
    EXPECT_EQ(progress.value, 19);
    expectClosed();
}

INSTANTIATE_TEST_SUITE_P(Markers, MainTransferEnds,
                         ::testing::Values(MainEndCase{"CompleteInTheReadOfTheLastLine", MainEnd::MarkerWithLastLine,
                                                       20},
                                           MainEndCase{"CompleteAloneOnItsLine", MainEnd::MarkerOnOwnLine, 21},
                                           MainEndCase{"PlusAloneOnItsLine", MainEnd::PlusOnOwnLine, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

// However the controller's text is cut into reads (several lines in one,
// lines and the marker split), every line is written once, in order.
class MainTransferReads : public TransferTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(MainTransferReads, KeepEveryLine)
{
    link.setAutoTick(false);
    const auto lines = imageLines(EramImage(30, "200"));
    // The whole reply as one stream, cut below into pieces of the parameter's size, so pieces can
    // end mid-line or inside "Complete".
    const std::string text = joined(lines) + "Complete\r\n";
    // Capping at the text size makes the 100000 case one piece: the loop below then adds nothing,
    // and only the silence answers the opening "OK".
    const size_t size = std::min(GetParam(), text.size());
    std::vector<FC::Reply> acks{FC::silence()};
    for (size_t at = size; at < text.size(); at += size)
        acks.push_back(FC::say(text.substr(at, size)));
    fc.onLine("1SendEram", {FC::say(text.substr(0, size))});
    fc.onLine("OK", std::move(acks));

    EXPECT_EQ(Link::VU40Download(progress), Link::TransferDone);
    EXPECT_EQ(dir.read("download.mem"), joined(lines));
}

INSTANTIATE_TEST_SUITE_P(ReadSizes, MainTransferReads, ::testing::Values(3, 7, 40, 100000),
                         ::testing::PrintToStringParamName());

TEST_F(TransferTest, MainTransferWithoutMarkerEndsAfterTheLineLimit)
{
    link.setAutoTick(false);
    // Forty lines beyond the limit are served so that stopping at the limit, not at the end of the
    // script, is what the test sees.
    const auto lines = imageLines(EramImage(Link::MainImageLineLimit + 40, "1"));
    serveMainImage(fc, lines, MainEnd::None);

    EXPECT_EQ(Link::VU40Download(progress), Link::TransferDone);

    EXPECT_EQ(dir.read("download.mem"), joined(lines, 0, Link::MainImageLineLimit));
    // The opening "OK" plus one per line kept, so limit+1.
    EXPECT_EQ(fc.count("OK"), Link::MainImageLineLimit + 1); // the opening one, then one per line
    expectClosed();
}

// ---- a controller that fails ----------------------------------------------

struct FailCase {
    const char* name;
    std::function<void(FC&)> script;
    std::string title;
    // Upper bound on the lines written; one fewer is also accepted (see the checks below).
    size_t linesKept;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class MainTransferFails : public TransferTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(MainTransferFails, EndsWithItsBoxKeepingWhatCame)
{
    // Installs the controller's replies; "Silent" installs none, so nothing answers any line.
    GetParam().script(fc);

    EXPECT_EQ(Link::VU40Download(progress), Link::TransferFailed);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, GetParam().title);
    EXPECT_EQ(dialogs.messages()[0].text, MainTimeout);
    ASSERT_TRUE(dir.exists("download.mem"));
    // What arrived stays, in order. (Whether the first line is read in the
    // first pass or the second depends on the device's speed.)
    const std::string image = dir.read("download.mem");
    // Every written line ends in CR LF, so the newline count is the number of lines kept.
    const size_t kept = size_t(std::count(image.begin(), image.end(), '\n'));
    // Together with the next check, kept must be linesKept or linesKept-1: for "StopsMidTransfer",
    // 11 or 12.
    EXPECT_LE(kept, GetParam().linesKept);
    EXPECT_GE(kept + 1, GetParam().linesKept);
    // Each script serves a prefix of this same 400-line image, so what was kept must match its
    // first kept lines exactly.
    EXPECT_EQ(image, joined(imageLines(EramImage(400, "3")), 0, kept));
    expectClosed();
}

INSTANTIATE_TEST_SUITE_P(
    Controllers, MainTransferFails,
    ::testing::Values(FailCase{"Silent", [](FC&) {}, "Serial Timeout", 0},
                      FailCase{"StopsMidTransfer",
                               [](FC& fc) {
                                   auto lines = imageLines(EramImage(400, "3"));
                                   // Only 12 lines go out and no marker follows, so the wait for
                                   // the 13th runs into "Serial Timeout".
                                   lines.resize(12);
                                   serveMainImage(fc, lines, MainEnd::None);
                               },
                               "Serial Timeout", 12},
                      // A controller that never stops in time: the whole
                      // transfer is limited too.
                      FailCase{"NeverEnds",
                               [](FC& fc) { serveMainImage(fc, imageLines(EramImage(400, "3")), MainEnd::None); },
                               "Serial 2 Timeout", 361}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, MainTransferEndsOnceWhenTheDeviceVanishes)
{
    auto lines = imageLines(EramImage(10));
    std::vector<FC::Reply> acks{FC::silence()};
    for (size_t i = 1; i < 5; ++i)
        acks.push_back(FC::say(lines[i] + "\r\n"));
    acks.push_back(FC::hangUp());
    fc.onLine("1SendEram", {FC::say(lines[0] + "\r\n")});
    fc.onLine("OK", std::move(acks));

    EXPECT_EQ(Link::VU40Download(progress), Link::TransferFailed);
    // The lost device must give exactly one box, not one from each timer.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dir.read("download.mem"), joined(lines, 0, 5));
    expectClosed();
}

// ---- Cancel and a port that will not open, for every memory transfer ------

struct TransferCase {
    const char* name;
    int (*run)(Link::Progress&);
    const char* file;
    // A piece of text the system-error box must contain.
    const char* procedure; // as the error report names it
};
void PrintTo(const TransferCase& c, std::ostream* os) { *os << c.name; }

// All three memory transfers are held to the same Cancel, port-failure and file-failure behaviour.
const TransferCase memoryTransfers[] = {
    {"Main", Link::VU40Download, "download.mem", "VeriviMain: VU40Download"},
    {"Autopatch", Link::APDownload, "apdownload.mem", "VeriviMain: APDownload"},
    {"RTC", Link::RTCDownload, "rtcdownload.mem", "VeriviMain: RTCDownload"},
};

class EveryMemoryTransfer : public TransferTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(EveryMemoryTransfer, CancelEndsItWithItsBox)
{
    // A controller that keeps talking: only Cancel ends the transfer.
    fc.onLine("1SendEram", {FC::say("0,1\r\n")});
    // Fifty replies keep the controller talking well past the third pass, so only Cancel can end
    // the transfer.
    fc.onLine("OK", std::vector<FC::Reply>(50, FC::say("1,2\r\n")));
    int passes = 0;
    // Runs after the link's own step; on the third pass it asks for Cancel.
    onEvents([&] {
        if (++passes == 3)
            progress.cancel = true;
    });

    EXPECT_EQ(GetParam().run(progress), Link::TransferCancelled);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Download Canceled. Click OK to return to Verivi");
    EXPECT_EQ(dialogs.messages()[0].title, "");
    // The transfer must reset the flag it acted on, or the next transfer would cancel at once.
    EXPECT_FALSE(progress.cancelRequested());
    // The image file is already made by the time Cancel is taken.
    EXPECT_TRUE(dir.exists(GetParam().file));
    expectClosed();
}

TEST_P(EveryMemoryTransfer, ACancelLeftFromBeforeEndsItInItsFirstPass)
{
    // Set before the transfer starts; it must be seen in the first pass, and still cleared.
    progress.cancel = true;
    EXPECT_EQ(GetParam().run(progress), Link::TransferCancelled);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Download Canceled. Click OK to return to Verivi");
    EXPECT_FALSE(progress.cancelRequested());
}

TEST_P(EveryMemoryTransfer, APortThatWillNotOpenLeavesTheImageFileAlone)
{
    dir.write(GetParam().file, "kept\r\n");
    // COM2 is mapped to a path that does not exist, and ComPort 2 selects it, so opening the port
    // fails.
    IniFile::write(dir.file("verivi.ini"), "Ports", "COM2", dir.file("no-such-device"));
    ComPort = 2;

    EXPECT_EQ(GetParam().run(progress), Link::TransferFailed);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Serial Port Error");
    // The old content survives: the port failure ends the transfer before the image file is
    // written.
    EXPECT_EQ(dir.read(GetParam().file), "kept\r\n");
    expectClosed();
}

TEST_P(EveryMemoryTransfer, AnImageFileThatCannotBeMadeIsReportedAndEndsIt)
{
    // All three paths point into a missing folder, so whichever transfer runs cannot make its
    // file.
    Link::Memfile = Link::APMemfile = Link::RTCMemfile = dir.file("no-such-folder/image.mem");

    EXPECT_EQ(GetParam().run(progress), Link::TransferFailed);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, SystemErrorTitle);
    EXPECT_NE(dialogs.messages()[0].text.find(GetParam().procedure), std::string::npos) << dialogs.messages()[0].text;
    expectClosed();
}

INSTANTIATE_TEST_SUITE_P(Transfers, EveryMemoryTransfer, ::testing::ValuesIn(memoryTransfers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the two boards ---------------------------------------------------------

TEST_F(TransferTest, AutopatchBoardRecordsAreWrittenAsReceivedThenComplete)
{
    // The header is skipped, each record is answered with "o", and "Complete" answers the last
    // "o".
    serveBoard(fc, "1SendAPEram", "+SendAPEram\r\n", "o", apRecords);

    EXPECT_EQ(Link::APDownload(progress), Link::TransferDone);

    // Each record lands followed by an empty line, CR LF CR LF, and the marker comes last.
    std::string expected;
    for (const auto& r : apRecords)
        expected += r + "\r\n\r\n";
    EXPECT_EQ(dir.read("apdownload.mem"), expected + "Complete\r\n");
    // CR, the request, one "o" per record (five), then the lock line; "Complete" draws no
    // acknowledgement.
    const std::string bytes = "\r1SendAPEram\r" + repeat("o\r", apRecords.size()) + "123D\r";
    EXPECT_EQ(trace(bytes.size()), bytes);
    EXPECT_EQ(progress.captions, std::vector<std::string>{"Downloading From Autopatch/10"});
    EXPECT_EQ(progress.value, 5);
    expectClosed();
}

TEST_F(TransferTest, RTCBoardRefusalIsWrittenAcknowledgedAndAskedAgain)
{
    // The request's replies are used in order. The first time, a header and, two passes later, the
    // refusal "-"; the second time, the first record alone.
    fc.onLine("1SendRTCEram",
              {FC::Reply{FC::Step{"+SendRTCEram\r\n", 0, false}, FC::Step{"-\r\n", 2, false}},
               FC::say(rtcRecords[0] + "\r\n")});
    // The "r" after the refusal meets silence; the next two bring records 2 and 3, and the last
    // comes in two reads ending in "Complete".
    fc.onLine("r",
              {FC::silence(), FC::say(rtcRecords[1] + "\r\n"), FC::say(rtcRecords[2] + "\r\n"),
               FC::split({"T3C\r\n", "Complete\r\n"})});

    EXPECT_EQ(Link::RTCDownload(progress), Link::TransferDone);

    // The refusal is written like a record, with its empty line; the file then holds the three
    // records and the marker.
    std::string expected = "-\r\n\r\n";
    for (const auto& r : rtcRecords)
        expected += r + "\r\n\r\n";
    EXPECT_EQ(dir.read("rtcdownload.mem"), expected + "Complete\r\n");
    // The refusal is acknowledged with "r", the request goes out again, then one "r" per record
    // and the lock line.
    const std::string bytes = "\r1SendRTCEram\rr\r1SendRTCEram\r" + repeat("r\r", rtcRecords.size()) + "123D\r";
    EXPECT_EQ(trace(bytes.size()), bytes);
    EXPECT_EQ(progress.captions, std::vector<std::string>{"Downloading From RTC/70"});
    expectClosed();
}

struct BoardCase {
    const char* name;
    int (*run)(Link::Progress&);
    const char* request;
    const char* header;
    const char* ack;
    // Points at one of the shared record lists, which outlive the parameter table.
    const std::vector<std::string>* records;
    const char* file;
    const char* timeoutText;
};
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

const BoardCase boards[] = {
    {"Autopatch", Link::APDownload, "1SendAPEram", "+SendAPEram\r\n", "o", &apRecords, "apdownload.mem",
     "Data from the ZE7 did not successfully download. Please try again. Press OK to continue."},
    {"RTC", Link::RTCDownload, "1SendRTCEram", "+SendRTCEram\r\n", "r", &rtcRecords, "rtcdownload.mem",
     "Data from the RTC did not successfully download. Please try again. Press OK to continue."},
};

class EveryBoard : public TransferTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(EveryBoard, CompleteCutOverThreeReadsIsRecognised)
{
    const BoardCase& b = GetParam();
    // "Complete" comes in three reads two passes apart, so the marker must be put together across
    // reads.
    serveBoard(fc, b.request, b.header, b.ack, *b.records,
               FC::Reply{FC::Step{"Com", 0, false}, FC::Step{"ple", 2, false}, FC::Step{"te\r\n", 4, false}});

    EXPECT_EQ(b.run(progress), Link::TransferDone);

    const std::string image = dir.read(b.file);
    EXPECT_TRUE(image.ends_with("Complete\r\n")) << image;
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_P(EveryBoard, SilenceEndsWithTheTimeoutBoxAndAnEmptyImage)
{
    const BoardCase& b = GetParam();
    // With no reply at all the transfer fails, and its file is left empty.
    EXPECT_EQ(b.run(progress), Link::TransferFailed);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Serial Timeout");
    EXPECT_EQ(dialogs.messages()[0].text, b.timeoutText);
    EXPECT_EQ(dir.read(b.file), "");
    // The lock line still goes out.
    EXPECT_TRUE(trace(std::string("\r").size() + std::string(b.request).size() + 1 + 5).ends_with("123D\r"));
    expectClosed();
}

INSTANTIATE_TEST_SUITE_P(Boards, EveryBoard, ::testing::ValuesIn(boards),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- firmware version -------------------------------------------------------

struct VersionCase {
    const char* name;
    // The whole reply to "1GetVersion", one read or several.
    FC::Reply reply;
    int result;
    const char* version;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionTransfer : public TransferTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTransfer, TakesTheTextBeforeThePlus)
{
    fc.onLine("1GetVersion", {GetParam().reply});
    // Starts from a value no case expects, so the silent case shows the old version replaced by an
    // empty one.
    store.FirmwareVersion = "old";

    EXPECT_EQ(Link::VersionDownload(), GetParam().result);

    EXPECT_EQ(store.FirmwareVersion, GetParam().version);
    // Even a silent controller gives no dialog here.
    EXPECT_TRUE(dialogs.shown().empty());
    const std::string received = traceEndingWith("123D\r");
    // The version request goes out after three CRs, with no "OK" or acknowledgement before it.
    EXPECT_TRUE(received.starts_with("\r\r\r1GetVersion\r")) << received;
    EXPECT_TRUE(received.ends_with("123D\r")) << received;
    // Only the port and the first timer are checked here, not everything expectClosed covers.
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_FALSE(link.timers().enabled1());
}

INSTANTIATE_TEST_SUITE_P(Replies, VersionTransfer,
                         ::testing::Values(VersionCase{"OneRead", FC::say("770\r\n+\r\n"), Link::TransferDone, "770"},
                                           VersionCase{"GatheredOverReads", FC::split({"7", "70\r", "\n+\r\n"}),
                                                       Link::TransferDone, "770"},
                                           VersionCase{"Silent", FC::silence(), Link::TransferFailed, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
