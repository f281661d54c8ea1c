/*
 * Tests the DTMF path to a radio: single keys played as dual-tone images, the stored unlock and
 * lock codes each followed by the terminator, and keying the transmitter through DTR or RTS on the
 * PTT serial port. Plays go to a CaptureSink, and keysHeard maps the samples back to keys through
 * the keypad table. LineRecorder replaces the installed SerialControl so that every open, line
 * change and close lands in one ordered event list. KeyedCapture writes its plays into that same
 * list, which lets a test check that tones fall between keying and unkeying. Each test clears
 * stored data and link settings before and after it runs, and the last test pipes the capture
 * through sox and multimon-ng to check what a real decoder hears.
 */
#include "link/keying.h"

#include "capture_sink.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/tones.h"
#include "link_reset.h"
#include "platform/errors.h"
#include "platform/serial_control.h"
#include "scripted_dialogs.h"
#include "store/store.h"
#include "temp_folder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Declarations;

// Row and column tone of each of the sixteen keys on the DTMF keypad. The map's keys are the
// one-character names PlayDTMFDigit is expected to accept, and keysHeard and the tests look keys
// up by those names.
const std::map<std::string, std::pair<int, int>> keypad = {
    {"1", {697, 1209}}, {"2", {697, 1336}}, {"3", {697, 1477}}, {"A", {697, 1633}},
    {"4", {770, 1209}}, {"5", {770, 1336}}, {"6", {770, 1477}}, {"B", {770, 1633}},
    {"7", {852, 1209}}, {"8", {852, 1336}}, {"9", {852, 1477}}, {"C", {852, 1633}},
    {"*", {941, 1209}}, {"0", {941, 1336}}, {"#", {941, 1477}}, {"D", {941, 1633}}};

std::vector<uint8_t> samplesOf(int row, int column)
{
    const modWAV::Image image = modBox::DualToneImage(int16_t(row), int16_t(column), 0.1);
    // Skips the 44-byte WAV header so the bytes compare directly with a captured play's samples; a
    // play of key 5, for example, must equal samplesOf(770, 1336).
    return {image.begin() + 44, image.end()};
}

// The keys the capture heard, each play matched against the keypad's images.
std::string keysHeard(const CaptureSink& sink)
{
    std::string keys;
    for (const Sound::Pcm& pcm : sink.played()) {
        // A play that matches no keypad image shows as "?", so a stray or altered tone fails the
        // expected string at its own position instead of vanishing.
        std::string key = "?";
        for (const auto& [name, tones] : keypad)
            if (pcm.samples == samplesOf(tones.first, tones.second))
                key = name;
        keys += key;
    }
    return keys;
}

// In-process serial control that records what the modem lines do; a
// pseudo-terminal has no modem lines to watch.
class LineRecorder : public SerialControl {
public:
    // install returns the control it replaces; keeping it lets the destructor put it back, so each
    // LineRecorder governs only the scope that declares it.
    LineRecorder() : previous_(SerialControl::install(this)) {}
    ~LineRecorder() override { SerialControl::install(previous_); }

    // Switches a test sets to make the next open fail, or to make setting DTR or RTS report
    // failure; the attempted line change is still logged either way.
    bool failOpen = false;
    bool noDTR = false;
    bool noRTS = false;
    // opens counts successful opens only; events is the ordered log of opens, line changes and
    // closes, plus the tones that KeyedCapture adds.
    int opens = 0;
    std::vector<std::string> events;

    bool isOpen() const override { return open_; }
    void open() override
    {
        // A second open is raised as an error, so a keyer that reopened an open port would surface
        // as an exception instead of a second "open" event.
        if (open_)
            Errors::raise(Errors::PortAlreadyOpen);
        beginOpen();
        // A failed open records NoDevice before raising, and the PTT error box turns that into its
        // reason line; open_ stays false and nothing is logged.
        if (failOpen) {
            setOpenFailure(OpenFailure::NoDevice);
            Errors::raise(Errors::DeviceUnavailable, devicePath(commPort()));
        }
        open_ = true;
        ++opens;
        events.push_back("open COM" + std::to_string(commPort()));
        // Lines requested while the port was closed are applied only now, after the open is
        // logged, which is why every expected log reads "open COMn", then DTR, then RTS.
        applyLinesAfterOpen();
    }
    void close() override
    {
        // Closing a closed port logs nothing, which UnkeyingAClosedPortDoesNothing relies on.
        if (!open_)
            return;
        // Both lines drop before the close is logged, which gives the "DTR 0", "RTS 0", "close"
        // tail that every unkeying expects.
        applyDTR(false);
        applyRTS(false);
        open_ = false;
        events.push_back("close");
    }
    // The PTT port is used only for its modem lines, so any write fails the running test.
    void output(const std::string&) override { ADD_FAILURE() << "nothing is written to the PTT port"; }
    std::string input() override { return {}; }
    bool waitForInput(int) override { return false; }

protected:
    bool applyDTR(bool on) override
    {
        events.push_back(std::string("DTR ") + (on ? "1" : "0"));
        // Returns whether the line could be set; with noDTR it reports failure after still logging
        // the attempt.
        return !noDTR;
    }
    bool applyRTS(bool on) override
    {
        events.push_back(std::string("RTS ") + (on ? "1" : "0"));
        return !noRTS;
    }

private:
    bool open_ = false;
    SerialControl* previous_;
};

using Events = std::vector<std::string>;

class RadioPath : public testing::Test {
protected:
    // Clearing in both SetUp and TearDown keeps stored codes and link globals such as ComPort,
    // WhichSend and DTMFDigitDelay from leaking between tests.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        ClearData();
        ResetLinkSettings();
    }
    // Takes the plays made in the fixture's scope. Tests that construct their own CaptureSink
    // later expect that newer sink to receive the plays instead.
    CaptureSink sink;
};

TEST_F(RadioPath, EachKeyNamePlaysItsRowThenColumnTone)
{
    // Two-digit names 11 to 16 stand for *, #, A, B, C and D. Every case, by key name or alias,
    // expects exactly one new play equal to the named key's row-and-column image.
    const std::map<std::string, std::string> aliases = {{"11", "*"}, {"12", "#"}, {"13", "A"},
                                                        {"14", "B"}, {"15", "C"}, {"16", "D"}};
    std::vector<std::pair<std::string, std::string>> cases; // text, key it names
    for (const auto& [name, tones] : keypad)
        cases.emplace_back(name, name);
    for (const auto& [alias, name] : aliases)
        cases.emplace_back(alias, name);
    for (const auto& [text, name] : cases) {
        const size_t before = sink.played().size();
        EXPECT_TRUE(PlayDTMFDigit(text));
        // ASSERT so that a missing play stops the case before back() compares the previous case's
        // sound.
        ASSERT_EQ(sink.played().size(), before + 1) << text;
        const auto [row, column] = keypad.at(name);
        EXPECT_EQ(sink.played().back().samples, samplesOf(row, column)) << text;
    }
}

TEST_F(RadioPath, TextsThatNameNoKeyAreSilentButStillPause)
{
    // With a 30 ms interdigit delay, each call must still take at least 30 ms even though no tone
    // plays. The pause is kept for lower-case letters, 10, 17, blanks, empty text and two-key
    // strings alike.
    DTMFDigitDelay = 30;
    for (const char* text : {"10", "a", "d", "", "#1", "17", "0 ", " 5", "**"}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(PlayDTMFDigit(text));
        EXPECT_GE(clock.elapsed(), 30) << '"' << text << '"';
    }
    // None of these texts even attempts a play.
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
        // Ports 1 and 3 get different codes so that a wrong index would be heard;
        // SendUnlockCode("2") must pick port 2's code.
        store.CurrentPortUnlock[1] = "111";
        store.CurrentPortUnlock[2] = c.unlock;
        store.CurrentPortUnlock[3] = "333";
        store.Lock = c.lock;
        store.Terminator = c.terminator;

        // A fresh capture per call isolates each code's keys. In the default case, unlock plays 1,
        // 2, 3 and then the terminator D, and lock plays # and then D; blanks around a code are
        // never played.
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
    // A nonzero ComPort selects the direct serial link, where both codes report success without a
    // single play attempt.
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
    // With every play failing, PlayDTMFDigit and both code senders each return false after one
    // attempt, three in all. So the four-key unlock code stops at its first key and its terminator
    // is never tried, and the device message is kept as the last sound error.
    sink.failWith("No sound output device is available.");
    EXPECT_FALSE(PlayDTMFDigit("5"));
    EXPECT_FALSE(SendUnlockCode("3"));
    EXPECT_FALSE(SendLockCode());
    EXPECT_EQ(sink.attempts(), 3);
    EXPECT_EQ(Sound::lastError(), "No sound output device is available.");
}

TEST_F(RadioPath, KeyingRaisesTheChosenLineOnThePttPort)
{
    // WhichSend 1 raises DTR and drops RTS; any other value, including 0 and 7, raises RTS and
    // drops DTR.
    struct Case {
        int16_t whichSend;
        Events keyed;
    } cases[] = {
        {1, {"open COM3", "DTR 1", "RTS 0"}},
        {2, {"open COM3", "DTR 0", "RTS 1"}},
        {0, {"open COM3", "DTR 0", "RTS 1"}},
        {7, {"open COM3", "DTR 0", "RTS 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whichSend);
        LineRecorder port;
        DTMFComPort = 3;
        WhichSend = c.whichSend;
        // Set to -1 first so the checks show that KeyTransmitter itself writes 0 on success, both
        // when keying and when unkeying.
        PortOpenFailed = -1;
        KeyTransmitter(true);
        EXPECT_EQ(PortOpenFailed, 0);
        EXPECT_TRUE(port.isOpen());
        EXPECT_EQ(port.events, c.keyed);

        PortOpenFailed = -1;
        KeyTransmitter(false);
        EXPECT_EQ(PortOpenFailed, 0);
        EXPECT_FALSE(port.isOpen());
        Events all = c.keyed;
        all.insert(all.end(), {"DTR 0", "RTS 0", "close"});
        EXPECT_EQ(port.events, all);
    }
}

TEST_F(RadioPath, KeyingAnOpenPortOnlySetsTheLinesAgain)
{
    LineRecorder port;
    DTMFComPort = 2;
    WhichSend = 1;
    KeyTransmitter(true);
    DTMFComPort = 5; // the open port is kept
    WhichSend = 2;
    // The second keying reuses the open COM2 without another open and only sets the lines anew for
    // WhichSend 2.
    KeyTransmitter(true);
    EXPECT_EQ(port.opens, 1);
    EXPECT_EQ(port.commPort(), 2);
    EXPECT_EQ(port.events, (Events{"open COM2", "DTR 1", "RTS 0", "DTR 0", "RTS 1"}));
    EXPECT_EQ(PortOpenFailed, 0);
}

TEST_F(RadioPath, UnkeyingAClosedPortDoesNothing)
{
    LineRecorder port;
    // Unkeying with no open port still reports success in PortOpenFailed and logs nothing.
    PortOpenFailed = -1;
    KeyTransmitter(false);
    EXPECT_EQ(PortOpenFailed, 0);
    EXPECT_TRUE(port.events.empty());
}

TEST_F(RadioPath, APttPortThatCannotKeyIsReportedAndLeftClosed)
{
    // The expected box for COM4 names /dev/ttyUSB3 as the device tried. The reason is either one
    // line ending in CRLF or empty, and it sits just before the closing sentence.
    const auto box = [](const std::string& reason) {
        return "COM4 could not be opened to key the transmitter\r\n"
               "\r\n"
               "This is most likely caused by one of the following reasons:\r\n"
               "1. Your serial cable (or USB cable) is not connected to the computer\r\n"
               "2. You have configured Verivi with the wrong DTMF port (Configure Verivi --> Use DTMF --> Com # For "
               "PTT)\r\n"
               "3. You are using a USB cable and have not loaded the drivers for the USB-to-serial adapter\r\n"
               "4. You do not have power to the VU40\r\n"
               "5. Your USB-to-serial adapter is not working properly (often happens with less expensive adapters "
               "based "
               "on the 'Prolific' adapter chip)\r\n"
               "6. The serial port is in use by another program\r\n"
               "\r\n"
               "Device tried: /dev/ttyUSB3\r\n"
            + reason
            + "\r\n"
              "Please check your connections and try again";
    };
    // Each case fails at a different step: the open itself, raising DTR for WhichSend 1, dropping
    // RTS for WhichSend 1, raising RTS for WhichSend 2, and setting RTS again on a port that an
    // earlier keying left open.
    struct Case {
        const char* what;
        int16_t whichSend;
        bool failOpen, noDTR, noRTS, openFirst;
    } cases[] = {
        {"no device", 1, true, false, false, false},
        {"keying line cannot be raised", 1, false, true, false, false},
        {"other line cannot be dropped", 1, false, false, true, false},
        {"RTS keying line cannot be raised", 2, false, false, true, false},
        {"line fails on a port already keyed", 2, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineRecorder port;
        ScriptedDialogs dialogs;
        DTMFComPort = 4;
        WhichSend = c.whichSend;
        if (c.openFirst) {
            KeyTransmitter(true);
            ASSERT_TRUE(port.isOpen());
            // Breaking RTS only after the first keying has succeeded makes the second call fail on
            // a port that is already open.
            port.noRTS = true;
        }
        port.failOpen = c.failOpen;
        port.noDTR = port.noDTR || c.noDTR;
        port.noRTS = port.noRTS || c.noRTS;
        KeyTransmitter(true);
        // Every failure leaves PortOpenFailed at -1, closes the port and shows exactly one
        // exclamation box.
        EXPECT_EQ(PortOpenFailed, -1);
        EXPECT_FALSE(port.isOpen());
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Com Port for PTT Port Error");
        EXPECT_EQ(dialogs.messages()[0].style, Dialogs::Exclamation | Dialogs::OKOnly);
        // Only a port that would not open has a reason to give.
        EXPECT_EQ(dialogs.messages()[0].text, box(c.failOpen ? "There is no such device on this system.\r\n" : ""));
    }
}

// Records the tones on the same time line as the modem lines.
class KeyedCapture : public CaptureSink {
public:
    explicit KeyedCapture(LineRecorder& port) : port_(port) {}
    bool play(const Sound::Pcm& pcm, std::string& error) override
    {
        // Logged before the play so that each tone sits in the event list in its true order
        // relative to the line changes.
        port_.events.push_back("tone");
        return CaptureSink::play(pcm, error);
    }

private:
    LineRecorder& port_;
};

TEST_F(RadioPath, TonesGoOutWhileTheTransmitterIsKeyed)
{
    LineRecorder port;
    KeyedCapture tones(port);
    DTMFComPort = 1;
    WhichSend = 2;
    store.CurrentPortUnlock[1] = "12";
    store.Lock = "#";
    store.Terminator = "D";
    // Keyed once around both codes: five tones play after RTS goes up and before the lines drop.
    // They are 1 and 2 from port 1's code, the terminator D, then # and D from the lock.
    KeyTransmitter(true);
    ASSERT_EQ(PortOpenFailed, 0);
    SendUnlockCode("1");
    SendLockCode();
    KeyTransmitter(false);
    EXPECT_EQ(
        port.events,
        (Events{"open COM1", "DTR 0", "RTS 1", "tone", "tone", "tone", "tone", "tone", "DTR 0", "RTS 0", "close"}));
    EXPECT_EQ(keysHeard(tones), "12D#D");
}

// The capture as a decoder would hear it over the air: each tone followed by
// the silence the interdigit pause leaves between keys.
std::vector<int16_t> onAir(const CaptureSink& sink)
{
    std::vector<int16_t> mono;
    for (const Sound::Pcm& pcm : sink.played()) {
        // Keeps the first little-endian 16-bit sample of every four-byte frame, one mono sample
        // per frame; the at + 3 bound skips a trailing partial frame.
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
    // Fails the test if the program cannot run, takes over a minute, crashes or exits nonzero. It
    // then returns an empty string, so the later comparison fails too.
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
    // Two bytes per sample in the machine's own byte order, the raw signed 16-bit mono input that
    // sox is told to expect.
    dir.write("captured.raw", std::string(reinterpret_cast<const char*>(mono.data()), mono.size() * 2));
    const QString in = QString::fromStdString(dir.file("captured.raw"));
    const QString out = QString::fromStdString(dir.file("decoder.raw"));
    // sox converts the 8000-per-second capture into the 22050-per-second raw stream that
    // multimon-ng's DTMF decoder reads.
    run("sox", {"-t", "raw", "-r", "8000",  "-e", "signed", "-b", "16", "-c", "1", in,
                "-t", "raw", "-r", "22050", "-e", "signed", "-b", "16", "-c", "1", out});
    const QString decoded = run("multimon-ng", {"-q", "-a", "DTMF", "-t", "raw", out});
    QString keys;
    // Only lines that start with "DTMF: " carry a key, and the text after that prefix is appended.
    for (const QString& line : decoded.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith("DTMF: "))
            keys += line.mid(6).trimmed();
    // Expected order: unlock 12*#A0 plus terminator C, then alias 16 played as D, then lock 9B
    // plus C.
    EXPECT_EQ(keys.toStdString(), "12*#A0CD9BC") << decoded.toStdString();
}

} // namespace
