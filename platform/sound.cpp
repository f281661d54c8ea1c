/*
 * Parses WAV images into Pcm and plays them on the current Output, which is either an installed
 * test output or the sound card. playImage and playFile both use parseWav and hand the result to
 * playPcm, and every failure text ends up in lastFailure, which lastError returns. playImage cuts
 * off a playing sound first, while playFile refuses to play while one is playing.
 */
#include "platform/sound.h"

#include "platform/sound_card.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace Sound {

namespace {

// Reads four little-endian bytes, lowest first.
uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool tagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Stores the reason and yields nullopt, so each check can refuse in a single return.
std::optional<Pcm> refuse(std::string& error, std::string why)
{
    error = std::move(why);
    return std::nullopt;
}

// Not owned; null selects the sound card.
Output* installed = nullptr;
std::string lastFailure;

bool playPcm(const Pcm& pcm)
{
    std::string error;
    if (current().play(pcm, error))
        return true;
    // An output that fails without a reason still leaves a message for lastError().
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
    // At least an 8-byte chunk header must fit. The walk stops once both chunks are found, so
    // later chunks are never checked.
    while (pos + 8 <= size && !(fmt && body)) {
        const uint8_t* chunk = data + pos;
        const uint32_t length = le32(chunk + 4);
        // For example, with size 100, pos 36 and length 60, the chunk needs 104 bytes and is
        // refused.
        if (pos + 8 + length > size) {
            if (tagIs(chunk, "data"))
                return refuse(error, "The file is truncated: it holds less sound data than its header says.");
            return refuse(error, "The file is truncated or damaged: a part of it runs past its end.");
        }
        // Only the first format chunk and the first data chunk count; repeats are skipped.
        if (tagIs(chunk, "fmt ") && !fmt) {
            fmt = chunk + 8;
            fmtSize = length;
        } else if (tagIs(chunk, "data") && !body) {
            body = chunk + 8;
            bodySize = length;
        }
        // RIFF pads odd-sized chunks by one byte, so a chunk of length 3 is followed by the next
        // one 12 bytes later.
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
    // Capping the rate before the cast keeps a huge value positive, so the range check below
    // refuses it.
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
    // The frame size must equal channels times bytes per sample; for example, 16-bit stereo needs
    // 4.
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
    // The refusal comes before any file access.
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
    // The size was already capped at MaxFileBytes, so this read is bounded.
    const QByteArray bytes = file.read(info.size());
    if (file.error() != QFileDevice::NoError)
        return failed("The file could not be read: " + file.errorString().toStdString() + ".");
    std::string error;
    const auto pcm = parseWav(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), error);
    if (!pcm)
        return failed(error);
    if (playPcm(*pcm))
        return true;
    // The reason playPcm stored is wrapped with the file's path and replaces lastFailure.
    return failed(lastFailure);
}

void stop() { current().stop(); }

const std::string& lastError() { return lastFailure; }

} // namespace Sound
