#include "link/keying.h"

#include "capture_sink.h"
#include "link/link_settings.h"
#include "link/tones.h"
#include "store/store.h"
#include "temp_folder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Declarations;

const std::map<std::string, std::pair<int, int>> keypad = {
    {"1", {697, 1209}}, {"2", {697, 1336}}, {"3", {697, 1477}}, {"A", {697, 1633}},
    {"4", {770, 1209}}, {"5", {770, 1336}}, {"6", {770, 1477}}, {"B", {770, 1633}},
    {"7", {852, 1209}}, {"8", {852, 1336}}, {"9", {852, 1477}}, {"C", {852, 1633}},
    {"*", {941, 1209}}, {"0", {941, 1336}}, {"#", {941, 1477}}, {"D", {941, 1633}}};

std::vector<uint8_t> samplesOf(int row, int column)
{
    const modWAV::Image image = modBox::DualToneImage(int16_t(row), int16_t(column), 0.1);
    return {image.begin() + 44, image.end()};
}

// The keys the capture heard, each play matched against the keypad's images.
std::string keysHeard(const CaptureSink& sink)
{
    std::string keys;
    for (const Sound::Pcm& pcm : sink.played()) {
        std::string key = "?";
        for (const auto& [name, tones] : keypad)
            if (pcm.samples == samplesOf(tones.first, tones.second))
                key = name;
        keys += key;
    }
    return keys;
}

class RadioPath : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        ClearData();
        ComPort = 0;
        DTMFComPort = 0;
        WhichSend = 0;
        DTMFDigitDelay = 0;
    }
    CaptureSink sink;
};

TEST_F(RadioPath, EachKeyNamePlaysItsRowThenColumnTone)
{
    const std::map<std::string, std::string> aliases = {
        {"11", "*"}, {"12", "#"}, {"13", "A"}, {"14", "B"}, {"15", "C"}, {"16", "D"}};
    std::vector<std::pair<std::string, std::string>> cases; // text, key it names
    for (const auto& [name, tones] : keypad)
        cases.emplace_back(name, name);
    for (const auto& [alias, name] : aliases)
        cases.emplace_back(alias, name);
    for (const auto& [text, name] : cases) {
        const size_t before = sink.played().size();
        EXPECT_TRUE(PlayDTMFDigit(text));
        ASSERT_EQ(sink.played().size(), before + 1) << text;
        const auto [row, column] = keypad.at(name);
        EXPECT_EQ(sink.played().back().samples, samplesOf(row, column)) << text;
    }
}

TEST_F(RadioPath, TextsThatNameNoKeyAreSilentButStillPause)
{
    DTMFDigitDelay = 30;
    for (const char* text : {"10", "a", "d", "", "#1", "17", "0 ", " 5", "**"}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(PlayDTMFDigit(text));
        EXPECT_GE(clock.elapsed(), 30) << '"' << text << '"';
    }
    EXPECT_EQ(sink.attempts(), 0);
}

TEST_F(RadioPath, CodesPlayKeyByKeyThenTheCurrentTerminator)
{
    struct Case {
        const char* what;
        const char* unlock; // port 2's code
        const char* lock;
        const char* terminator;
        const char* unlockKeys;
        const char* lockKeys;
    } cases[] = {
        {"default codes", "123", "#", "D", "123D", "#D"},
        {"mixed keys, blanks around", "  9*#A0B  ", "C", "D", "9*#A0BD", "CD"},
        {"own terminator", "4567", "1234", "C", "4567C", "1234C"},
        {"eight keys", "12345678", "*", "#", "12345678#", "*#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.CurrentPortUnlock[1] = "111";
        store.CurrentPortUnlock[2] = c.unlock;
        store.CurrentPortUnlock[3] = "333";
        store.Lock = c.lock;
        store.Terminator = c.terminator;

        CaptureSink unlock;
        EXPECT_TRUE(SendUnlockCode("2"));
        EXPECT_EQ(keysHeard(unlock), c.unlockKeys);

        CaptureSink lock;
        EXPECT_TRUE(SendLockCode());
        EXPECT_EQ(keysHeard(lock), c.lockKeys);
    }
}

TEST_F(RadioPath, SerialModePlaysNoCodes)
{
    ComPort = 3;
    store.CurrentPortUnlock[1] = "123";
    store.Lock = "#";
    store.Terminator = "D";
    EXPECT_TRUE(SendUnlockCode("1"));
    EXPECT_TRUE(SendLockCode());
    EXPECT_EQ(sink.attempts(), 0);
}

TEST_F(RadioPath, ASoundFailureStopsTheCodeAndIsReported)
{
    store.CurrentPortUnlock[3] = "9876";
    store.Lock = "55";
    store.Terminator = "D";
    sink.failWith("No sound output device is available.");
    EXPECT_FALSE(PlayDTMFDigit("5"));
    EXPECT_FALSE(SendUnlockCode("3"));
    EXPECT_FALSE(SendLockCode());
    EXPECT_EQ(sink.attempts(), 3);
    EXPECT_EQ(Sound::lastError(), "No sound output device is available.");
}

// The capture as a decoder would hear it over the air: each tone followed by
// the silence the interdigit pause leaves between keys.
std::vector<int16_t> onAir(const CaptureSink& sink)
{
    std::vector<int16_t> mono;
    for (const Sound::Pcm& pcm : sink.played()) {
        for (size_t at = 0; at + 3 < pcm.samples.size(); at += 4)
            mono.push_back(int16_t(pcm.samples[at] | pcm.samples[at + 1] << 8));
        mono.insert(mono.end(), 400, 0); // 50 ms at 8000 a second
    }
    return mono;
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(RadioPath, ADecoderHearsExactlyTheCodesAndTerminators)
{
    store.CurrentPortUnlock[1] = "12*#A0";
    store.Lock = "9B";
    store.Terminator = "C";
    ASSERT_TRUE(SendUnlockCode("1"));
    ASSERT_TRUE(PlayDTMFDigit("16"));
    ASSERT_TRUE(SendLockCode());

    TempFolder dir;
    const std::vector<int16_t> mono = onAir(sink);
    dir.write("captured.raw", std::string(reinterpret_cast<const char*>(mono.data()), mono.size() * 2));
    const QString in = QString::fromStdString(dir.file("captured.raw"));
    const QString out = QString::fromStdString(dir.file("decoder.raw"));
    run("sox", {"-t", "raw", "-r", "8000", "-e", "signed", "-b", "16", "-c", "1", in,
                "-t", "raw", "-r", "22050", "-e", "signed", "-b", "16", "-c", "1", out});
    const QString decoded = run("multimon-ng", {"-q", "-a", "DTMF", "-t", "raw", out});
    QString keys;
    for (const QString& line : decoded.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith("DTMF: "))
            keys += line.mid(6).trimmed();
    EXPECT_EQ(keys.toStdString(), "12*#A0CD9BC") << decoded.toStdString();
}

} // namespace
