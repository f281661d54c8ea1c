// DTMF keys played through the desktop's real sound server: a private
// PulseAudio server with a null sink is started for the test, the program
// keys a transmitter, plays a key sequence through its own sound layer and
// unkeys, and the sink's monitor is recorded and decoded. Every key must be
// heard, in order, and each tone whole (0.1 s). Where no server can be
// started the test says so and is skipped.
#include "link/keying.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/errors.h"
#include "platform/serial_control.h"
#include "platform/sound.h"
#include "store/store.h"

#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Declarations;

namespace {

constexpr int RecordRate = 22050; // what the decoder reads

// A PTT port without a device: it records when the transmitter goes on and off.
class PttPort : public SerialControl {
public:
    PttPort() : previous_(SerialControl::install(this)) {}
    ~PttPort() override { SerialControl::install(previous_); }
    std::vector<std::string> events;

    bool isOpen() const override { return open_; }
    void open() override
    {
        beginOpen();
        open_ = true;
        events.push_back("key");
        applyLinesAfterOpen();
    }
    void close() override
    {
        if (open_)
            events.push_back("unkey");
        open_ = false;
    }
    void output(const std::string&) override { Errors::raise(Errors::PortNotOpen); }
    std::string input() override { return {}; }
    bool waitForInput(int) override { return false; }

protected:
    bool applyDTR(bool) override { return true; }
    bool applyRTS(bool) override { return true; }

private:
    bool open_ = false;
    SerialControl* previous_;
};

// Waits for a condition, checking often; false when the deadline passed first.
template <typename F> bool waitFor(F condition, int deadlineMs)
{
    QDeadlineTimer deadline(deadlineMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

uintmax_t sizeOf(const std::string& path)
{
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : n;
}

// A sound server of the test's own: its own runtime folder and socket, a
// null sink, stopped when the test ends.
class PrivatePulseAudio {
public:
    explicit PrivatePulseAudio(const TempFolder& dir) : socket_(dir.file("pulse/native"))
    {
        std::filesystem::create_directories(dir.file("pulse"));
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) {
            why_ = "pulseaudio is not installed";
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("pulse")));
        env.insert("HOME", QString::fromStdString(dir.path()));
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // -n: no default set-up; the modules below are all it loads. No
        // idle exit and no pid file, so the superuser may run it too.
        server_.start("pulseaudio",
                      {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disallow-exit",
                       "--log-target=stderr", "-L", "module-null-sink sink_name=verivi_air rate=44100", "-L",
                       QString::fromStdString("module-native-protocol-unix auth-anonymous=1 socket=" + socket_), "-L",
                       "module-always-sink"});
        if (!server_.waitForStarted(10000)) {
            why_ = "pulseaudio did not start";
            return;
        }
        if (!waitFor([&] { return std::filesystem::exists(socket_) || server_.state() == QProcess::NotRunning; }, 15000)
            || server_.state() == QProcess::NotRunning) {
            why_ = "pulseaudio did not come up: " + server_.readAll().toStdString();
            return;
        }
        server() = "unix:" + socket_;
    }
    ~PrivatePulseAudio()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(10000))
                server_.kill();
            server_.waitForFinished(5000);
        }
    }
    bool running() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    static std::string& server()
    {
        static std::string s;
        return s;
    }

private:
    std::string socket_;
    QProcess server_;
    std::string why_;
};

// The sink's monitor, recorded as the decoder reads it: mono, 16 bits.
class Recorder {
public:
    Recorder(const std::string& server, const std::string& file) : file_(file)
    {
        rec_.start("parec",
                   {"--server=" + QString::fromStdString(server), "--device=verivi_air.monitor", "--format=s16le",
                    "--rate=" + QString::number(RecordRate), "--channels=1", "--latency-msec=10",
                    QString::fromStdString(file)});
    }
    ~Recorder() { stop(); }
    // Recording has begun: the file has grown.
    bool started()
    {
        return rec_.waitForStarted(10000) && waitFor([&] { return sizeOf(file_) > 0; }, 15000);
    }
    // The recording reaches ms past what it held when asked.
    bool recordFurther(int ms)
    {
        const uintmax_t wanted = sizeOf(file_) + uintmax_t(RecordRate) * 2 * ms / 1000;
        return waitFor([&] { return sizeOf(file_) >= wanted; }, 15000);
    }
    void stop()
    {
        if (rec_.state() != QProcess::NotRunning) {
            rec_.terminate();
            if (!rec_.waitForFinished(10000))
                rec_.kill();
        }
    }

private:
    std::string file_;
    QProcess rec_;
};

std::vector<int16_t> samplesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

// The lengths in seconds of the stretches of sound, found in 2 ms windows.
std::vector<double> toneLengths(const std::vector<int16_t>& s)
{
    constexpr size_t window = RecordRate / 500;
    std::vector<double> lengths;
    size_t run = 0;
    for (size_t at = 0; at + window <= s.size(); at += window) {
        double energy = 0;
        for (size_t i = at; i < at + window; ++i)
            energy += double(s[i]) * s[i];
        const bool loud = std::sqrt(energy / window) > 500;
        if (loud) {
            ++run;
        } else if (run) {
            lengths.push_back(double(run * window) / RecordRate);
            run = 0;
        }
    }
    if (run)
        lengths.push_back(double(run * window) / RecordRate);
    return lengths;
}

TEST(TonesOnARealSoundServer, EveryKeyIsHeardWholeAndInOrderBeforeTheTransmitterGoesOff)
{
    TempFolder dir;
    PrivatePulseAudio pulse(dir);
    if (!pulse.running())
        GTEST_SKIP() << "no sound server could be started: " << pulse.why();
    for (const char* tool : {"parec", "multimon-ng"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    // The program's sound output finds the private server, and no other.
    struct ServerSetting {
        QByteArray before = qgetenv("PULSE_SERVER");
        bool had = qEnvironmentVariableIsSet("PULSE_SERVER");
        ~ServerSetting() { had ? qputenv("PULSE_SERVER", before) : qunsetenv("PULSE_SERVER"); }
    } restore;
    qputenv("PULSE_SERVER", QByteArray::fromStdString(PrivatePulseAudio::server()));
    if (QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "the sound layer sees no output on the private server (another sound test ran first in "
                        "this process)";

    Recorder recorder(PrivatePulseAudio::server(), dir.file("air.raw"));
    ASSERT_TRUE(recorder.started()) << "parec did not record";

    ScriptedDialogs dialogs;
    PttPort ptt;
    ComPort = 0;
    DTMFComPort = 1;
    WhichSend = 1;
    DTMFDigitDelay = 60; // silence between keys, so each tone stands apart
    const std::string keys = "159*0#D";
    KeyTransmitter(true);
    ASSERT_EQ(PortOpenFailed, 0);
    for (char k : keys)
        ASSERT_TRUE(PlayDTMFDigit(std::string(1, k))) << Sound::lastError();
    KeyTransmitter(false);
    DTMFDigitDelay = 0;
    DTMFComPort = 0;
    WhichSend = 0;
    EXPECT_EQ(ptt.events, (std::vector<std::string>{"key", "unkey"}));

    ASSERT_TRUE(recorder.recordFurther(300));
    recorder.stop();

    QProcess decoder;
    decoder.start("multimon-ng", {"-q", "-a", "DTMF", "-t", "raw", QString::fromStdString(dir.file("air.raw"))});
    ASSERT_TRUE(decoder.waitForFinished(60000));
    QString heard;
    for (const QString& line : QString::fromUtf8(decoder.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        if (line.startsWith("DTMF: "))
            heard += line.mid(6).trimmed();
    EXPECT_EQ(heard.toStdString(), keys);

    const std::vector<double> lengths = toneLengths(samplesOf(dir.file("air.raw")));
    std::string heardLengths;
    for (double l : lengths)
        heardLengths += std::to_string(l) + " ";
    ASSERT_EQ(lengths.size(), keys.size()) << "tones of " << heardLengths << "s";
    for (size_t i = 0; i < lengths.size(); ++i)
        EXPECT_NEAR(lengths[i], 0.1, 0.01) << "tone " << i << " (" << keys[i] << ")";
}

} // namespace
