#pragma once
// The memory-image decoders: the controller's main memory image (one line
// per memory byte) and the tagged images of the autopatch and RTC boards,
// read into the configuration store.
#include "link/progress.h"
#include "store/indexed.h"

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

namespace LoadEram {

// Result codes of the decoders.
constexpr int Decoded = 0;
constexpr int Failed = 8;

// Lines of the main image without and with external EEPROM.
constexpr int LinesWithoutEEPROM = 4054;
constexpr int LinesWithEEPROM = 4488;

// LoadEram.LoadEram: decodes the main image at path into the store.
// HasEEPROM is set from EEPROMProbeReply first and decides the image length.
// Each decode shows its caption and stage on progress while it runs.
int LoadEram(const std::string& path, Link::Progress& progress = Link::NoProgress());
// The two board images (tagged lines).
int LoadAPEram(const std::string& path, Link::Progress& progress = Link::NoProgress());
int LoadRTCEram(const std::string& path, Link::Progress& progress = Link::NoProgress());

// The first three characters of the controller's reply to the last probe,
// trimmed; "YES" means external EEPROM is fitted.
extern std::string EEPROMProbeReply;

// Decoder state kept after a decode.
extern std::string EramOutputPath;
extern std::string EramDecodeResult;
extern Indexed<std::string, 3> PendingID1Length;
extern Indexed<std::string, 3> PendingID2Length;
extern Indexed<std::string, 3> PendingID3Length;

// Code translations the decoder uses; by default the vocabulary tables.
struct Translators {
    std::function<std::string(const std::string&)> dtmfDigit; // "1".."16" -> key
    std::function<std::string(const std::string&)> cwChar; // CW code -> character
    std::function<std::string(const std::string&)> vocabWord; // speech code -> word
};
const Translators& translators();
// Replaces the translators (tests); returns the previous set.
Translators setTranslators(Translators t);

// Line reading shared by every decoder: CR, LF and CR LF all end a line.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}
    // False at the end of the input.
    bool next(std::string& line);

private:
    std::istream& in_;
};

// The text after the first comma of a line, or the whole line.
std::string LineValue(const std::string& line);

// Field helpers, exposed for tests.
int64_t fBytesToLong(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);
float fBytesToSingle(const std::array<uint8_t, 4>& bytes);
std::string fByteToBits(uint8_t value);
float fExponentValue(const std::string& bits);
float fMantissaValue(const std::string& exponentBits, const std::string& fractionBits);
void UnpackDTMFCode(const std::string& codes);
std::string fFixFrequencyText(const std::string& text);

} // namespace LoadEram
