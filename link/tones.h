#pragma once
// Tones synthesized into an in-memory WAV image (RIFF/WAVE, 16-bit PCM), so
// DTMF keys and courtesy-tone previews need no sound files.
#include <cstdint>
#include <string>
#include <vector>

namespace modWAV {

using Image = std::vector<uint8_t>;

// One tone of a synthesis: its frequency and its weight in each channel.
// PhaseStep (radians per frame) is filled in by SynthesizeTones.
struct WaveTone {
    double Frequency = 0;
    double PhaseStep = 0;
    double VolumeLeft = 0;
    double VolumeRight = 0;
};

// The format a header was made for; SynthesizeTones needs it again.
struct WaveFormat {
    double WavePI = 0;
    int32_t WaveSampleRate = 0;
    int16_t WaveBitsPerSample = 0;
    int16_t WaveBytesPerSample = 0;
    // 0 mono; 1 stereo, both channels; 2 left only; 3 right only
    int16_t WaveChannelMode = 0;
    int16_t WaveChannels = 0;
    double WaveVolumeLeft = 0;
    double WaveVolumeRight = 0;
};

// Byte n (0 = least significant) of a 32-bit value.
uint8_t fGetByte(int32_t value, int n);

// Makes image a 44-byte header with both sizes 0. bits: 8 or 16; channel
// mode 0 to 3. Anything else raises InvalidProcedureCall.
WaveFormat MakeWaveHeader(Image& image, int32_t sampleRate, int16_t bits, int16_t channelMode, double volumeLeft,
                          double volumeRight);

// Appends seconds x sample rate frames (to the nearest frame, halves to
// even) of the summed tones and fills both sizes. Only 16-bit stereo
// images are synthesized; negative or non-finite seconds give no frames, and
// an image past the 32-bit size fields raises Overflow.
void SynthesizeTones(Image& image, const WaveFormat& format, std::vector<WaveTone>& tones, double seconds);

// Plays an image synchronously; false when it was not played
// (Sound::lastError() says why).
bool fPlayWave(const Image& image);
// Stops any sound the program is playing.
void StopSound();

} // namespace modWAV

namespace modBox {

// The image PlayDualTone plays: f1 and f2 summed, at equal weight, 8000
// frames a second, 16-bit stereo. A frequency of 0 is taken as 1 Hz.
modWAV::Image DualToneImage(int16_t f1, int16_t f2, double seconds);

// Stops any sound, then plays DualToneImage and returns when it has ended.
// False when the sound output did not play it (the reason is in
// Sound::lastError()); the DTMF path uses that to stop a silent upload.
bool PlayDualTone(int16_t f1, int16_t f2, double seconds);

} // namespace modBox

namespace Declarations {

// Plays a WAV file synchronously; false when it was not played: no sound
// device, another sound still playing, or a file that is missing or not a
// plain PCM WAV file (Sound::lastError() says which).
bool fPlaySoundFile(const std::string& path);
bool fPlayWaveFile(const std::string& path);

} // namespace Declarations
