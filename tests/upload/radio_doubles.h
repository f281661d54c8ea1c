#pragma once
// Doubles for the radio path of the manual tools and the clock: a PTT port
// that records its modem lines, a sound capture that notes whether the
// transmitter was keyed at each tone, a note of each box among the port's
// events, and the keys the multimon-ng decoder hears in a capture.
#include "capture_sink.h"
#include "link/keying.h"
#include "link/tones.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/serial_control.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace radio_doubles {

// In-process PTT port (a pseudo-terminal has no modem lines). Keyed while
// open with the keying line up. Only an upload's start writes to it (its two
// carriage returns); a write elsewhere fails the test.
class PttPort : public SerialControl {
public:
    PttPort() : previous_(SerialControl::install(this)) {}
    ~PttPort() override { SerialControl::install(previous_); }

    bool failOpen = false;
    int opens = 0;
    bool writable = false;
    // What happened to the port, in order: "open", "write <bytes>" (with
    // "keyed" or "unkeyed"), "close"; a test may add its own entries.
    std::vector<std::string> events;

    bool keyed() const { return open_ && (dtr_ || rts_); }
    bool isOpen() const override { return open_; }
    void open() override
    {
        if (open_)
            Errors::raise(Errors::PortAlreadyOpen);
        beginOpen();
        if (failOpen) {
            setOpenFailure(OpenFailure::NoDevice);
            Errors::raise(Errors::DeviceUnavailable, devicePath(commPort()));
        }
        open_ = true;
        ++opens;
        applyLinesAfterOpen();
        events.push_back("open");
    }
    void close() override
    {
        applyDTR(false);
        applyRTS(false);
        if (open_)
            events.push_back("close");
        open_ = false;
    }
    void output(const std::string& bytes) override
    {
        if (!writable)
            ADD_FAILURE() << "nothing is written to the PTT port";
        if (!open_)
            Errors::raise(Errors::PortNotOpen);
        events.push_back("write " + bytes + (keyed() ? " keyed" : " unkeyed"));
    }
    std::string input() override { return {}; }
    bool waitForInput(int) override { return false; }

protected:
    bool applyDTR(bool on) override { return dtr_ = on, true; }
    bool applyRTS(bool on) override { return rts_ = on, true; }

private:
    bool open_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    SerialControl* previous_;
};

// Captures every tone with the transmitter's state while it played; an
// optional action runs in the middle of a chosen tone.
class KeyedCapture : public CaptureSink {
public:
    explicit KeyedCapture(const PttPort* ptt = nullptr) : ptt_(ptt) {}
    std::vector<bool> keyedAtTone;
    std::function<void()> duringTone;
    // When set, each sound played adds "tone" (a SleepLog's events, say).
    std::vector<std::string>* events = nullptr;

    bool play(const Sound::Pcm& pcm, std::string& error) override
    {
        keyedAtTone.push_back(ptt_ && ptt_->keyed());
        if (events)
            events->push_back("tone");
        if (duringTone) {
            auto action = std::move(duringTone);
            duringTone = nullptr;
            action();
        }
        return CaptureSink::play(pcm, error);
    }

private:
    const PttPort* ptt_;
};

// While it lives, adds "box <title>" to events (a PTT port's, a recording
// channel's calls) as each message box comes, then hands every box on to the
// dialogs installed before it, so a test sees whether a box came before or
// after the transmitter was released. onBox, when set, runs as a box comes.
class NotedBoxes : public Dialogs::Provider {
public:
    explicit NotedBoxes(std::vector<std::string>& events)
        : events_(events), next_(Dialogs::current()), previous_(Dialogs::install(this))
    {
    }
    ~NotedBoxes() override { Dialogs::install(previous_); }
    NotedBoxes(const NotedBoxes&) = delete;
    NotedBoxes& operator=(const NotedBoxes&) = delete;

    std::function<void(const std::string& title)> onBox;

    int messageBox(const std::string& text, int style, const std::string& title) override
    {
        events_.push_back("box " + title);
        if (onBox)
            onBox(title);
        return next_.messageBox(text, style, title);
    }
    Dialogs::InputResult inputBox(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText) override
    {
        return next_.inputBox(prompt, title, defaultText);
    }
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::string& filter) override
    {
        return next_.openFile(title, folder, filter);
    }
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& fileName, const std::string& filter) override
    {
        return next_.saveFile(title, folder, fileName, filter);
    }
    void beep() override { next_.beep(); }

private:
    std::vector<std::string>& events_;
    Dialogs::Provider& next_;
    Dialogs::Provider* previous_;
};

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The keys multimon-ng decodes from the capture as it would go on the air:
// each tone followed by the pause between keys.
inline std::string decodedKeys(const CaptureSink& sink)
{
    std::vector<int16_t> mono;
    for (const Sound::Pcm& pcm : sink.played()) {
        for (size_t at = 0; at + 3 < pcm.samples.size(); at += 4)
            mono.push_back(int16_t(pcm.samples[at] | pcm.samples[at + 1] << 8));
        mono.insert(mono.end(), 400, 0); // 50 ms at 8000 a second
    }
    QTemporaryDir dir; // not the program folder: a test may have its own
    const QString in = dir.filePath("captured.raw");
    const QString out = dir.filePath("decoder.raw");
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << in.toStdString();
        return {};
    }
    f.write(reinterpret_cast<const char*>(mono.data()), qint64(mono.size() * 2));
    f.close();
    run("sox", {"-t", "raw", "-r", "8000",  "-e", "signed", "-b", "16", "-c", "1", in,
                "-t", "raw", "-r", "22050", "-e", "signed", "-b", "16", "-c", "1", out});
    const QString decoded = run("multimon-ng", {"-q", "-a", "DTMF", "-t", "raw", out});
    std::string keys;
    for (const QString& line : decoded.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith("DTMF: "))
            keys += line.mid(6).trimmed().toStdString();
    return keys;
}

} // namespace radio_doubles
