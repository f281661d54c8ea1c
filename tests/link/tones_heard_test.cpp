// DTMF keys played through a real sound server: a private PulseAudio server
// whose null sink stands for the air, muted while the transmitter is off. The
// program keys the transmitter, plays a key sequence through its own sound
// layer and unkeys; the sink's monitor is recorded and decoded. Every key
// must be heard, in order, each tone whole (0.1 s), and none after the
// transmitter went off. The same check is turned on a sequence played wrong
// on purpose, so a check that stops hearing faults fails too. The server is
// also stalled, frozen, suspended and killed during plays: no play may crash
// the program or hang it, and the transmitter is released. Where no server
// can be started the tests say why and are skipped.
#include "link/dtmf_keys.h"
#include "link/keying.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/tones.h"
#include "platform/errors.h"
#include "platform/serial_control.h"
#include "platform/sound.h"
#include "platform/waits.h"
#include "store/store.h"
#include "upload/touch_tone_pad.h"

#include "environment_setting.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace Declarations;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

constexpr int RecordRate = 22050; // what the decoder reads
constexpr double ToneSeconds = 0.1;

// Waits for a condition, checking often, with the event loop running
// meanwhile; false when the deadline passed first.
template <typename F> bool waitFor(F condition, int deadlineMs)
{
    QDeadlineTimer deadline(deadlineMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

uintmax_t sizeOf(const std::string& path)
{
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : n;
}

// A sound server of the tests' own: its own runtime folder and socket, a
// null sink, stopped when the tests end. Its folder is a short one of its
// own under /tmp whatever TMPDIR is: a Unix socket's path holds at most 107
// bytes, and a longer one is cut, not refused.
// The server runs beside a shell that watches this program: when the program
// ends, however it ends (a crash included), its end of the pipe to the shell
// closes, and the shell kills the server and removes its folder.
class PrivatePulseAudio {
public:
    PrivatePulseAudio()
    {
        char name[] = "/tmp/verivi-pulse-XXXXXX";
        if (!mkdtemp(name)) {
            why_ = std::string("no folder for its socket could be made in /tmp: ") + std::strerror(errno);
            return;
        }
        folder_ = name;
        socket_ = folder_ + "/native";
        if (socket_.size() >= sizeof(sockaddr_un::sun_path)) {
            why_ = "the socket path " + socket_ + " is longer than a Unix socket path can be";
            return;
        }
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) {
            why_ = "pulseaudio is not installed";
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_));
        env.insert("HOME", QString::fromStdString(folder_));
        for (const char* derived : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(derived);
        watcher_.setProcessEnvironment(env);
        // -n: no default set-up; the modules below are all it loads, the
        // clients' socket last, so that all is there once it is. No idle
        // exit and no pid file, so the superuser may run it too.
        // The sink keeps what it has rendered: a sink that rewinds takes back
        // what it rendered ahead whenever a stream starts or ends, and its
        // monitor then records the edge of a tone up to 10 ms shorter than
        // it was played, more than the check allows on a busy machine.
        // Its rate is a multiple of the tones' 8000 a second: a suspended
        // sink is otherwise set to such a rate when a tone's stream comes,
        // and the recording of its monitor then hears every tone lower
        // than it was played.
        // The shell ignores the signals a terminal sends the whole group, so
        // it is there to clean up after them.
        const QString watch = "trap '' INT HUP TERM QUIT\n"
                              "folder=$1; shift\n"
                              "\"$@\" >\"$folder/log\" 2>&1 </dev/null &\n"
                              "server=$!\n"
                              "echo \"$server\"\n"
                              "cat >/dev/null\n"
                              "kill -KILL \"$server\" 2>/dev/null\n"
                              "wait\n"
                              "rm -rf \"$folder\"\n";
        watcher_.start("sh",
                       {"-c", watch, "verivi-pulse", QString::fromStdString(folder_), "pulseaudio", "-n",
                        "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disallow-exit",
                        "--log-target=stderr", "-L", "module-null-sink sink_name=verivi_air rate=48000 norewinds=1",
                        "-L", "module-always-sink", "-L",
                        QString::fromStdString("module-cli-protocol-unix socket=" + folder_ + "/cli"), "-L",
                        QString::fromStdString("module-native-protocol-unix auth-anonymous=1 socket=" + socket_)});
        if (!watcher_.waitForStarted(10000)) {
            why_ = "sh did not start: " + watcher_.errorString().toStdString();
            return;
        }
        QDeadlineTimer deadline(15000);
        while (!watcher_.canReadLine() && watcher_.state() != QProcess::NotRunning && !deadline.hasExpired())
            watcher_.waitForReadyRead(100);
        pid_ = watcher_.readLine().trimmed().toInt();
        if (pid_ <= 0) {
            why_ = "the shell started no pulseaudio";
            return;
        }
        while (!std::filesystem::exists(socket_) && ::kill(pid_, 0) == 0 && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto said = [&] {
            std::ifstream log(folder_ + "/log");
            std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            return output.empty() ? std::string("it said nothing") : "it said: " + output;
        };
        if (!std::filesystem::exists(socket_)) {
            why_ = ::kill(pid_, 0) != 0 ? "pulseaudio stopped at its start; " + said()
                                        : "pulseaudio made no socket at " + socket_ + " within 15 s; " + said();
            return;
        }
        address_ = "unix:" + socket_;
        const std::string cli = folder_ + "/cli";
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        std::memcpy(to.sun_path, cli.c_str(), cli.size() + 1);
        cli_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (cli_ < 0 || ::connect(cli_, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            why_ = "its command line at " + cli + " could not be reached: " + std::strerror(errno);
            return;
        }
        // The transmitter starts off.
        why_ = transmit(false);
    }
    ~PrivatePulseAudio()
    {
        if (cli_ >= 0)
            ::close(cli_);
        if (watcher_.state() != QProcess::NotRunning) {
            watcher_.closeWriteChannel();
            if (!watcher_.waitForFinished(10000))
                watcher_.kill();
            watcher_.waitForFinished(5000);
        }
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }
    bool running() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    const std::string& server() const { return address_; }
    // Where a client keeps its key to the server: in the server's folder,
    // not in the home folder.
    std::string clientCookie() const { return folder_ + "/client-cookie"; }
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", QString::fromStdString(address_));
        env.insert("PULSE_COOKIE", QString::fromStdString(clientCookie()));
        return env;
    }

    // Stops the server, as a machine too busy to run it does, and lets it
    // go on; commands given meanwhile are answered then.
    void pause()
    {
        if (!paused_ && ::kill(pid_, SIGSTOP) == 0)
            paused_ = true;
    }
    void resume()
    {
        if (paused_ && ::kill(pid_, SIGCONT) == 0) {
            paused_ = false;
            for (; unanswered_ > 0; --unanswered_)
                EXPECT_EQ(answer(), "") << "a command given while the server was stopped";
        }
    }
    bool paused() const { return paused_; }
    // The server dies at once, as one that crashes.
    void kill()
    {
        if (::kill(pid_, SIGKILL) == 0)
            killed_ = true;
    }
    bool gone() const { return killed_ && ::kill(pid_, 0) != 0; }

    // Puts the sink on or off the air, through the server's command line
    // held open: a program started for each change would take its time on
    // a busy machine, and a tone played meanwhile would go out unheard or
    // be heard after the transmitter went off. What went wrong, or nothing.
    std::string transmit(bool on) { return command(std::string("set-sink-mute verivi_air ") + (on ? "0" : "1")); }
    // Suspends the sink, as a sound card taken away, or brings it back.
    std::string suspend(bool on) { return command(std::string("suspend-sink verivi_air ") + (on ? "1" : "0")); }
    // The clients' streams into the sink, by the server's index, which only
    // grows; holdsSound once the client has written to it. A stream is
    // listed as running before its client even knows it is open.
    struct Stream {
        int index = -1;
        bool holdsSound = false;
    };
    std::vector<Stream> streams()
    {
        const std::string said = ask("list-sink-inputs");
        std::vector<Stream> found;
        for (size_t at = said.find("index: "); at != std::string::npos;) {
            const size_t next = said.find("index: ", at + 1);
            const std::string block = said.substr(at, next - at);
            Stream s;
            std::from_chars(block.data() + 7, block.data() + block.size(), s.index);
            // The server writes the latency in its own language's numbers.
            const size_t latency = block.find("current latency: ");
            if (latency != std::string::npos) {
                const std::string value = block.substr(latency + 17, block.find(" ms", latency) - latency - 17);
                s.holdsSound = value.find_first_of("123456789") != std::string::npos;
            }
            found.push_back(s);
            at = next;
        }
        return found;
    }

private:
    // The command line answers such a command with nothing; the card count
    // after it says it is done. A stopped server answers when it goes on.
    std::string command(const std::string& line)
    {
        if (!send(line))
            return std::string("the server's command line took no command: ") + std::strerror(errno);
        if (paused_) {
            ++unanswered_;
            return {};
        }
        return answer();
    }
    bool send(const std::string& line) const
    {
        const std::string commands = line + "\nlist-cards\n";
        return ::send(cli_, commands.data(), commands.size(), MSG_NOSIGNAL) == ssize_t(commands.size());
    }
    // What the server says up to the card count; empty when it said it all.
    std::string answer() const
    {
        std::string said;
        if (!read(said))
            return "the server's command line did not answer; it said: " + said;
        const std::string before = said.substr(0, said.find_first_of("0123456789"));
        return before.empty() ? std::string() : "the server did not take the command: " + before;
    }
    // A listing command's answer, whole.
    std::string ask(const std::string& line) const
    {
        std::string said;
        EXPECT_TRUE(send(line) && read(said)) << "the server's command line did not answer \"" << line << "\"";
        return said;
    }
    bool read(std::string& said) const
    {
        QDeadlineTimer deadline(60000);
        while (said.find("card(s) available.") == std::string::npos) {
            pollfd in{cli_, POLLIN, 0};
            char buffer[512];
            const ssize_t n = ::poll(&in, 1, int(std::max<qint64>(deadline.remainingTime(), 0))) == 1
                ? ::read(cli_, buffer, sizeof buffer)
                : 0;
            if (n <= 0)
                return false;
            said.append(buffer, size_t(n));
        }
        return true;
    }

    std::string folder_;
    std::string socket_;
    std::string address_;
    QProcess watcher_;
    pid_t pid_ = 0;
    std::string why_;
    bool paused_ = false;
    bool killed_ = false;
    int unanswered_ = 0;
    int cli_ = -1;
};

// A PTT port without a device: the sink is on the air while it is open, and
// it records when the transmitter goes on and off.
class PttPort : public SerialControl {
public:
    explicit PttPort(PrivatePulseAudio& air) : air_(air), previous_(SerialControl::install(this)) {}
    ~PttPort() override { SerialControl::install(previous_); }
    std::vector<std::string> events;

    bool isOpen() const override { return open_; }
    void open() override
    {
        beginOpen();
        open_ = true;
        events.push_back("key");
        const std::string failed = air_.transmit(true);
        EXPECT_EQ(failed, "");
        applyLinesAfterOpen();
    }
    void close() override
    {
        if (open_) {
            events.push_back("unkey");
            EXPECT_EQ(air_.transmit(false), "");
        }
        open_ = false;
    }
    void output(const std::string&) override { Errors::raise(Errors::PortNotOpen); }
    std::string input() override { return {}; }
    bool waitForInput(int) override { return false; }

protected:
    bool applyDTR(bool) override { return true; }
    bool applyRTS(bool) override { return true; }

private:
    PrivatePulseAudio& air_;
    bool open_ = false;
    SerialControl* previous_;
};

// The sink's monitor, recorded as the decoder reads it: mono, 16 bits.
class Recorder {
public:
    Recorder(const PrivatePulseAudio& server, const std::string& file) : file_(file)
    {
        rec_.setProcessEnvironment(server.clientEnvironment());
        rec_.start("parec",
                   {"--server=" + QString::fromStdString(server.server()), "--device=verivi_air.monitor",
                    "--format=s16le", "--rate=" + QString::number(RecordRate), "--channels=1", "--latency-msec=10",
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

// What went on the air.
struct Heard {
    std::string keys;
    std::vector<double> lengths;
    std::vector<std::string> transmitter;
};

// Where the air differs from the keys sent, in words; nothing when every
// key was heard whole and in order while the transmitter was on.
std::vector<std::string> faultsHeard(const std::string& sent, const Heard& heard)
{
    std::vector<std::string> faults;
    if (heard.keys != sent)
        faults.push_back("heard \"" + heard.keys + "\" for \"" + sent + "\"");
    if (heard.lengths.size() != sent.size())
        faults.push_back(std::to_string(heard.lengths.size()) + " tones for " + std::to_string(sent.size()) + " keys");
    for (size_t i = 0; i < heard.lengths.size(); ++i)
        if (std::abs(heard.lengths[i] - ToneSeconds) > 0.01) {
            // Written as under any desktop language: a Turkish one writes "0,08".
            char length[32];
            const char* end =
                std::to_chars(length, length + sizeof length, heard.lengths[i], std::chars_format::fixed, 4).ptr;
            faults.push_back("tone " + std::to_string(i + 1) + " lasted " + std::string(length, size_t(end - length))
                             + " s");
        }
    if (heard.transmitter != std::vector<std::string>{"key", "unkey"}) {
        std::string went;
        for (const std::string& e : heard.transmitter)
            went += " " + e;
        faults.push_back("the transmitter went:" + went);
    }
    return faults;
}

// What a play through the air is given to work with.
struct Air {
    Recorder& recorder;
    PttPort& ptt;
    ScriptedDialogs& dialogs;
};

class TonesOnARealSoundServer : public ::testing::Test {
public:
    static void SetUpTestSuite() { startServer(); }
    static void TearDownTestSuite()
    {
        cookie_.reset();
        server_.reset();
        pulse_.reset();
    }

protected:
    // A server of the tests' own in place of any before it; the sound
    // layer finds it through the environment when it connects anew.
    static void startServer()
    {
        cookie_.reset();
        server_.reset();
        pulse_.reset();
        pulse_ = std::make_unique<PrivatePulseAudio>();
        if (pulse_->running()) {
            server_.emplace("PULSE_SERVER", pulse_->server());
            cookie_.emplace("PULSE_COOKIE", pulse_->clientCookie());
        }
    }

    void SetUp() override
    {
        if (!pulse_->running())
            GTEST_SKIP() << "no sound server could be started: " << pulse_->why();
        for (const char* tool : {"parec", "multimon-ng"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
    }

    // Records the air while play keys the transmitter and plays keys.
    Heard listen(const std::function<void(Air&)>& play)
    {
        TempFolder dir;
        Recorder recorder(*pulse_, dir.file("air.raw"));
        if (!recorder.started()) {
            ADD_FAILURE() << "parec did not record";
            return {};
        }
        Heard heard;
        {
            ScriptedDialogs dialogs;
            PttPort ptt(*pulse_);
            ComPort = 0;
            DTMFComPort = 1;
            WhichSend = 1;
            TxTemp = 0;
            DTMFDigitDelay = 60; // silence between keys, so each tone stands apart
            Air air{recorder, ptt, dialogs};
            play(air);
            DTMFDigitDelay = 0;
            DTMFComPort = 0;
            WhichSend = 0;
            heard.transmitter = ptt.events;
        }
        EXPECT_TRUE(recorder.recordFurther(300)) << "the recording stopped growing";
        recorder.stop();

        QProcess decoder;
        decoder.start("multimon-ng", {"-q", "-a", "DTMF", "-t", "raw", QString::fromStdString(dir.file("air.raw"))});
        EXPECT_TRUE(decoder.waitForFinished(60000)) << "multimon-ng did not finish";
        for (const QString& line : QString::fromUtf8(decoder.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("DTMF: "))
                heard.keys += line.mid(6).trimmed().toStdString();
        heard.lengths = toneLengths(samplesOf(dir.file("air.raw")));
        return heard;
    }

    // Runs action ms into the next play, from inside it.
    static void duringNextPlay(int ms, std::function<void()> action)
    {
        QTimer::singleShot(0, [ms, action] { QTimer::singleShot(ms, action); });
    }
    // Runs action from inside the next play, once the server holds sound of
    // its stream, however long the stream took to open. The stream of the
    // play before may still be listed, and is not the one.
    static void onceTheNextPlayRuns(std::function<void()> action)
    {
        int before = -1;
        for (const PrivatePulseAudio::Stream& s : pulse_->streams())
            before = std::max(before, s.index);
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, action, before] {
            const std::vector<PrivatePulseAudio::Stream> streams = pulse_->streams();
            if (std::none_of(streams.begin(), streams.end(),
                             [before](const PrivatePulseAudio::Stream& s) { return s.index > before && s.holdsSound; }))
                return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start(2);
    }

    static inline std::unique_ptr<PrivatePulseAudio> pulse_;
    static inline std::optional<EnvironmentSetting> server_;
    static inline std::optional<EnvironmentSetting> cookie_;
};

TEST_F(TonesOnARealSoundServer, EveryKeyIsHeardWholeAndInOrderBeforeTheTransmitterGoesOff)
{
    const std::string keys = "159*0#D";
    const Heard heard = listen([&](Air&) {
        KeyTransmitter(true);
        ASSERT_EQ(PortOpenFailed, 0);
        for (char k : keys)
            EXPECT_TRUE(PlayDTMFDigit(std::string(1, k))) << Sound::lastError();
        KeyTransmitter(false);
    });
    EXPECT_THAT(faultsHeard(keys, heard), ElementsAre());
}

// Two keys swapped, a tone played short and the last key played after the
// transmitter went off: the check names each fault.
TEST_F(TonesOnARealSoundServer, TheCheckHearsKeysOutOfOrderAShortToneAndAKeyOffTheAir)
{
    const Heard heard = listen([&](Air&) {
        KeyTransmitter(true);
        for (char k : std::string("195*"))
            EXPECT_TRUE(PlayDTMFDigit(std::string(1, k))) << Sound::lastError();
        Waits::Sleep(DTMFDigitDelay);
        const auto zero = DtmfKeys::tonesOf("0");
        EXPECT_TRUE(modBox::PlayDualTone(int16_t(zero->row), int16_t(zero->column), 0.08)) << Sound::lastError();
        EXPECT_TRUE(PlayDTMFDigit("#")) << Sound::lastError();
        KeyTransmitter(false);
        EXPECT_TRUE(PlayDTMFDigit("D")) << Sound::lastError();
    });
    EXPECT_THAT(faultsHeard("159*0#D", heard),
                ElementsAre("heard \"195*0#\" for \"159*0#D\"", "6 tones for 7 keys", HasSubstr("tone 5 lasted 0.0")));
}

// The server stalls for half a second during a play, as one starved of the
// processor does, five times in one program, from the tone's start to its
// end: each stalled tone still goes out whole, the play does not end before
// the server has played it, and whatever the server says about a play after
// it has ended (the event loop runs on a second after each) reaches nothing
// that is gone.
TEST_F(TonesOnARealSoundServer, StalledPlaysComeOutWholeAndWhatTheServerSaysLateReachesNothingGone)
{
    std::string keys;
    const Heard heard = listen([&](Air& air) {
        KeyTransmitter(true);
        for (int stallAtMs : {10, 35, 60, 85, 110}) {
            SCOPED_TRACE("stalled " + std::to_string(stallAtMs) + " ms into the play");
            EXPECT_TRUE(PlayDTMFDigit("1")) << Sound::lastError();
            duringNextPlay(stallAtMs, [] {
                pulse_->pause();
                QTimer::singleShot(500, [] { pulse_->resume(); });
            });
            EXPECT_TRUE(PlayDTMFDigit("5")) << Sound::lastError();
            pulse_->resume();
            EXPECT_TRUE(air.recorder.recordFurther(1000)) << "the recording stopped growing";
            keys += "15";
        }
        KeyTransmitter(false);
    });
    EXPECT_THAT(faultsHeard(keys, heard), ElementsAre());
}

// A server that stops answering ends the play with the sound error, whether
// it froze as the play began or in the middle of the tone and stays frozen,
// or its output was suspended: the touch-tone pad releases the transmitter
// and reports it, and once the server goes on the next key goes out whole.
TEST_F(TonesOnARealSoundServer, AServerThatStopsAnsweringEndsThePlayAndThePadReleasesTheTransmitter)
{
    struct Case {
        const char* name;
        std::function<void()> stop;
        std::function<void()> goOn;
        bool frozen;
        const char* error;
    };
    const Case cases[] = {
        {"frozen as the play begins", [] { pulse_->pause(); }, [] { pulse_->resume(); }, true,
         "The sound server did not answer; the sound was not played."},
        {"frozen for good once the tone plays", [] { onceTheNextPlayRuns([] { pulse_->pause(); }); },
         [] { pulse_->resume(); }, true, "The sound device stopped playing before the sound had ended."},
        {"its output suspended", [] { EXPECT_EQ(pulse_->suspend(true), ""); },
         [] { EXPECT_EQ(pulse_->suspend(false), ""); }, false,
         "The sound device stopped playing before the sound had ended."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Heard heard = listen([&](Air& air) {
            Upload::TouchTonePad pad;
            pad.TxSet_Click();
            ASSERT_TRUE(air.ptt.isOpen());
            c.stop();
            pad.cmdNum_Click(5);
            // A frozen server was still frozen when the play ended.
            EXPECT_EQ(pulse_->paused(), c.frozen);
            EXPECT_EQ(Sound::lastError(), c.error);
            EXPECT_FALSE(air.ptt.isOpen()) << "the transmitter is still keyed";
            ASSERT_EQ(air.dialogs.messages().size(), 1u);
            EXPECT_EQ(air.dialogs.messages()[0].title, "Sound Output Error");
            c.goOn();
            pad.TxSet_Click();
            pad.cmdNum_Click(1);
            pad.RxSet_Click();
        });
        EXPECT_THAT(heard.transmitter, ElementsAre("key", "unkey", "key", "unkey"));
        // Some of the 5 may have gone out before the server froze.
        EXPECT_THAT(heard.keys, EndsWith("1"));
        ASSERT_FALSE(heard.lengths.empty());
        EXPECT_NEAR(heard.lengths.back(), ToneSeconds, 0.01);
    }
}

// The server is killed in the middle of a tone: the play fails with the
// sound error and nothing of the dead connection reaches the program later.
// A new server is taken at the next play; one frozen before its first
// answer ends that play too, and once it goes on its keys are heard.
TEST_F(TonesOnARealSoundServer, AServerKilledInATonesMiddleFailsThePlayAndTheNextServerIsTaken)
{
    EXPECT_TRUE(PlayDTMFDigit("1")) << Sound::lastError();
    onceTheNextPlayRuns([] { pulse_->kill(); });
    EXPECT_FALSE(PlayDTMFDigit("5"));
    EXPECT_EQ(Sound::lastError(), "The sound device failed while playing.");
    EXPECT_TRUE(waitFor([] { return pulse_->gone(); }, 15000)) << "the server did not die";

    startServer();
    ASSERT_TRUE(pulse_->running()) << pulse_->why();
    pulse_->pause();
    EXPECT_FALSE(PlayDTMFDigit("1"));
    EXPECT_EQ(Sound::lastError(), "The sound server did not answer; the sound was not played.");
    EXPECT_TRUE(pulse_->paused());
    pulse_->resume();

    const Heard heard = listen([&](Air&) {
        KeyTransmitter(true);
        EXPECT_TRUE(PlayDTMFDigit("9")) << Sound::lastError();
        KeyTransmitter(false);
    });
    EXPECT_THAT(faultsHeard("9", heard), ElementsAre());
}

} // namespace
