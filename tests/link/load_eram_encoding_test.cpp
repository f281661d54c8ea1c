// The field encodings of the main memory image, each driven through the
// image reader on a few hand-made line values.
#include "link/load_eram.h"
#include "link/load_eram_fields.h"
#include "platform/errors.h"
#include "small_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace LoadEram;

namespace {

// SetUp installs the SmallTables translators and TearDown restores the previous set. This keeps
// the words and codes these tests expect limited to that table, and later tests get the original
// translators back.
class Encodings : public ::testing::Test {
protected:
    void SetUp() override { saved_ = setTranslators(SmallTables()); }
    void TearDown() override { setTranslators(saved_); }

    // A reader over the given line values, one per line.
    ImageReader& reader(const std::vector<std::string>& values)
    {
        std::string text;
        for (const auto& v : values)
            text += "x," + v + "\r\n";
        stream_ = std::make_unique<std::istringstream>(text);
        reader_ = std::make_unique<ImageReader>(*stream_);
        return *reader_;
    }

private:
    Translators saved_;
    std::unique_ptr<std::istringstream> stream_;
    std::unique_ptr<ImageReader> reader_;
};

// The bytes are turned into decimal text, which is the form each line value takes in the image.
std::vector<std::string> Bytes(std::initializer_list<int> b)
{
    std::vector<std::string> v;
    for (int x : b)
        v.push_back(std::to_string(x));
    return v;
}

// This returns the number of a thrown VeriviError, or 0 when nothing is thrown. Any other
// exception passes through to the test.
int ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VeriviError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// CRLF counts as a single line end, while a lone LF or CR each end a line, and a final line with
// no terminator is still returned. So "\r\n\n\r" yields three empty lines, not four.
TEST(LineReading, CrLfLfAndCrAllEndALine)
{
    for (std::string text : {"a,1\r\nb,2\r\n,3\r\n", "a,1\nb,2\n,3\n", "a,1\rb,2\r,3\r", "a,1\r\nb,2\n,3"}) {
        std::istringstream in(text);
        LineReader r(in);
        std::vector<std::string> lines;
        std::string line;
        while (r.next(line))
            lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{"a,1", "b,2", ",3"})) << text;
    }
    std::istringstream empty("\r\n\n\r");
    LineReader r(empty);
    std::string line = "x";
    int count = 0;
    while (r.next(line)) {
        EXPECT_EQ(line, "");
        ++count;
    }
    EXPECT_EQ(count, 3);
}

// Only the first comma splits the line. Spaces and later commas stay in the value, and a line with
// no comma is returned whole.
TEST(LineReading, ValueIsTextAfterFirstCommaUntrimmed)
{
    EXPECT_EQ(LineValue("0001,34"), "34");
    EXPECT_EQ(LineValue("anything,34"), "34");
    EXPECT_EQ(LineValue("34"), "34");
    EXPECT_EQ(LineValue("a, 34"), " 34");
    EXPECT_EQ(LineValue("a,1,2"), "1,2");
    EXPECT_EQ(LineValue("a,"), "");
}

// Multi-byte values take the low byte first. A word of 232 and 3 is 232 + 3 × 256 = 1000. A signed
// word of 251 and 255 is 65531, which is −5 and is written as "A5" with A in place of the minus
// sign. A byte sum of 7 and 1 is simply 8. Long values keep the full unsigned 32-bit range, and
// number() rounds half to even, so 2.5 gives 2.
TEST_F(Encodings, NumericEncodings)
{
    struct Case {
        const char* name;
        std::vector<std::string> values;
        std::function<std::string(ImageReader&)> read;
        std::string expected;
    };
    // clang-format off
    std::vector<Case> cases = {
        {"byte kept unchanged", {" 7"}, [](ImageReader& r) { return r.byte(); }, " 7"},
        {"byte 255", {"255"}, [](ImageReader& r) { return r.byte(); }, "255"},
        {"byte trimmed", {" 1 "}, [](ImageReader& r) { return r.byteTrimmed(); }, "1"},
        {"number drops leading zeros", {"007"}, [](ImageReader& r) { return r.number(); }, "7"},
        {"number of empty", {""}, [](ImageReader& r) { return r.number(); }, "0"},
        {"number of text", {"abc"}, [](ImageReader& r) { return r.number(); }, "0"},
        {"number rounds half to even", {"2.5"}, [](ImageReader& r) { return r.number(); }, "2"},
        {"word low first", {"232", "3"}, [](ImageReader& r) { return r.word(); }, "1000"},
        {"word erased", {"255", "255"}, [](ImageReader& r) { return r.word(); }, "65535"},
        {"byte sum adds high unscaled", {"7", "1"}, [](ImageReader& r) { return r.byteSum(); }, "8"},
        {"byte sum", {"7", "0"}, [](ImageReader& r) { return r.byteSum(); }, "7"},
        {"blank word", {"44", "1"}, [](ImageReader& r) { return r.blankWord(); }, " 300"},
        {"blank word zero", {"0", "0"}, [](ImageReader& r) { return r.blankWord(); }, " 0"},
        {"signed word negative", {"251", "255"}, [](ImageReader& r) { return r.signedWord(); }, "A5"},
        {"signed word positive", {"5", "0"}, [](ImageReader& r) { return r.signedWord(); }, "5"},
        {"signed word most negative", {"0", "128"}, [](ImageReader& r) { return r.signedWord(); }, "A32768"},
        {"long max", {"255", "255", "255", "127"}, [](ImageReader& r) { return std::to_string(r.longValue()); },
         "2147483647"},
        {"long above 31 bits is held", {"0", "0", "0", "128"},
         [](ImageReader& r) { return std::to_string(r.longValue()); }, "2147483648"},
        {"long all ones", {"255", "255", "255", "255"}, [](ImageReader& r) { return std::to_string(r.longValue()); },
         "4294967295"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case also checks the reader's offset, which proves the read used exactly as many
        // line values as it was given.
        auto& r = reader(c.values);
        EXPECT_EQ(c.read(r), c.expected) << c.name;
        EXPECT_EQ(r.offset(), int(c.values.size())) << c.name;
    }
}

// Four bytes are read low first as an IEEE single. For example, {0,0,128,63} is 0x3F800000, which
// is 1.0. The last table case has exponent 1, so it stays a normal number just above the smallest
// one.
TEST_F(Encodings, SingleEvaluation)
{
    struct Case {
        std::array<uint8_t, 4> bytes;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 128, 63}, 1.0f},
        {{205, 204, 76, 64}, 3.2f},
        {{0, 0, 128, 191}, -1.0f},
        {{0, 0, 0, 0}, 0.0f},
        {{0, 0, 72, 66}, 50.0f},
        {{0, 0, 32, 65}, 10.0f},
        {{0, 0, 0, 71}, 32768.0f},
        {{255, 255, 127, 127}, 3.4028234663852886e38f},
        {{1, 0, 128, 0}, std::ldexp(1.0f + std::ldexp(1.0f, -23), -126)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fBytesToSingle(c.bytes), c.expected) << int(c.bytes[0]) << "," << int(c.bytes[3]);

    // The sign bit alone gives negative zero, and rounding it after scaling still gives 0.
    // Exponent 255 with a zero mantissa gives infinity of either sign.
    float negativeZero = fBytesToSingle({0, 0, 0, 128});
    EXPECT_EQ(negativeZero, 0.0f);
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(RoundSingle(negativeZero * 100.0f), 0);
    EXPECT_TRUE(std::isinf(fBytesToSingle({0, 0, 128, 127})));
    EXPECT_TRUE(std::isinf(fBytesToSingle({0, 0, 128, 255})));
    // A pattern with exponent 0 counts at half the standard scale.
    EXPECT_EQ(fBytesToSingle({0, 0, 64, 0}), std::ldexp(0.5f, -127));

    // fByteToBits writes the most significant bit first. fExponentValue("10000000") is 2 to the
    // power 128 − 127, which is 2. fMantissaValue adds the hidden 1 only when the exponent bits
    // are not all zero, so the same fraction 0.5 gives 1.5 in one case and 0.5 in the other.
    EXPECT_EQ(fByteToBits(0x0A), "00001010");
    EXPECT_EQ(fByteToBits(0xFF), "11111111");
    EXPECT_EQ(fExponentValue("10000000"), 2.0f);
    EXPECT_EQ(fMantissaValue("10000000", std::string("1") + std::string(22, '0')), 1.5f);
    EXPECT_EQ(fMantissaValue("00000000", std::string("1") + std::string(22, '0')), 0.5f);
}

// RoundSingle rounds half to even, so 12.5 gives 12 and 13.5 gives 14. Results wider than 16 bits
// are returned as they are, while infinities and very large values raise Overflow.
TEST_F(Encodings, RoundingOfScaledSingles)
{
    EXPECT_EQ(RoundSingle(320.0f), 320);
    EXPECT_EQ(RoundSingle(12.5f), 12);
    EXPECT_EQ(RoundSingle(13.5f), 14);
    EXPECT_EQ(RoundSingle(-100.0f), -100);
    EXPECT_EQ(RoundSingle(3276800.0f), 3276800); // wider than 16 bits
    EXPECT_EQ(ErrorOf([] { RoundSingle(INFINITY); }), Errors::Overflow);
    EXPECT_EQ(ErrorOf([] { RoundSingle(-INFINITY); }), Errors::Overflow);
    EXPECT_EQ(ErrorOf([] { RoundSingle(3.0e38f); }), Errors::Overflow);
}

// A byte value must be a number from 0 to 255. Text or an empty value raises TypeMismatch and a
// value out of range raises InvalidProcedureCall, though spaces around the digits are allowed. For
// signedWord, a byte of 300 raises Overflow.
TEST_F(Encodings, SingleAndLongNeedBytes)
{
    EXPECT_EQ(ErrorOf([&] { reader({"0", "0", "256", "0"}).single(); }), Errors::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { reader({"0", "x", "0", "0"}).single(); }), Errors::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { reader({"", "0", "0", "0"}).longValue(); }), Errors::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { reader({"-1", "0", "0", "0"}).longValue(); }), Errors::InvalidProcedureCall);
    EXPECT_EQ(reader({" 1", "1 ", "0", "0"}).longValue(), 257);
    EXPECT_EQ(ErrorOf([&] { reader({"300", "0"}).signedWord(); }), Errors::Overflow);
}

// Every text read uses up its full field even when it stops early, as the offset check shows. A
// char text of n bytes keeps at most n − 1 characters. A code field unpacks only its first four
// bytes, low nibble first, so 33 (0x21) then 18 (0x12) give 1221. Spaced and memory texts report
// NONE STORED or NONE when their first byte is 0 or 255. A remote prefix leaves out 252 and 253
// and never takes its sixth byte.
TEST_F(Encodings, TextEncodings)
{
    struct Case {
        const char* name;
        std::vector<std::string> values;
        std::function<std::string(ImageReader&)> read;
        std::string expected;
    };
    auto text = [](int n) { return [n](ImageReader& r) { return r.charText(n); }; };
    std::vector<Case> cases = {
        {"char text keeps n-1", Bytes({65, 66, 67, 68}), text(4), "ABC"},
        {"char text ends at 0", Bytes({0, 66, 67, 68}), text(4), ""},
        {"char text ends mid-field", {"35", "0", "junk", "x", "y"}, text(5), "#"},
        {"terminator keeps one", Bytes({68, 65}), text(2), "D"},
        {"erased char text", Bytes({255, 255, 255, 255}), text(4), std::string(3, '\xFF')},
        {"code field", Bytes({33, 18, 0, 99, 99}), [](ImageReader& r) { return r.codeField(); }, "1221"},
        {"code field of five bytes unpacks four", Bytes({0x21, 0x43, 0x65, 0x87, 0x99}),
         [](ImageReader& r) { return r.codeField(); }, "12345678"},
        {"code field empty", Bytes({0, 1, 2, 3, 4}), [](ImageReader& r) { return r.codeField(); }, ""},
        {"code field star and pound", Bytes({0x0B, 0x0C, 0, 0, 0}), [](ImageReader& r) { return r.codeField(); }, "*#"},
        {"spaced text", Bytes({65, 42, 0, 1, 1, 1, 1, 1, 1, 1, 1}), [](ImageReader& r) { return r.spacedText(); },
         "A *"},
        {"spaced text digits", Bytes({49, 50, 51, 0, 0, 0, 0, 0, 0, 0, 0}),
         [](ImageReader& r) { return r.spacedText(); }, "1 2 3"},
        {"spaced text full", Bytes({49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 65}),
         [](ImageReader& r) { return r.spacedText(); }, "1 2 3 4 5 6 7 8 9 0 A"},
        {"spaced text empty", Bytes({0, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49}),
         [](ImageReader& r) { return r.spacedText(); }, "NONE STORED"},
        {"spaced text erased", Bytes({255, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49}),
         [](ImageReader& r) { return r.spacedText(); }, "NONE STORED"},
        {"memory text", Bytes({49, 52, 54, 53, 50, 48, 50, 0}), [](ImageReader& r) { return r.memoryText(); },
         "1465202"},
        {"memory text skips 255", Bytes({255, 49, 0, 50, 50, 50, 50, 50}),
         [](ImageReader& r) { return r.memoryText(); }, "1"},
        {"memory text empty", Bytes({0, 49, 49, 49, 49, 49, 49, 49}), [](ImageReader& r) { return r.memoryText(); },
         "NONE"},
        {"memory text erased", Bytes({255, 255, 255, 255, 255, 255, 255, 255}),
         [](ImageReader& r) { return r.memoryText(); }, "NONE"},
        {"remote prefix leaves out 252 and 253", Bytes({252, 49, 253, 48, 50, 51}),
         [](ImageReader& r) { return r.remotePrefix(); }, "102"},
        {"remote prefix ends at 0", Bytes({55, 0, 56, 56, 56, 56}), [](ImageReader& r) { return r.remotePrefix(); },
         "7"},
        {"remote prefix never takes byte 6", Bytes({49, 50, 51, 52, 53, 54}),
         [](ImageReader& r) { return r.remotePrefix(); }, "12345"},
    };
    // Both the text and the number of values used are checked for every case.
    for (const auto& c : cases) {
        auto& r = reader(c.values);
        EXPECT_EQ(c.read(r), c.expected) << c.name;
        EXPECT_EQ(r.offset(), int(c.values.size())) << c.name;
    }
}

// These bytes are converted and checked even though the text may end before them. Unlike a char
// text, a spaced text still converts its last byte after a 0, so "z" raises TypeMismatch there.
// Reading a two-byte word from one value raises InputPastEndOfFile.
TEST_F(Encodings, StrictTextBytesFailOnBadValues)
{
    struct Case {
        const char* name;
        std::vector<std::string> values;
        std::function<void(ImageReader&)> read;
        int error;
    };
    // clang-format off
    std::vector<Case> cases = {
        {"char text letter", {"6a", "0"}, [](ImageReader& r) { r.charText(2); }, Errors::TypeMismatch},
        {"char text 256", {"256", "0"}, [](ImageReader& r) { r.charText(2); }, Errors::InvalidProcedureCall},
        {"char text empty", {"", "0"}, [](ImageReader& r) { r.charText(2); }, Errors::TypeMismatch},
        {"code field", {"1", "-3", "0", "0", "0"}, [](ImageReader& r) { r.codeField(); },
         Errors::InvalidProcedureCall},
        {"spaced text after its end", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "z"},
         [](ImageReader& r) { r.spacedText(); }, Errors::TypeMismatch},
        {"memory text", {"4x", "0", "0", "0", "0", "0", "0", "0"}, [](ImageReader& r) { r.memoryText(); },
         Errors::TypeMismatch},
        {"function list", {"1", "q", "0", "0", "0", "0", "0"}, [](ImageReader& r) { r.functionList(7); },
         Errors::TypeMismatch},
        {"past the end", {"1"}, [](ImageReader& r) { r.word(); }, Errors::InputPastEndOfFile},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { c.read(reader(c.values)); }), c.error) << c.name;
    // Bytes after the end of a char text are read but never converted.
    EXPECT_EQ(reader({"0", "zz", "??"}).charText(3), "");
}

// UnpackDTMFCode returns nothing and leaves its digits in EramDecodeResult, which each call
// replaces. Nibbles are taken low first. A zero nibble adds nothing and only the first four bytes
// are read. As the cases show, A gives 0, B gives *, C gives #, D gives A, E gives B and F gives
// C, so 0xDE gives BA.
TEST_F(Encodings, PackedDTMFNibbles)
{
    struct Case {
        std::string codes;
        std::string digits;
    };
    // clang-format off
    const Case cases[] = {
        {"\x21\x43", "1234"},  {"\x0F", "C"},         {"\xF0", "C"},           {std::string(1, '\0'), ""},
        {"\x0B\x0C", "*#"},    {"\xA0", "0"},         {std::string("\x21\x00\x43", 3), "1234"}, {"\xDE", "BA"},
        {"\x21\x43\x65\x87\x99", "12345678"}, {"", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        UnpackDTMFCode(c.codes);
        EXPECT_EQ(EramDecodeResult, c.digits);
    }
}

// Of the ten bytes, at most nine become words and the tenth is never read as one. 255 gives ZERO
// and 0 ends the list. An unknown code leaves an empty word, which shows as two spaces. All ten
// values are always used.
TEST_F(Encodings, MessageWords)
{
    struct Case {
        const char* name;
        std::vector<int> bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"nine of ten words", {1, 2, 1, 2, 1, 2, 1, 2, 1, 100}, "ONE TWO ONE TWO ONE TWO ONE TWO ONE"},
        {"255 is ZERO", {255, 1, 0, 0, 0, 0, 0, 0, 0, 0}, "ZERO ONE"},
        {"0 ends the words", {1, 2, 0, 100, 100, 100, 100, 100, 100, 100}, "ONE TWO"},
        {"unknown code leaves an empty word", {1, 77, 2, 0, 0, 0, 0, 0, 0, 0}, "ONE  TWO"},
        {"empty", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "NONE STORED"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> v;
        for (int b : c.bytes)
            v.push_back(std::to_string(b));
        auto& r = reader(v);
        EXPECT_EQ(r.messageWords(), c.expected) << c.name;
        EXPECT_EQ(r.offset(), 10);
    }
}

// A 255 byte carries into the next one, so 12, 255, 45 gives 12 and 300, and 255, 255, 10 gives
// 520. A 0 after a carry does not end the list. A chain closes after four bytes, so sixteen 255
// bytes give four values of 1020. A carry still pending at the end of the slot is emitted as it
// stands, as with seven bytes giving 1020 and 765. Missing bytes are padded with 0 up to the slot
// size.
TEST_F(Encodings, FunctionLists)
{
    struct Case {
        const char* name;
        int slot;
        std::vector<int> bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"continuation", 16, {12, 255, 45, 0}, "12 300"},
        {"two continuations", 16, {255, 255, 10, 0}, "520"},
        {"empty", 16, {0, 5}, "NONE STORED"},
        {"zero continuation does not end", 16, {255, 0, 7, 0}, "255 7"},
        {"erased full macro", 16, std::vector<int>(16, 255), "1020 1020 1020 1020"},
        {"seven short functions", 7, {1, 2, 3, 4, 5, 6, 7}, "1 2 3 4 5 6 7"},
        {"function at the last byte", 7, {1, 2, 3, 4, 5, 6, 254}, "1 2 3 4 5 6 254"},
        {"chain ends at the slot end", 7, {1, 2, 3, 4, 5, 255, 255}, "1 2 3 4 5 510"},
        {"erased short macro", 7, std::vector<int>(7, 255), "1020 765"},
        {"erased extended macro", 21, std::vector<int>(21, 255), "1020 1020 1020 1020 1020 255"},
        {"full macro chain at 16th byte",
         16,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255},
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 255"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> v;
        for (int b : c.bytes)
            v.push_back(std::to_string(b));
        while (int(v.size()) < c.slot)
            v.push_back("0");
        auto& r = reader(v);
        EXPECT_EQ(r.functionList(c.slot), c.expected) << c.name;
        EXPECT_EQ(r.offset(), c.slot) << c.name;
    }
}

// The CW list reads 15 bytes and the speech list 22, and the length text limits how many codes are
// used. A length larger than the field is limited to the field, so 40 gives 15 codes, while 0 or a
// negative length gives empty text. In the CW list an unknown code in the middle leaves a double
// space, but at the start it leaves nothing. A speech code of 255 is dropped with no blank.
TEST_F(Encodings, CWAndSpeechListsAreCutToTheirLength)
{
    auto cw = [&](std::vector<int> codes, const std::string& length) {
        std::vector<std::string> v;
        for (int b : codes)
            v.push_back(std::to_string(b));
        v.resize(15, "255");
        return reader(v).cwList(length);
    };
    EXPECT_EQ(cw({22, 1, 1}, "2"), "W A");
    EXPECT_EQ(cw({99, 1, 1}, "2"), "A");
    EXPECT_EQ(cw({22, 1, 1}, "0"), "");
    EXPECT_EQ(cw({22, 99, 1}, "3"), "W  A");
    EXPECT_EQ(cw(std::vector<int>(15, 30), "40"), "/ / / / / / / / / / / / / / /");
    EXPECT_EQ(cw({22}, "-3"), "");

    auto speech = [&](std::vector<int> codes, const std::string& length) {
        std::vector<std::string> v;
        for (int b : codes)
            v.push_back(std::to_string(b));
        v.resize(22, "1");
        return reader(v).speechList(length);
    };
    EXPECT_EQ(speech({100, 2}, "2"), "REPEATER TWO");
    EXPECT_EQ(speech({100, 2}, "0"), "");
    EXPECT_EQ(speech({255, 2}, "2"), "TWO");
    std::string all;
    for (int i = 0; i < 22; ++i)
        all += i ? " ONE" : "ONE";
    EXPECT_EQ(speech({}, "25"), all);
}
