/*
 * Tests tone synthesis and WAV playback. MakeWaveHeader writes a 44-byte header with zero size
 * fields, and SynthesizeTones appends interleaved frames and fills those sizes in. DualToneImage
 * returns such a finished image. PlayDualTone and fPlayWaveFile pass the bytes after the header to
 * Sound. A CaptureSink records what is played (rate, channels, bits and bytes), counts stops, and
 * can be told to fail or to report busy. Builders report bad input by throwing VeriviError, and
 * the play calls return false and leave their text in Sound::lastError.
 */
#include "link/tones.h"

#include "capture_sink.h"
#include "environment_setting.h"
#include "platform/errors.h"
#include "platform/sound.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Reads one 16-bit little-endian sample, assuming a 44-byte header and stereo frames of 4 bytes,
// so channel 1 is 2 bytes after channel 0. The int16_t cast turns the high bit into the sign.
int16_t sampleAt(const modWAV::Image& image, size_t frame, int channel)
{
    const size_t at = 44 + 4 * frame + 2 * size_t(channel);
    return int16_t(image[at] | image[at + 1] << 8);
}

// Little-endian 32-bit read. The top byte is widened to uint32_t before the shift by 24, so a byte
// of 0x80 or above cannot overflow int.
uint32_t u32At(const modWAV::Image& image, size_t at)
{
    return image[at] | image[at + 1] << 8 | image[at + 2] << 16 | uint32_t(image[at + 3]) << 24;
}

TEST(ToneImage, KeyOneIsByteExact)
{
    const modWAV::Image image = modBox::DualToneImage(697, 1209, 0.1);
    // 0.1 s at the header's 8000 frames a second is 800 frames of 4 bytes, so 44 + 3200 = 3244.
    ASSERT_EQ(image.size(), 3244u);
    const uint8_t header[44] = {'R', 'I', 'F', 'F', 0xA4, 0x0C, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                ' ', 16,  0,   0,   0,    1,    0,   2,   0,   0x40, 0x1F, 0,    0,   0x00, 0x7D,
                                0,   0,   4,   0,   16,   0,    'd', 'a', 't', 'a',  0x80, 0x0C, 0,   0};
    EXPECT_EQ(0, std::memcmp(image.data(), header, 44));
    const int16_t first[6] = {0, 5462, 7517, 5268, 835, -2482};
    for (size_t s = 0; s < 6; ++s) {
        EXPECT_EQ(sampleAt(image, s, 0), first[s]) << "frame " << s;
        EXPECT_EQ(sampleAt(image, s, 1), first[s]) << "frame " << s;
    }
    // Bytes 48 to 51 hold frame 1, whose sample is 5462 = 0x1556. They are stored low byte first
    // in both channels, which pins the byte order independently of sampleAt.
    EXPECT_EQ(image[48], 0x56);
    EXPECT_EQ(image[49], 0x15);
    EXPECT_EQ(image[50], 0x56);
    EXPECT_EQ(image[51], 0x15);
}

TEST(ToneImage, EveryKeyPairStaysInRangeAndSoundsInBothChannels)
{
    // Covers all sixteen row and column pairs of the tone grid.
    for (int16_t row : {697, 770, 852, 941})
        for (int16_t column : {1209, 1336, 1477, 1633}) {
            const modWAV::Image image = modBox::DualToneImage(row, column, 0.1);
            ASSERT_EQ(image.size(), 3244u);
            int peak = 0;
            for (size_t s = 0; s < 800; ++s) {
                const int16_t left = sampleAt(image, s, 0);
                ASSERT_EQ(left, sampleAt(image, s, 1)) << row << "/" << column << " frame " << s;
                // Every sample must fit in -8192..8191, which is a quarter of the 16-bit range.
                // The peak above 6000 shows the two tones are not cancelling to near silence.
                ASSERT_GE(left, -8192);
                ASSERT_LE(left, 8191);
                peak = std::max(peak, std::abs(int(left)));
            }
            EXPECT_GT(peak, 6000) << row << "/" << column;
        }
}

TEST(ToneImage, FrameCountRoundsToNearestHalvesToEven)
{
    // 8192 frames a second makes a frame's time exact, so halves are halves.
    struct Case {
        double frames; // seconds x rate
        uint32_t expected;
    } cases[] = {{0, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {2.49, 2}, {2.51, 3}, {800, 800}, {-3, 0}, {NAN, 0}};
    // Nearest-even rounding shows in the cases: 1.5 and 2.5 both give 2, and 0.5 gives 0. Negative
    // and NaN lengths give no frames rather than failing.
    for (const Case& c : cases) {
        modWAV::Image image;
        // Mode 1 gives two channels, so each frame is 4 bytes, which is why the sizes below use 4
        // per frame.
        const auto format = modWAV::MakeWaveHeader(image, 8192, 16, 1, 0.5, 0.5);
        std::vector<modWAV::WaveTone> tones{{1000, 0, 0.25, 0.25}};
        modWAV::SynthesizeTones(image, format, tones, c.frames / 8192);
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(image.size(), 44 + 4 * c.expected);
        EXPECT_EQ(u32At(image, 40), 4 * c.expected);
        // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes
        // plus the data.
        EXPECT_EQ(u32At(image, 4), 4 * c.expected + 36);
        // SynthesizeTones writes each tone's PhaseStep back into the vector as 2π × frequency /
        // rate, here about 0.767 radians a frame.
        EXPECT_DOUBLE_EQ(tones[0].PhaseStep, 2 * M_PI * 1000 / 8192);
    }
}

TEST(ToneImage, ZeroSecondsIsAHeaderOnlyImage)
{
    const modWAV::Image image = modBox::DualToneImage(697, 1209, 0);
    ASSERT_EQ(image.size(), 44u);
    EXPECT_EQ(u32At(image, 4), 36u);
    EXPECT_EQ(u32At(image, 40), 0u);
}

TEST(ToneImage, ZeroFrequencyIsBuiltAsOneHertz)
{
    // A frequency of 0 is raised to 1 Hz. The comparison against 2 Hz shows that the frequency
    // still matters, so 0 is not simply ignored.
    EXPECT_EQ(modBox::DualToneImage(0, 1209, 0.1), modBox::DualToneImage(1, 1209, 0.1));
    EXPECT_EQ(modBox::DualToneImage(697, 0, 0.1), modBox::DualToneImage(697, 1, 0.1));
    EXPECT_NE(modBox::DualToneImage(0, 1209, 0.1), modBox::DualToneImage(2, 1209, 0.1));
}

TEST(ToneImage, HeaderFollowsBitsAndChannelMode)
{
    struct Case {
        int16_t bits, mode;
        uint16_t channels;
        uint32_t bytesPerSecond;
        uint16_t bytesPerFrame;
    } cases[] = {{16, 0, 1, 22050 * 2, 2},
                 {16, 1, 2, 22050 * 4, 4},
                 {8, 2, 2, 22050 * 2, 2},
                 {8, 3, 2, 22050 * 2, 2},
                 {8, 0, 1, 22050, 1}};
    for (const Case& c : cases) {
        // The image starts with junk bytes and must come back as exactly 44 bytes, so
        // MakeWaveHeader replaces earlier content rather than appending to it.
        modWAV::Image image{1, 2, 3};
        const auto format = modWAV::MakeWaveHeader(image, 22050, c.bits, c.mode, 1, 1);
        SCOPED_TRACE(testing::Message() << c.bits << " bits, mode " << c.mode);
        // Mode 0 is mono and modes 1 to 3 are stereo. Bytes per frame are channels × bits / 8, for
        // example 2 × 8 / 8 = 2 for 8-bit stereo.
        ASSERT_EQ(image.size(), 44u);
        EXPECT_EQ(format.WaveChannels, c.channels);
        EXPECT_EQ(image[22] | image[23] << 8, c.channels);
        EXPECT_EQ(u32At(image, 24), 22050u);
        EXPECT_EQ(u32At(image, 28), c.bytesPerSecond);
        EXPECT_EQ(image[32] | image[33] << 8, c.bytesPerFrame);
        EXPECT_EQ(image[34] | image[35] << 8, c.bits);
        // Both size fields stay 0 until samples are synthesized.
        EXPECT_EQ(u32At(image, 4), 0u);
        EXPECT_EQ(u32At(image, 40), 0u);
    }
    modWAV::Image image;
    // Sample sizes other than 8 and 16 bits, and modes above 3, are rejected by throwing.
    EXPECT_THROW(modWAV::MakeWaveHeader(image, 8000, 12, 1, 1, 1), VeriviError);
    EXPECT_THROW(modWAV::MakeWaveHeader(image, 8000, 16, 4, 1, 1), VeriviError);
}

TEST(ToneImage, TooLongForTheSizeFieldsIsRefused)
{
    modWAV::Image image;
    const auto format = modWAV::MakeWaveHeader(image, 8000, 16, 1, 0.5, 0.5);
    std::vector<modWAV::WaveTone> tones{{697, 0, 0.25, 0.25}};
    // 86400 s at 8000 frames of 4 bytes would be 2,764,800,000 data bytes, and that request must
    // be refused by throwing.
    EXPECT_THROW(modWAV::SynthesizeTones(image, format, tones, 86400.0), VeriviError);
}

TEST(ToneImage, ByteOfValue)
{
    struct Case {
        int32_t value;
        uint8_t bytes[4];
    } cases[] = {{8000, {64, 31, 0, 0}}, {-1, {255, 255, 255, 255}}, {0x12345678, {0x78, 0x56, 0x34, 0x12}}};
    // fGetByte returns byte n counted from the low end. For -1 every byte is 255, so negative
    // values are split as two's complement.
    for (const Case& c : cases)
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(modWAV::fGetByte(c.value, n), c.bytes[n]) << c.value << " byte " << n;
}

TEST(DualTone, PlaysTheImageAfterStoppingAnySound)
{
    CaptureSink sink;
    // A 0 Hz request plays the same samples as DualToneImage at 1 Hz, without the 44-byte header.
    // The sink must have seen at least one stop before the play.
    EXPECT_TRUE(modBox::PlayDualTone(0, 1209, 0.1));
    ASSERT_EQ(sink.played().size(), 1u);
    EXPECT_GE(sink.stops(), 1);
    const Sound::Pcm& pcm = sink.played()[0];
    EXPECT_EQ(pcm.sampleRate, 8000);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.bitsPerSample, 16);
    const modWAV::Image image = modBox::DualToneImage(1, 1209, 0.1);
    EXPECT_EQ(pcm.samples, modWAV::Image(image.begin() + 44, image.end()));

    // A zero-length tone still counts as played and sends an empty buffer.
    EXPECT_TRUE(modBox::PlayDualTone(697, 1209, 0));
    ASSERT_EQ(sink.played().size(), 2u);
    EXPECT_TRUE(sink.played()[1].samples.empty());
}

TEST(DualTone, FailedOutputIsReportedToTheCaller)
{
    CaptureSink sink;
    sink.failWith("No sound output device is available.");
    EXPECT_FALSE(modBox::PlayDualTone(697, 1209, 0.1));
    EXPECT_EQ(Sound::lastError(), "No sound output device is available.");
}

TEST(SoundCard, WithoutASoundServerThePlayFailsClearly)
{
    // The sound server's address names a socket where no server listens.
    TempFolder dir;
    // PULSE_SERVER points at a socket path in an empty folder. With no CaptureSink installed, this
    // exercises the real output path and its failure message.
    const EnvironmentSetting server("PULSE_SERVER", "unix:" + dir.file("no-server"));
    EXPECT_FALSE(Sound::playImage(modBox::DualToneImage(697, 1209, 0.1)));
    EXPECT_EQ(Sound::lastError(), "No sound output device is available.");
}

// WAV files built byte by byte.
struct Wav {
    std::string bytes;
    // Appends exactly four characters of t with no terminator.
    Wav& tag(const char* t)
    {
        bytes.append(t, 4);
        return *this;
    }
    Wav& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char(v >> 8 * i));
        return *this;
    }
    Wav& u16(uint16_t v)
    {
        bytes.push_back(char(v));
        bytes.push_back(char(v >> 8));
        return *this;
    }
    Wav& raw(const std::string& s)
    {
        bytes += s;
        return *this;
    }
    // The byte rate and block align are computed from the arguments. A size above 16 pads the
    // chunk with zero bytes, for example 18 adds 2.
    Wav& fmt(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16)
    {
        tag("fmt ").u32(size).u16(encoding).u16(channels).u32(rate).u32(rate * channels * bits / 8);
        u16(uint16_t(channels * bits / 8)).u16(bits);
        bytes.append(size > 16 ? size - 16 : 0, '\0');
        return *this;
    }
    // A nonzero claimed size overrides the real one, for files whose header promises more data
    // than they hold. Passing 0 means the real size.
    Wav& data(const std::string& samples, uint32_t claimed = 0)
    {
        return tag("data").u32(claimed ? claimed : uint32_t(samples.size())).raw(samples);
    }
    static Wav riff()
    {
        Wav w;
        // The RIFF size is left 0. The playable cases still succeed with it, so the reader does
        // not rely on that field.
        w.tag("RIFF").u32(0).tag("WAVE");
        return w;
    }
};

// Returns the full path of the written file, so a name can be reused to overwrite the file between
// cases.
std::string writeFile(const TempFolder& dir, const std::string& name, const std::string& bytes)
{
    dir.write(name, bytes);
    return dir.file(name);
}

TEST(WavFile, PlayableFilesPlayTheirSamples)
{
    TempFolder dir;
    CaptureSink sink;
    const std::string four(4, '\x11');
    struct Case {
        const char* name;
        std::string bytes;
        int rate, channels, bits;
        size_t sampleBytes;
    } cases[] = {
        {"plain", Wav::riff().fmt(1, 2, 8000, 16).data(four + four).bytes, 8000, 2, 16, 8},
        {"8-bit mono", Wav::riff().fmt(1, 1, 11025, 8).data("abc").raw("\0").bytes, 11025, 1, 8, 3},
        {"extra chunks, odd sizes padded",
         Wav::riff().tag("LIST").u32(3).raw(std::string("abc\0", 4)).fmt(1, 1, 22050, 16, 18).data(four).bytes, 22050,
         1, 16, 4},
        {"data before format", Wav::riff().data(four).fmt(1, 1, 8000, 16).bytes, 8000, 1, 16, 4},
        {"partial last frame left out", Wav::riff().fmt(1, 2, 8000, 16).data(four + "\1\2").raw("\0").bytes, 8000, 2,
         16, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sink.played().size();
        ASSERT_TRUE(Declarations::fPlayWaveFile(writeFile(dir, "ok.wav", c.bytes))) << Sound::lastError();
        ASSERT_EQ(sink.played().size(), before + 1);
        const Sound::Pcm& pcm = sink.played().back();
        EXPECT_EQ(pcm.sampleRate, c.rate);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.bitsPerSample, c.bits);
        EXPECT_EQ(pcm.samples.size(), c.sampleBytes);
    }
}

TEST(WavFile, AnythingElseIsRefusedWithAReason)
{
    TempFolder dir;
    CaptureSink sink;
    const std::string samples(400, '\x20');
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "It is not a WAV file."},
        {"text", "Hello, this is not sound at all", "It is not a WAV file."},
        {"RIFF of another kind", Wav().tag("RIFF").u32(4).tag("AVI ").bytes, "It is not a WAV file."},
        {"header only", Wav::riff().bytes, "no format description"},
        {"no data chunk", Wav::riff().fmt(1, 1, 8000, 16).bytes, "holds no sound data"},
        {"truncated sound data", Wav::riff().fmt(1, 1, 8000, 16).data(samples, 4000).bytes,
         "less sound data than its header says"},
        {"truncated format", Wav::riff().tag("fmt ").u32(16).u16(1).bytes, "runs past its end"},
        {"chunk size near 4 GB", Wav::riff().tag("junk").u32(0xFFFFFFFF).raw("x").bytes, "runs past its end"},
        {"float samples", Wav::riff().fmt(3, 1, 8000, 32).data(samples).bytes, "not PCM sound (encoding 3)"},
        {"extensible", Wav::riff().fmt(0xFFFE, 1, 8000, 16, 40).data(samples).bytes, "not PCM sound"},
        {"compressed", Wav::riff().fmt(2, 1, 8000, 4).data(samples).bytes, "not PCM sound (encoding 2)"},
        {"short format", Wav::riff().tag("fmt ").u32(14).u16(1).u16(1).u32(8000).u32(16000).u16(2).data(samples).bytes,
         "format description is damaged"},
        {"no channels", Wav::riff().fmt(1, 0, 8000, 16).data(samples).bytes, "has 0 channels"},
        {"six channels", Wav::riff().fmt(1, 6, 8000, 16).data(samples).bytes, "has 6 channels"},
        {"24-bit", Wav::riff().fmt(1, 1, 8000, 24).data(samples).bytes, "24-bit samples"},
        {"zero rate", Wav::riff().fmt(1, 1, 0, 16).data(samples).bytes, "sample rate of 0"},
        {"bad frame size",
         Wav::riff().tag("fmt ").u32(16).u16(1).u16(2).u32(8000).u32(32000).u16(3).u16(16).data(samples).bytes,
         "inconsistent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile(dir, "bad.wav", c.bytes);
        EXPECT_FALSE(Declarations::fPlayWaveFile(path));
        EXPECT_NE(Sound::lastError().find(c.reason), std::string::npos) << Sound::lastError();
        // Every refusal must start with the fixed sentence naming the path, followed by the
        // reason.
        EXPECT_EQ(Sound::lastError().rfind("The WAV file " + path + " cannot be played. ", 0), 0u)
            << Sound::lastError();
    }
    // No case, however far it got, reaches the sink.
    EXPECT_TRUE(sink.played().empty());
}

TEST(WavFile, MissingUnreadableOrBusyIsRefused)
{
    TempFolder dir;
    CaptureSink sink;
    const std::string good = writeFile(dir, "ok.wav", Wav::riff().fmt(1, 1, 8000, 16).data("abcd").bytes);
    // While the sink reports a sound still playing, a valid file is refused with no output.
    sink.setPlaying(true);
    EXPECT_FALSE(Declarations::fPlayWaveFile(good));
    EXPECT_EQ(Sound::lastError(), "The WAV file " + good + " cannot be played. Another sound is still playing.");
    sink.setPlaying(false);
    EXPECT_FALSE(Declarations::fPlayWaveFile(dir.path() + "/nowhere.wav"));
    EXPECT_NE(Sound::lastError().find("does not exist"), std::string::npos) << Sound::lastError();
    // A directory path fails with "not a file", which is kept apart from a missing path.
    EXPECT_FALSE(Declarations::fPlayWaveFile(dir.path()));
    EXPECT_NE(Sound::lastError().find("not a file"), std::string::npos) << Sound::lastError();
    EXPECT_TRUE(sink.played().empty());
}

TEST(WavFile, FailedOutputNamesTheFileAndTheReason)
{
    TempFolder dir;
    CaptureSink sink;
    sink.failWith("No sound output device is available.");
    const std::string path = writeFile(dir, "ok.wav", Wav::riff().fmt(1, 1, 8000, 16).data("abcd").bytes);
    EXPECT_FALSE(Declarations::fPlayWaveFile(path));
    EXPECT_EQ(Sound::lastError(), "The WAV file " + path + " cannot be played. No sound output device is available.");
}

} // namespace
