#pragma once
// The field reader of the main-image decoder: every field of the image is
// read through one of these encodings, strictly in offset order.
#include "link/load_eram.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>

namespace LoadEram {

class ImageReader {
public:
    explicit ImageReader(std::istream& in) : lines_(in) {}

    // The step text the error report names; each area sets its own.
    void step(const std::string& text) { step_ = text; }
    const std::string& stepText() const { return step_; }
    // Offset of the next line to read.
    int offset() const { return offset_; }

    // The next line value; reading past the end is error 62.
    std::string value();
    void skip(int lines);

    std::string byte() { return value(); }
    std::string byteTrimmed();
    std::string number();
    std::string word();
    std::string byteSum();
    std::string blankWord();
    std::string signedWord();
    int64_t longValue();
    float single();
    std::string charText(int lines);
    std::string codeField();
    std::string spacedText();
    std::string messageWords();
    std::string functionList(int lines);
    std::string memoryText();
    std::string remotePrefix();
    std::string cwList(const std::string& length);
    std::string speechList(const std::string& length);

    // Two line values as the low and high byte of a word, each read as a number.
    int64_t wordValue();

private:
    std::string list(int lines, const std::string& length, bool speech);
    // Look-ups remembered for this decode: an image repeats few codes.
    const std::string& translated(std::map<std::string, std::string>& seen,
                                  const std::function<std::string(const std::string&)>& lookup,
                                  const std::string& code);
    std::map<std::string, std::string> words_, cw_;
    LineReader lines_;
    std::string step_;
    int offset_ = 0;
};

// Conversions shared by the decoders.
// The leading number of a text, rounded half to even (0 when none).
int64_t NumberOf(const std::string& text);
// Strict conversion to a character code: a number 0-255, nothing else.
uint8_t StrictByte(const std::string& text);
// Strict whole number within the 16-bit range.
int64_t StrictInteger(const std::string& text);
// Blanks off both ends.
std::string Trim(const std::string& text);
// A scaled single rounded half to even; infinite or out of range fails.
int64_t RoundSingle(float value);

// Refuses a path that cannot be read as an image file (a folder).
void OpenImage(const std::string& path);

// The vocabulary tables' translations.
Translators DefaultTranslators();

// The map areas, in image order.
void DecodeSettings(ImageReader& r); // offsets 0 to 615
void DecodeSchedulerAndTones(ImageReader& r); // 616 to 1175
void DecodeMemoriesAndMessages(ImageReader& r); // 1176 to 1975
void DecodeMacros(ImageReader& r); // 1976 to 3424
void DecodeCodesAndMemories(ImageReader& r); // 3425 to 3930
void DecodeTail(ImageReader& r, bool withEEPROM); // 3931 to the end

} // namespace LoadEram
