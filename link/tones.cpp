/*
 * Builds WAV images in memory and plays them. MakeWaveHeader fills a 44-byte PCM header and
 * returns the format, SynthesizeTones sizes the data chunk and writes summed sine samples after
 * the header, and fPlayWave hands the image to the sound layer. The header must be made first,
 * because synthesis checks for the 44 bytes and a 16-bit stereo format. DualToneImage chains these
 * steps for a pair of frequencies at 8000 Hz.
 */
#include "link/tones.h"

#include "platform/errors.h"
#include "platform/sound.h"

#include <cmath>
#include <cstring>

namespace modWAV {

namespace {

void put32(Image& image, size_t offset, int32_t value)
{
    for (int n = 0; n < 4; ++n)
        image[offset + n] = fGetByte(value, n);
}
void put16(Image& image, size_t offset, int16_t value)
{
    image[offset] = uint8_t(value & 0xFF);
    image[offset + 1] = uint8_t((value >> 8) & 0xFF);
}
void putTag(Image& image, size_t offset, const char* tag) { std::memcpy(image.data() + offset, tag, 4); }

// The largest integer not above v, as a 16-bit sample; the synthesizer's
// sums never leave the 16-bit range with the weights it is given, but a
// caller's larger weights must clip rather than wrap.
int16_t sampleOf(double v)
{
    const double f = std::floor(v);
    return int16_t(f < -32768 ? -32768 : (f > 32767 ? 32767 : f));
}

} // namespace

// Returns byte n of the value, counted from the least significant end, so put32 writes
// little-endian.
uint8_t fGetByte(int32_t value, int n) { return uint8_t((uint32_t(value) >> (8 * n)) & 0xFF); }

WaveFormat MakeWaveHeader(Image& image, int32_t sampleRate, int16_t bits, int16_t channelMode, double volumeLeft,
                          double volumeRight)
{
    // Only 8 or 16 bits, channel modes 0 to 3 and a positive rate are accepted; mode 0 is mono and
    // any other mode is stereo.
    if ((bits != 8 && bits != 16) || channelMode < 0 || channelMode > 3 || sampleRate <= 0)
        Errors::raise(Errors::InvalidProcedureCall, "unsupported WAV format");
    WaveFormat f;
    f.WavePI = 4 * std::atan(1.0);
    f.WaveSampleRate = sampleRate;
    f.WaveBitsPerSample = bits;
    f.WaveChannelMode = channelMode;
    f.WaveVolumeLeft = volumeLeft;
    f.WaveVolumeRight = volumeRight;
    f.WaveChannels = channelMode == 0 ? 1 : 2;
    f.WaveBytesPerSample = bits == 8 ? 1 : 2;

    image.assign(44, 0);
    putTag(image, 0, "RIFF");
    putTag(image, 8, "WAVE");
    putTag(image, 12, "fmt ");
    put32(image, 16, 16);
    put16(image, 20, 1);
    putTag(image, 36, "data");
    put16(image, 22, f.WaveChannels);
    put32(image, 24, sampleRate);
    put16(image, 34, bits);
    // This is the byte rate: for 16-bit stereo at 8000 Hz it is 2 × 2 × 8000 = 32000.
    put32(image, 28, int32_t(int64_t(f.WaveBytesPerSample) * f.WaveChannels * sampleRate));
    put16(image, 32, int16_t(f.WaveChannels * f.WaveBytesPerSample));
    return f;
}

void SynthesizeTones(Image& image, const WaveFormat& format, std::vector<WaveTone>& tones, double seconds)
{
    if (format.WaveBitsPerSample != 16 || format.WaveChannels != 2 || image.size() < 44)
        Errors::raise(Errors::InvalidProcedureCall, "tones are synthesized as 16-bit stereo only");

    const double T = 1.0 / format.WaveSampleRate;
    for (WaveTone& tone : tones)
        tone.PhaseStep = 2 * format.WavePI / ((1 / tone.Frequency) / T);

    const double frames = std::nearbyint(seconds / T); // rounds halves to even
    // A negative, zero or non-finite duration gives an empty data chunk. At 8000 Hz, 2 seconds
    // gives 16000 frames and 64000 data bytes.
    const double wanted = std::isfinite(frames) && frames > 0 ? frames : 0;
    const double dataSize = std::nearbyint(format.WaveChannels * wanted * format.WaveBitsPerSample / 8);
    // The RIFF size field holds the data size plus 36, so the data must fit in 32 bits alongside
    // the header.
    if (dataSize > 0x7FFFFFFF - 44)
        Errors::raise(Errors::Overflow, "tone too long");
    const auto N = int64_t(wanted);

    image.resize(44 + size_t(dataSize));
    put32(image, 40, int32_t(dataSize));
    put32(image, 4, int32_t(dataSize) + 36);

    for (int64_t s = 0; s < N; ++s) {
        double left = 0;
        double right = 0;
        for (const WaveTone& tone : tones) {
            const double v = std::sin(double(s) * tone.PhaseStep);
            left += v * tone.VolumeLeft;
            right += v * tone.VolumeRight;
        }
        // Each frame is four bytes: the left sample, then the right.
        const size_t at = 44 + 4 * size_t(s);
        // With two tones at 0.25 each and a format volume of 0.5, the peak stays at a quarter of
        // full scale.
        put16(image, at, sampleOf(format.WaveVolumeLeft * left * 32767));
        put16(image, at + 2, sampleOf(format.WaveVolumeRight * right * 32767));
    }
}

bool fPlayWave(const Image& image) { return Sound::playImage(image); }

void StopSound() { Sound::stop(); }

} // namespace modWAV

namespace modBox {

modWAV::Image DualToneImage(int16_t f1, int16_t f2, double seconds)
{
    std::vector<modWAV::WaveTone> tones(2);
    // A zero frequency is replaced by 1 Hz, because the phase step divides by the frequency.
    tones[0].Frequency = f1 == 0 ? 1 : f1;
    tones[1].Frequency = f2 == 0 ? 1 : f2;
    for (auto& tone : tones)
        tone.VolumeLeft = tone.VolumeRight = 0.25;
    modWAV::Image image;
    // Channel mode 1 makes the image stereo, which SynthesizeTones requires.
    const auto format = modWAV::MakeWaveHeader(image, 8000, 16, 1, 0.5, 0.5);
    modWAV::SynthesizeTones(image, format, tones, seconds);
    return image;
}

bool PlayDualTone(int16_t f1, int16_t f2, double seconds)
{
    // Any sound already playing is stopped before the new image starts.
    modWAV::StopSound();
    return modWAV::fPlayWave(DualToneImage(f1, f2, seconds));
}

} // namespace modBox

namespace Declarations {

bool fPlaySoundFile(const std::string& path) { return Sound::playFile(path); }

bool fPlayWaveFile(const std::string& path) { return fPlaySoundFile(path); }

} // namespace Declarations
