/*
 * Decodes a controller main-memory image, one value per line, into the configuration store.
 * LoadEram opens the file and sets HasEEPROM from the probe reply. It then passes one ImageReader
 * through the six area decoders in image order. Each reader call consumes lines from the shared
 * LineReader and advances its offset, so the order of calls alone decides which offset each field
 * comes from. The field encodings turn line values into store text: words from low and high byte
 * pairs, 32-bit values from four bytes, character runs ended by zero, and code lists looked up
 * through the replaceable translators.
 */
#include "link/load_eram.h"

#include "link/load_eram_fields.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/text.h"
#include "store/store.h"
#include "store/system_error.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

namespace LoadEram {

std::string EEPROMProbeReply;
std::string EramOutputPath;
// Written by UnpackDTMFCode; codeField returns this value, so after a decode it holds the last
// code field decoded.
std::string EramDecodeResult;
// Filled by DecodeCodesAndMemories and then read back as the entry counts for the pending voice ID
// speech lists.
Indexed<std::string, 3> PendingID1Length;
Indexed<std::string, 3> PendingID2Length;
Indexed<std::string, 3> PendingID3Length;

namespace {
Translators& currentTranslators()
{
    // A function-local static is built on first use, so translators() and setTranslators share one
    // set that starts as DefaultTranslators().
    static Translators t = DefaultTranslators();
    return t;
}
} // namespace

const Translators& translators() { return currentTranslators(); }

Translators setTranslators(Translators t)
{
    // The old set is copied out before the move so a caller can put it back later.
    Translators old = currentTranslators();
    currentTranslators() = std::move(t);
    return old;
}

// Reads raw characters from the stream buffer. It returns false only when no character at all is
// left. A last line without a terminator still returns true. For example, "a\r\nb" yields "a",
// then "b", then false, and "\n" alone yields one empty line.
bool LineReader::next(std::string& line)
{
    line.clear();
    std::streambuf* buf = in_.rdbuf();
    // A stream without a buffer is treated as the end of input.
    if (!buf)
        return false;
    using traits = std::char_traits<char>;
    int c = buf->sbumpc();
    if (c == traits::eof())
        return false;
    while (c != traits::eof()) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            // A CR followed by LF is consumed as one line end, so CR LF does not produce an extra
            // empty line.
            if (buf->sgetc() == '\n')
                buf->sbumpc();
            return true;
        }
        line.push_back(static_cast<char>(c));
        c = buf->sbumpc();
    }
    return true;
}

void OpenImage(const std::string& path)
{
    // A folder opens as a stream but fails on the first read.
    std::error_code ec;
    // The error_code overload keeps a missing path from throwing here, so a missing file falls
    // through to the open check in LoadEram.
    if (std::filesystem::is_directory(path, ec))
        Errors::raise(Errors::PathFileAccessError, path);
}

std::string LineValue(const std::string& line)
{
    // The value is not trimmed. For example, "12,255" gives "255", "255" gives "255", and "a,b,c"
    // gives "b,c".
    auto comma = line.find(',');
    return comma == std::string::npos ? line : line.substr(comma + 1);
}

// ---- conversions -------------------------------------------------------

int64_t NumberOf(const std::string& text) { return Numbers::ValRounded(text); }

namespace {
// A whole text that reads as a number (blanks around it allowed), or nothing.
std::optional<double> WholeNumber(const std::string& text)
{
    // Accepts an optional sign, digits and at most one point. Exponents, a second point and inner
    // blanks are refused. "+.5" passes, while "." and "1e3" give nothing.
    std::string t = Trim(text);
    if (t.empty())
        return std::nullopt;
    size_t i = 0;
    if (t[i] == '-' || t[i] == '+')
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    return Numbers::Val(t);
}
} // namespace

// A text that is not a whole number is a TypeMismatch. A number outside 0 to 255 after rounding is
// InvalidProcedureCall. For example, "12.5" gives 12 and "255.5" rounds to 256 and fails.
uint8_t StrictByte(const std::string& text)
{
    auto v = WholeNumber(text);
    if (!v)
        Errors::raise(Errors::TypeMismatch, "'" + text + "' is not a byte");
    int64_t n = Numbers::RoundHalfEven(*v);
    if (n < 0 || n > 255)
        Errors::raise(Errors::InvalidProcedureCall, "'" + text + "' is not a byte");
    return static_cast<uint8_t>(n);
}

int64_t StrictInteger(const std::string& text)
{
    auto v = WholeNumber(text);
    if (!v)
        Errors::raise(Errors::TypeMismatch, "'" + text + "' is not a number");
    int64_t n = Numbers::RoundHalfEven(*v);
    // The rounded value must fit in -32768 to 32767, otherwise Overflow is raised.
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        Errors::raise(Errors::Overflow, "'" + text + "' is out of range");
    return n;
}

std::string Trim(const std::string& text) { return std::string(Text::TrimBlanks(text)); }

int64_t RoundSingle(float value)
{
    // Wider than 16 bits: large counters and set points are valid data.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18f)
        Errors::raise(Errors::Overflow, "value out of range");
    return Numbers::RoundHalfEven(value);
}

// ---- numeric encodings -------------------------------------------------

int64_t fBytesToLong(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4)
{
    // Little-endian, with b1 the lowest byte: (1, 2, 0, 0) gives 1 + 512 = 513. The result is
    // never negative; four 255 bytes give 4294967295.
    return int64_t(b1) + 256 * int64_t(b2) + 65536 * int64_t(b3) + 16777216 * int64_t(b4);
}

std::string fByteToBits(uint8_t value)
{
    // Most significant bit first: 5 gives "00000101".
    std::string bits(8, '0');
    for (int i = 0; i < 8; ++i)
        if (value & (0x80 >> i))
            bits[size_t(i)] = '1';
    return bits;
}

float fExponentValue(const std::string& bits)
{
    int e = 0;
    // Each character's weight comes from its position counted from the left, so the result is
    // 2^(e-127). "10000000" is 128, which gives 2.
    for (size_t i = 0; i < 8 && i < bits.size(); ++i)
        e += (bits[i] - '0') << (7 - i);
    return std::ldexp(1.0f, e - 127);
}

float fMantissaValue(const std::string& exponentBits, const std::string& fractionBits)
{
    float weight = 1.0f;
    float sum = 0.0f;
    // The fraction bits carry weights 1/2, 1/4 and so on. The implicit leading 1 is added unless
    // the exponent bits are all zero, so fraction "1000..." with a nonzero exponent gives 1.5.
    for (size_t i = 0; i < 23 && i < fractionBits.size(); ++i) {
        weight /= 2.0f;
        sum += float(fractionBits[i] - '0') * weight;
    }
    if (exponentBits != "00000000")
        sum += 1.0f;
    return sum;
}

float fBytesToSingle(const std::array<uint8_t, 4>& b)
{
    // b[3] is the high byte, so the bytes are laid out as a little-endian single: sign bit, 8
    // exponent bits, 23 fraction bits. For example, {0, 0, 0xC0, 0x3F} has exponent 127, giving
    // 2^0 times 1.5, which is 1.5.
    std::string bits = fByteToBits(b[3]) + fByteToBits(b[2]) + fByteToBits(b[1]) + fByteToBits(b[0]);
    std::string exponent = bits.substr(1, 8);
    float value = fExponentValue(exponent) * fMantissaValue(exponent, bits.substr(9));
    return bits[0] == '1' ? -value : value;
}

void UnpackDTMFCode(const std::string& codes)
{
    std::string digits;
    EramDecodeResult.clear();
    for (size_t i = 0; i < 4; ++i) {
        int code = i < codes.size() ? static_cast<unsigned char>(codes[i]) : 0;
        // Each of up to four bytes gives its low nibble, then its high nibble. Zero nibbles are
        // dropped, and each other nibble goes to dtmfDigit as decimal text. For example, byte 0x21
        // looks up "1" then "2". Missing bytes count as zero, so an empty input leaves the result
        // empty.
        for (int nibble : {code & 0x0F, code >> 4}) {
            if (nibble != 0)
                digits += translators().dtmfDigit(std::to_string(nibble));
        }
        EramDecodeResult = digits;
    }
}

std::string fFixFrequencyText(const std::string& text)
{
    std::string fixed = text;
    // Every non-digit becomes '1' and the length is kept: "14.5A" gives "14151".
    for (char& c : fixed)
        if (c < '0' || c > '9')
            c = '1';
    return fixed;
}

// ---- the image reader --------------------------------------------------

std::string ImageReader::value()
{
    std::string line;
    // offset_ counts the lines already read, so the error names the offset of the missing line.
    if (!lines_.next(line))
        Errors::raise(Errors::InputPastEndOfFile, "image ends at line " + std::to_string(offset_));
    ++offset_;
    return LineValue(line);
}

void ImageReader::skip(int lines)
{
    // Skipped lines still count toward the offset, and running past the end raises the same error
    // as value().
    for (int i = 0; i < lines; ++i)
        value();
}

std::string ImageReader::byteTrimmed() { return Trim(value()); }

// The value goes through NumberOf and is turned back into decimal text.
std::string ImageReader::number() { return std::to_string(NumberOf(value())); }

int64_t ImageReader::wordValue()
{
    // The two values go through Val with no strict check, so "16" and "1" give 16 + 256 = 272.
    double low = Numbers::Val(value());
    double high = Numbers::Val(value());
    return Numbers::RoundHalfEven(low + 256.0 * high);
}

std::string ImageReader::word() { return std::to_string(wordValue()); }

std::string ImageReader::byteSum()
{
    double low = Numbers::Val(value());
    double high = Numbers::Val(value());
    // The two values are added without weighting: "3" and "4" give "7".
    return std::to_string(Numbers::RoundHalfEven(low + high));
}

std::string ImageReader::blankWord()
{
    int64_t v = wordValue();
    // A non-negative number keeps a blank where its sign would be.
    return v < 0 ? std::to_string(v) : " " + std::to_string(v);
}

std::string ImageReader::signedWord()
{
    // Unlike wordValue, each byte must be 0 to 255 or Overflow is raised.
    auto byteOf = [](const std::string& text) {
        int64_t n = NumberOf(text);
        if (n < 0 || n > 255)
            Errors::raise(Errors::Overflow, "'" + text + "' is not a byte");
        return n;
    };
    int64_t low = byteOf(value());
    int64_t high = byteOf(value());
    // The pair is read as 16-bit two's complement. A negative value is shown with an "A" prefix
    // and its magnitude: low 254 and high 255 give 65534, which is -2, which gives "A2".
    auto v = static_cast<int16_t>(static_cast<uint16_t>(low + 256 * high));
    return v < 0 ? "A" + std::to_string(-int(v)) : std::to_string(v);
}

int64_t ImageReader::longValue()
{
    uint8_t b[4];
    // Each of the four lines must be a strict byte before the bytes are combined little-endian.
    for (auto& x : b)
        x = StrictByte(value());
    return fBytesToLong(b[0], b[1], b[2], b[3]);
}

float ImageReader::single()
{
    std::array<uint8_t, 4> b{};
    for (auto& x : b)
        x = StrictByte(value());
    return fBytesToSingle(b);
}

std::string ImageReader::charText(int lines)
{
    std::string text;
    bool ended = false;
    // Exactly `lines` lines are read. Characters stop at the first zero, and the last line never
    // adds a character. For example, charText(5) over 49, 50, 51, 52, 53 gives "1234". Lines after
    // a zero are not checked.
    for (int i = 1; i <= lines; ++i) {
        std::string v = value();
        if (ended)
            continue;
        uint8_t c = v == "0" ? 0 : StrictByte(v);
        if (c == 0)
            ended = true; // the rest of the field is read and dropped
        else if (i < lines)
            text.push_back(static_cast<char>(c));
    }
    return text;
}

std::string ImageReader::codeField()
{
    std::string codes;
    bool ended = false;
    // Five lines are read. Up to four bytes before a zero are kept, the fifth line never
    // contributes, and the bytes are then unpacked as DTMF nibbles.
    for (int i = 1; i <= 5; ++i) {
        std::string v = value();
        if (ended)
            continue;
        uint8_t c = StrictByte(v);
        if (c == 0)
            ended = true;
        else if (i <= 4)
            codes.push_back(static_cast<char>(c));
    }
    UnpackDTMFCode(codes);
    return EramDecodeResult;
}

std::string ImageReader::spacedText()
{
    std::string text;
    bool ended = false;
    for (int i = 0; i < 11; ++i) {
        // Every one of the 11 lines is checked with StrictByte, even after the end. Either 0 or
        // 255 ends the text, so 49, 50, 0 gives "1 2".
        uint8_t c = StrictByte(value());
        if (c == 0 || c == 255)
            ended = true;
        if (!ended) {
            text.push_back(static_cast<char>(c));
            text.push_back(' ');
        }
    }
    text = Trim(text);
    return text.empty() ? "NONE STORED" : text;
}

std::string ImageReader::messageWords()
{
    std::string text;
    bool ended = false;
    for (int k = 1; k <= 10; ++k) {
        std::string v = value();
        // Only the exact text "0" ends the message. The tenth line is read but never used, and
        // "255" is spoken as "ZERO".
        if (v == "0") {
            ended = true;
            continue;
        }
        if (ended || k == 10)
            continue;
        text += (v == "255" ? std::string("ZERO") : translated(words_, translators().vocabWord, v)) + " ";
    }
    text = Trim(text);
    return text.empty() ? "NONE STORED" : text;
}

std::string ImageReader::functionList(int n)
{
    std::vector<int64_t> bytes(size_t(n) + 1, 0);
    // All n lines are checked with StrictInteger before any are joined, and slot 0 of the vector
    // is unused.
    for (int i = 1; i <= n; ++i)
        bytes[size_t(i)] = StrictInteger(value());
    std::string text;
    int pos = 1;
    while (pos <= n) {
        // A zero entry ends the list. Each 255 pulls in the next entry, up to three more, so
        // entries 255, 20, 7, 0 give "275 7".
        if (bytes[size_t(pos)] == 0)
            break;
        int64_t f = bytes[size_t(pos)];
        int64_t last = f;
        ++pos;
        // A chain that reaches the end of its slot ends the function there.
        for (int added = 0; added < 3 && last == 255 && pos <= n; ++added) {
            last = bytes[size_t(pos)];
            f += last;
            ++pos;
        }
        text += std::to_string(f) + " ";
    }
    if (text.empty())
        return "NONE STORED";
    text.pop_back();
    return text;
}

std::string ImageReader::memoryText()
{
    std::string text;
    bool ended = false;
    // Eight lines are read, and the eighth is never used. A zero ends the text, while 255 bytes
    // are dropped without ending it.
    for (int i = 1; i <= 8; ++i) {
        std::string v = value();
        if (ended || i == 8)
            continue;
        uint8_t c = StrictByte(v);
        if (c == 0)
            ended = true;
        else if (c != 255)
            text.push_back(static_cast<char>(c));
    }
    // An erased or empty memory stays empty.
    return text.empty() ? "NONE" : text;
}

std::string ImageReader::remotePrefix()
{
    std::string text;
    bool ended = false;
    // Six lines are read, and the sixth is never used. A zero ends the prefix, and bytes 252 and
    // 253 are dropped. An empty prefix stays empty, with no "NONE".
    for (int i = 1; i <= 6; ++i) {
        std::string v = value();
        if (ended || i == 6)
            continue;
        uint8_t c = StrictByte(v);
        if (c == 0)
            ended = true;
        else if (c != 252 && c != 253)
            text.push_back(static_cast<char>(c));
    }
    return text;
}

const std::string& ImageReader::translated(std::map<std::string, std::string>& seen,
                                           const std::function<std::string(const std::string&)>& lookup,
                                           const std::string& code)
{
    // Each distinct code calls lookup once per reader. The returned reference points into the
    // std::map, and inserting more keys does not move it.
    auto it = seen.find(code);
    if (it == seen.end())
        it = seen.emplace(code, lookup(code)).first;
    return it->second;
}

std::string ImageReader::list(int n, const std::string& length, bool speech)
{
    std::string entries;
    // All n lines are read and translated, so the offset moves by n whatever the length is.
    for (int i = 0; i < n; ++i) {
        std::string v = value();
        entries +=
            (speech ? translated(words_, translators().vocabWord, v) : translated(cw_, translators().cwChar, v)) + " ";
    }
    // Only the first `length` blank-separated entries are kept. With length "2", entries "A B C "
    // give "A B". A length of zero or less gives an empty result.
    int64_t count = NumberOf(length);
    std::string result;
    size_t pos = 0;
    for (int64_t k = 0; k < count; ++k) {
        size_t blank = entries.find(' ', pos);
        if (blank == std::string::npos)
            break;
        result += entries.substr(pos, blank - pos) + " ";
        pos = blank + 1;
    }
    return Trim(result);
}

std::string ImageReader::cwList(const std::string& length) { return list(15, length, false); }
// Fifteen lines for a CW list and twenty-two for a speech list; the pending voice ID areas are
// laid out in 22-line blocks.
std::string ImageReader::speechList(const std::string& length) { return list(22, length, true); }

// ---- the decode --------------------------------------------------------

int LoadEram(const std::string& path, Link::Progress& progress)
{
    // Stays Failed unless every area decodes.
    int result = Failed;
    std::string stepText = "Setup";
    try {
        progress.begin("Decoding ERAM", "Decoding Controller Data", 0);
        stepText = "Open File";
        OpenImage(path);
        std::ifstream image(path, std::ios::binary);
        if (!image)
            Errors::raise(Errors::FileNotFound, path);
        // The output file is created or emptied next to the program on each decode.
        EramOutputPath = ProgramFolder::path() + "/download.era";
        {
            // Nothing is written to it; failing to create it does not matter.
            std::ofstream era(EramOutputPath, std::ios::binary | std::ios::trunc);
        }
        auto& s = Declarations::store;
        s.HasEEPROM = EEPROMProbeReply == "YES";

        ImageReader r(image);
        // The inner catch copies the reader's step text before rethrowing, so the report names the
        // area where decoding failed rather than "Open File".
        try {
            DecodeSettings(r);
            DecodeSchedulerAndTones(r);
            DecodeMemoriesAndMessages(r);
            DecodeMacros(r);
            DecodeCodesAndMemories(r);
            DecodeTail(r, s.HasEEPROM);
        } catch (...) {
            stepText = r.stepText();
            throw;
        }
        result = Decoded;
    } catch (...) {
        Declarations::ShowSystemError("LoadEram", "LoadEram", stepText, "Error in decoding download file");
    }
    // Reached on both success and failure because the error is caught above.
    progress.end();
    return result;
}

} // namespace LoadEram
