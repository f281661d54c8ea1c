#include "platform/sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace Sound {

namespace {

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool tagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::optional<Pcm> refuse(std::string& error, std::string why)
{
    error = std::move(why);
    return std::nullopt;
}

// Silence added after every sound, so that the server never runs dry before
// the sound's last sample has been played; it is cut off when the play ends,
// once the first SettleMs of it have been played too.
constexpr int TailMs = 100;
constexpr int SettleMs = 30;

class SoundCard : public Output {
public:
    bool play(const Pcm& pcm, std::string& error) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            error = "No sound output device is available.";
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(pcm.sampleRate);
        format.setChannelCount(pcm.channels);
        format.setSampleFormat(pcm.bitsPerSample == 8        ? QAudioFormat::UInt8
                                   : pcm.bitsPerSample == 16 ? QAudioFormat::Int16
                                                             : QAudioFormat::Int32);
        if (!device.isFormatSupported(format)) {
            error = "The sound device \"" + device.description().toStdString() + "\" cannot play "
                + std::to_string(pcm.bitsPerSample) + "-bit sound with " + std::to_string(pcm.channels)
                + " channel(s) at " + std::to_string(pcm.sampleRate) + " samples per second.";
            return false;
        }
        if (pcm.samples.empty())
            return true;

        const qsizetype tail = qsizetype(pcm.sampleRate) * TailMs / 1000 * pcm.bytesPerFrame();
        QByteArray bytes(reinterpret_cast<const char*>(pcm.samples.data()), qsizetype(pcm.samples.size()));
        bytes.append(tail, pcm.bitsPerSample == 8 ? char(0x80) : char(0));
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);

        QAudioSink sink(device, format);
        QEventLoop loop;
        // The sink reports idle as soon as the server holds all the data, long
        // before it has been played; stopping then throws the rest away. The
        // play ends when the sink says the sound itself has been played (the
        // server's playing position), and never before its length has passed.
        // That position runs on with the clock between the server's reports,
        // so on a busy machine it can pass the end of a sound the server has
        // not even taken yet: the play also waits until the server has taken
        // the sound and the settling silence out of the sink's buffer.
        const qint64 soundUs = qint64(double(pcm.frames()) * 1000000.0 / pcm.sampleRate);
        const qint64 playedUs = soundUs + SettleMs * 1000;
        const qint64 playedBytes =
            qint64(pcm.samples.size()) + qint64(pcm.sampleRate) * SettleMs / 1000 * pcm.bytesPerFrame();
        qint64 serverBuffer = 0; // what the server holds at most of this sound
        const auto takenByServer = [&] { return source.pos() - (serverBuffer - qint64(sink.bytesFree())); };
        QElapsedTimer clock;
        QTimer played;
        QObject::connect(&played, &QTimer::timeout, &loop, [&] {
            if (sink.processedUSecs() >= playedUs && clock.nsecsElapsed() / 1000 >= playedUs
                && takenByServer() >= playedBytes)
                loop.quit();
        });
        QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
            if (state == QAudio::StoppedState)
                loop.quit();
        });
        // A device that stops taking data must not hang the program.
        bool stalled = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
            stalled = true;
            loop.quit();
        });
        guard.start(int(std::min<qint64>(soundUs / 1000 + TailMs + 5000, 2147483647)));

        clock.start();
        sink.start(&source);
        if (sink.state() == QAudio::StoppedState) {
            error = "The sound device \"" + device.description().toStdString() + "\" could not be opened.";
            return false;
        }
        // Nothing is written yet: the whole buffer is free.
        serverBuffer = sink.bytesFree();
        active_ = &sink;
        stopped_ = false;
        played.start(2);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        played.stop();
        active_ = nullptr;
        const QAudio::Error failure = sink.error();
        sink.stop();
        if (stopped_)
            return true;
        if (stalled) {
            error = "The sound device stopped playing before the sound had ended.";
            return false;
        }
        if (failure == QAudio::OpenError || failure == QAudio::IOError || failure == QAudio::FatalError) {
            error = "The sound device failed while playing.";
            return false;
        }
        return true;
    }

    void stop() override
    {
        if (active_) {
            stopped_ = true;
            active_->stop();
        }
    }

    bool playing() const override { return active_ != nullptr; }

private:
    QAudioSink* active_ = nullptr;
    bool stopped_ = false;
};

SoundCard& soundCard()
{
    static SoundCard card;
    return card;
}

Output* installed = nullptr;
std::string lastFailure;

bool playPcm(const Pcm& pcm)
{
    std::string error;
    if (current().play(pcm, error))
        return true;
    lastFailure = error.empty() ? "The sound could not be played." : error;
    return false;
}

} // namespace

std::optional<Pcm> parseWav(const uint8_t* data, size_t size, std::string& error)
{
    if (size < 12 || !tagIs(data, "RIFF") || !tagIs(data + 8, "WAVE"))
        return refuse(error, "It is not a WAV file.");

    const uint8_t* fmt = nullptr;
    uint32_t fmtSize = 0;
    const uint8_t* body = nullptr;
    uint32_t bodySize = 0;
    // Walk the chunks through the bytes actually present, whatever the RIFF
    // size claims; sizes are 64-bit here so no sum can wrap.
    uint64_t pos = 12;
    while (pos + 8 <= size && !(fmt && body)) {
        const uint8_t* chunk = data + pos;
        const uint32_t length = le32(chunk + 4);
        if (pos + 8 + length > size) {
            if (tagIs(chunk, "data"))
                return refuse(error, "The file is truncated: it holds less sound data than its header says.");
            return refuse(error, "The file is truncated or damaged: a part of it runs past its end.");
        }
        if (tagIs(chunk, "fmt ") && !fmt) {
            fmt = chunk + 8;
            fmtSize = length;
        } else if (tagIs(chunk, "data") && !body) {
            body = chunk + 8;
            bodySize = length;
        }
        pos += 8 + uint64_t(length) + (length & 1);
    }
    if (!fmt)
        return refuse(error, "The file has no format description (it is truncated or damaged).");
    if (fmtSize < 16)
        return refuse(error, "The file's format description is damaged.");
    const uint16_t encoding = le16(fmt);
    if (encoding != 1)
        return refuse(error,
                      "The file is not PCM sound (encoding " + std::to_string(encoding)
                          + "); only uncompressed PCM WAV files can be played.");
    if (!body)
        return refuse(error, "The file holds no sound data (it is truncated or damaged).");

    Pcm pcm;
    pcm.channels = le16(fmt + 2);
    pcm.sampleRate = int(std::min<uint32_t>(le32(fmt + 4), 0x7FFFFFFF));
    const uint16_t blockAlign = le16(fmt + 12);
    pcm.bitsPerSample = le16(fmt + 14);
    if (pcm.channels != 1 && pcm.channels != 2)
        return refuse(error,
                      "The file has " + std::to_string(pcm.channels)
                          + " channels; only mono and stereo files can be played.");
    if (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16 && pcm.bitsPerSample != 32)
        return refuse(error,
                      "The file has " + std::to_string(pcm.bitsPerSample)
                          + "-bit samples; only 8-, 16- and 32-bit samples can be played.");
    if (pcm.sampleRate < 1000 || pcm.sampleRate > 384000)
        return refuse(error,
                      "The file's sample rate of " + std::to_string(pcm.sampleRate) + " per second cannot be played.");
    if (blockAlign != pcm.bytesPerFrame())
        return refuse(error,
                      "The file's format description is inconsistent (frame size " + std::to_string(blockAlign) + ").");
    // A partial last frame cannot be played; it is left out.
    const size_t whole = bodySize - bodySize % blockAlign;
    pcm.samples.assign(body, body + whole);
    return pcm;
}

Output& current() { return installed ? *installed : soundCard(); }

Output* install(Output* o)
{
    Output* previous = installed;
    installed = o;
    return previous;
}

bool playImage(const std::vector<uint8_t>& wavImage)
{
    std::string error;
    const auto pcm = parseWav(wavImage, error);
    if (!pcm) {
        lastFailure = "The sound could not be played. " + error;
        return false;
    }
    stop();
    return playPcm(*pcm);
}

bool playFile(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    const auto failed = [&](const std::string& why) {
        lastFailure = "The WAV file " + path + " cannot be played. " + why;
        return false;
    };
    if (current().playing())
        return failed("Another sound is still playing.");
    const QFileInfo info(name);
    if (!info.exists())
        return failed("The file does not exist.");
    if (!info.isFile())
        return failed("It is not a file.");
    if (info.size() > MaxFileBytes)
        return failed("The file is larger than " + std::to_string(MaxFileBytes / (1024 * 1024)) + " MB.");
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return failed("The file could not be opened: " + file.errorString().toStdString() + ".");
    const QByteArray bytes = file.read(info.size());
    if (file.error() != QFileDevice::NoError)
        return failed("The file could not be read: " + file.errorString().toStdString() + ".");
    std::string error;
    const auto pcm = parseWav(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), error);
    if (!pcm)
        return failed(error);
    if (playPcm(*pcm))
        return true;
    return failed(lastFailure);
}

void stop() { current().stop(); }

const std::string& lastError() { return lastFailure; }

} // namespace Sound
