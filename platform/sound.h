#pragma once
// Sound output. A play is synchronous: it returns when the sound has ended,
// and no user input reaches the windows meanwhile. A play that cannot happen
// (no sound device, a file that is not a playable WAV file) returns false
// with a reason the caller can show; nothing here shows a box.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sound {

// Uncompressed sound: whole frames of little-endian samples, channels
// interleaved; 8-bit samples unsigned, 16- and 32-bit signed.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<uint8_t> samples;

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    size_t frames() const { return bytesPerFrame() ? samples.size() / bytesPerFrame() : 0; }
    bool operator==(const Pcm&) const = default;
};

// Reads a RIFF/WAVE image of PCM sound, 1 or 2 channels, 8, 16 or 32 bits.
// Anything else (not RIFF/WAVE, another encoding, a chunk running past the
// end, no format or data chunk) gives nullopt and a reason in error.
std::optional<Pcm> parseWav(const uint8_t* data, size_t size, std::string& error);
inline std::optional<Pcm> parseWav(const std::vector<uint8_t>& image, std::string& error)
{
    return parseWav(image.data(), image.size(), error);
}

// Where sound goes: the sound card, or a capture in tests.
class Output {
public:
    virtual ~Output() = default;
    // Plays pcm and returns when it has ended. False, with a reason in
    // error, when it was not played.
    virtual bool play(const Pcm& pcm, std::string& error) = 0;
    // Ends the sound being played, if any; play then returns.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// The output in use: the sound card's unless a test installed its own.
Output& current();
// Installs o (not owned) and returns the previous one; nullptr restores the
// sound card.
Output* install(Output* o);

// Plays an in-memory WAV image; a sound still playing is cut off first.
bool playImage(const std::vector<uint8_t>& wavImage);
// Plays a WAV file by its path. Refused while another sound is playing.
bool playFile(const std::string& path);
// Stops any sound being played.
void stop();
// Why the last play that returned false did not play.
const std::string& lastError();

// Files larger than this are refused rather than read into memory.
constexpr int64_t MaxFileBytes = 256LL * 1024 * 1024;

} // namespace Sound
