// The complete upload pinned: for each combination of options, the ordered
// command lines of a serial upload and the calls and keys of a DTMF upload
// of the complete DAT fixture, against golden files, the recording channel
// and the fake controller; the progress totals; and a DTMF upload as a
// decoder hears it.
#include "complete_upload.h"

#include "link/dtmf_keys.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "radio_doubles.h"
#include "upload/channels.h"
#include "upload/update_flow.h"

#include <map>

using namespace complete_upload;

namespace {

using FC = FakeController;

// The channels as the program uses them, without the mandated pauses'
// wall-clock time: the pauses are the engine's business, tested elsewhere.
struct QuickSerial : Upload::SerialChannel {
    int paused = 0;
    void pause(int ms) override { paused += ms; }
};
struct QuickDtmf : Upload::DtmfChannel {
    void pause(int) override {}
};

TEST_P(CompleteUploadTest, SerialLinesAreTheGoldenOnes)
{
    // The total the dialog sets for its progress bar, and the steps taken.
    EXPECT_EQ(Upload::CompleteUploadSteps(), GetParam().steps);
    const auto lines = linesOf(trace(false));
    EXPECT_EQ(joinLines(lines), readFile(goldenPath(GetParam(), "serial")));
}

TEST_P(CompleteUploadTest, DtmfCallsAreTheGoldenOnes)
{
    EXPECT_EQ(joinLines(trace(true)), readFile(goldenPath(GetParam(), "dtmf")));
}

TEST_P(CompleteUploadTest, TheFakeControllerReceivesExactlyTheGoldenLines)
{
    using namespace Declarations;
    const auto golden = splitLines(readFile(goldenPath(GetParam(), "serial")));
    ASSERT_FALSE(golden.empty());
    FakeController fc{1};
    std::map<std::string, int> arrivals;
    for (const std::string& line : golden)
        if (!line.empty())
            ++arrivals[line];
    for (const auto& [line, n] : arrivals)
        fc.onLine(line, std::vector<FC::Reply>(size_t(n), FC::say("+\r\n")));
    ControllerLink link{fc};
    ComPort = 1;
    SerialDelay = 0;

    QuickSerial ch;
    StepCounter steps;
    EXPECT_EQ(Upload::SendUpdate(Upload::Context{store, true, ""}, ch, steps), Upload::Outcome::Done);
    EXPECT_EQ(steps.steps, GetParam().steps);
    EXPECT_FALSE(link.port().isOpen());
    // Opening sends a lone CR, the upload two more before its first item.
    std::vector<std::string> expected{"", "", ""};
    expected.insert(expected.end(), golden.begin(), golden.end());
    ASSERT_TRUE(fc.waitForLines(expected.size()));
    EXPECT_EQ(joinLines(fc.lines()), joinLines(expected));
    ComPort = 0;
}

INSTANTIATE_TEST_SUITE_P(Options, CompleteUploadTest, ::testing::ValuesIn(Combos),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys a decoder should hear from a traced DTMF upload: codes and item
// keys in order, each entry by the key it names (pauses and texts that name
// no key play nothing).
std::string plannedKeys(const std::vector<std::string>& calls)
{
    static const std::map<std::string, char> names = {{"11", '*'}, {"12", '#'}, {"13", 'A'},
                                                      {"14", 'B'}, {"15", 'C'}, {"16", 'D'}};
    std::string keys;
    for (const std::string& call : calls) {
        std::string played; // "keys 11 2 ...", "unlock 1 | 1 2 3 D", "lock | 9 9 D"
        if (call.starts_with("keys "))
            played = call.substr(5);
        else if (const size_t bar = call.find(" | "); bar != std::string::npos)
            played = call.substr(bar + 3);
        std::istringstream entries(played);
        for (std::string e; entries >> e;)
            if (DtmfKeys::tonesOf(e))
                keys += names.count(e) ? names.at(e) : e[0];
    }
    return keys;
}

class DtmfOnTheAir : public CompleteUploadTest {};

TEST_P(DtmfOnTheAir, ADecoderHearsThePlannedKeysAllKeyed)
{
    using namespace Declarations;
    const std::string planned = plannedKeys(splitLines(readFile(goldenPath(GetParam(), "dtmf"))));
    ASSERT_GT(planned.size(), 1000u);
    radio_doubles::PttPort ptt;
    ptt.writable = true; // the upload's start
    radio_doubles::KeyedCapture sink{&ptt};
    ComPort = 0;
    DTMFComPort = 1;
    DTMFDigitDelay = 0;
    TxTemp = 0;
    QuickDtmf ch;
    StepCounter steps;
    {
        ScriptedDialogs boxes;
        EXPECT_EQ(Upload::SendUpdate(Upload::Context{store, true, ""}, ch, steps), Upload::Outcome::Done);
    }
    EXPECT_FALSE(ptt.isOpen());
    EXPECT_EQ(sink.keyedAtTone, std::vector<bool>(sink.played().size(), true));
    EXPECT_EQ(sink.played().size(), planned.size());
    EXPECT_EQ(radio_doubles::decodedKeys(sink), planned);
}

INSTANTIATE_TEST_SUITE_P(Options, DtmfOnTheAir, ::testing::Values(Combos[4]),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes the golden files from the traces (run on purpose, then review the
// difference before committing):
// test_upload --gtest_also_run_disabled_tests --gtest_filter='*MakeGoldenFiles*'
TEST_P(CompleteUploadTest, DISABLED_MakeGoldenFiles)
{
    for (const char* mode : {"serial", "dtmf"}) {
        load(GetParam());
        const auto calls = trace(std::string(mode) == "dtmf");
        std::ofstream(goldenPath(GetParam(), mode), std::ios::binary)
            << joinLines(std::string(mode) == "dtmf" ? calls : linesOf(calls));
    }
}

} // namespace
