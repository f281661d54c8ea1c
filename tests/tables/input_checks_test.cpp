// The shared value checks and the numbers-only style of numeric boxes.
#include "tables/init_dtmf.h"
#include "tables/input_checks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Declarations;

namespace {

// Derives from the plain gtest Test rather than TablesTest and builds only the DTMF table.
class InputChecks : public ::testing::Test {
protected:
    // The DTMF string check looks every key up in the DTMF table.
    void SetUp() override { Init_DTMF::InitDTMFDigits(); }
};

// Thirty digits exceed every integer type, so these texts check that overflow rejects instead of
// wrapping.
const std::string ThirtyDigits(30, '9');

// Exact upper-case NONE passes whatever the bounds, even -5..-1. Otherwise only plain ASCII digits
// within min..max pass, with leading zeros allowed. Signs, blanks, a full-width digit, a lone high
// byte and a trailing NUL are rejected. So "-5" fails even where -5 is in range, and min above max
// rejects everything.
TEST_F(InputChecks, NumberOrNone)
{
    const struct {
        std::string text;
        int min, max, result;
        // clang-format off
    } cases[] = {
        {"NONE", 0, 0, 0},        {"NONE", -5, -1, 0},     {"none", 0, 10, 8},    {"NONE ", 0, 10, 8},
        {" NONE", 0, 10, 8},      {"NONE STORED", 0, 10, 8}, {"", 0, 10, 8},      {"00", 0, 59, 0},
        {"0007", 1, 255, 0},      {"0", 0, 59, 0},         {"59", 0, 59, 0},      {"60", 0, 59, 8},
        {"0", 1, 255, 8},         {"32767", 0, 32767, 0},  {"32768", 0, 32767, 8}, {ThirtyDigits, 0, 32767, 8},
        {std::string(30, '0') + "5", 0, 10, 0},
        {" 5", 0, 10, 8},         {"5 ", 0, 10, 8},        {"+5", 0, 10, 8},      {"-5", -10, 10, 8},
        {"5.0", 0, 10, 8},        {"1,000", 0, 32767, 8},  {"1E2", 0, 32767, 8},  {"0x10", 0, 32767, 8},
        {"\xef\xbc\x95", 0, 10, 8}, {"\xb9", 0, 10, 8},    {std::string("5\0", 2), 0, 10, 8},
        {"5", 10, 0, 8},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(fCheckNumberOrNone(c.text, static_cast<int16_t>(c.min), static_cast<int16_t>(c.max)), c.result)
            << '"' << c.text << "\" in " << c.min << ".." << c.max;
}

// fCheckNumber takes 32-bit bounds and no NONE. 2147483648 and longer texts must be rejected
// rather than parsed past the limit.
TEST_F(InputChecks, NumberHasWideBoundsAndNoNone)
{
    const struct {
        std::string text;
        int32_t min, max;
        int result;
        // clang-format off
    } cases[] = {
        {"35000", 0, 35000, 0},   {"35001", 0, 35000, 8}, {"NONE", 0, 35000, 8}, {"", 0, 35000, 8},
        {"0", 0, 35000, 0},       {"32767", 0, 32767, 0}, {"2147483647", 0, 2147483647, 0},
        {"2147483648", 0, 2147483647, 8}, {"9223372036854775808", 0, 2147483647, 8},
        {ThirtyDigits, 0, 2147483647, 8}, {"-1", -5, 5, 8}, {"1.5", 0, 5, 8},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(fCheckNumber(c.text, c.min, c.max), c.result) << '"' << c.text << '"';
}

// A flag is exactly one character, 0 or 1.
TEST_F(InputChecks, Flag)
{
    for (const char* text : {"0", "1"})
        EXPECT_EQ(fCheckFlag(text), 0) << text;
    for (const char* text : {"", "00", "01", "-1", "2", "1 ", " 1", "O", "l", "true"})
        EXPECT_EQ(fCheckFlag(text), 8) << '"' << text << '"';
}

// Only the DTMF keys pass: digits, *, # and upper-case A to D, within minLen..maxLen. The empty
// text fails even with minLen 0.
TEST_F(InputChecks, DTMFString)
{
    const struct {
        std::string text;
        int minLen, maxLen, result;
        // clang-format off
    } cases[] = {
        {"12*#A", 1, 5, 0}, {"ABCD", 1, 5, 0}, {"123456", 1, 5, 8}, {"12a", 1, 5, 8}, {"1 2", 1, 5, 8},
        {"", 0, 5, 8},      {"", 1, 5, 8},     {"1", 1, 1, 0},      {"12", 3, 5, 8},  {"0", 1, 5, 0},
        {"\xb9", 1, 5, 8},  {"E", 1, 5, 8},    {std::string(40, '1'), 1, 32767, 0},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(fCheckDTMFString(c.text, static_cast<int16_t>(c.minLen), static_cast<int16_t>(c.maxLen)), c.result)
            << '"' << c.text << '"';
}

// Whatever the input, each check may answer only 0 or 8. The texts cover signs alone, control
// characters, a 100000-digit run, every single byte and 500 pseudo-random strings.
TEST_F(InputChecks, AnyTextAtAllGivesZeroOrEight)
{
    std::vector<std::string> texts = {
        "",  ThirtyDigits, std::string(100000, '7'), "-", "+", ".", "-0", "+0", "0.", "1e5", "\t",
        " ", "\r\n",       std::string(1, '\0')};
    for (int b = 0; b < 256; ++b)
        texts.emplace_back(1, static_cast<char>(b));
    // A fixed seed makes the random texts the same on every run. seed % 12 gives lengths of 0 to
    // 11, starting with 9 for 12345, and each byte comes from bits 16 to 23 of the next seed.
    uint32_t seed = 12345;
    for (int i = 0; i < 500; ++i) {
        std::string t;
        const int len = static_cast<int>(seed % 12);
        for (int k = 0; k < len; ++k) {
            seed = seed * 1103515245u + 12345u;
            t += static_cast<char>((seed >> 16) & 0xff);
        }
        // Advancing once more after each text is needed: when the length is 0 the inner loop never
        // touches the seed, and every later text would then be empty too.
        seed = seed * 1103515245u + 12345u;
        texts.push_back(t);
    }
    for (const auto& t : texts) {
        for (int r : {fCheckNumberOrNone(t, 0, 32767), fCheckNumberOrNone(t, -32768, 32767),
                      fCheckNumber(t, INT32_MIN, INT32_MAX), fCheckFlag(t), fCheckDTMFString(t, 0, 32767)})
            EXPECT_TRUE(r == 0 || r == 8) << r;
    }
    // Only plain digit strings pass the number checks.
    for (int b = 0; b < 256; ++b) {
        const std::string t(1, static_cast<char>(b));
        // Among single bytes, exactly the ten ASCII digits pass the 0..9 check.
        EXPECT_EQ(fCheckNumber(t, 0, 9), b >= '0' && b <= '9' ? 0 : 8) << b;
    }
}

// Typing into a box: one key press event per character, as the keyboard sends them.
void Type(QLineEdit& box, const QString& keys)
{
    // The key code is 0, so only the event's text carries the character.
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
}

// For keys whose effect comes from the key code and modifiers, such as backspace or Ctrl+A.
void PressKey(QLineEdit& box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&box, &press);
}

TEST(SetNumericOnly, BoxRefusesTypedNonDigits)
{
    QLineEdit box;
    SetNumericOnly(&box);
    // The literal is split because a hex escape takes every following hex digit: written together,
    // \xe95 would be one escape and the 5 would be lost.
    Type(box,
         "1a2 -3.4\xe9"
         "5");
    EXPECT_EQ(box.text(), "12345");
}

// Text already in the box stays, backspace still deletes it, and once the box is empty only the 7
// of the typed N7 is kept.
TEST(SetNumericOnly, ShownTextStaysAndCanBeEditedAway)
{
    QLineEdit box;
    box.setText("NONE");
    SetNumericOnly(&box);
    EXPECT_EQ(box.text(), "NONE");
    box.end(false);
    for (int i = 0; i < 4; ++i)
        PressKey(box, Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(box.text(), "");
    Type(box, "N7");
    EXPECT_EQ(box.text(), "7");
}

TEST(SetNumericOnly, ShortcutsStillWork)
{
    QLineEdit box;
    box.setText("123");
    SetNumericOnly(&box);
    // Ctrl+A carries a control character as its text; the filter must let it through so select-all
    // still works.
    PressKey(box, Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(box.selectedText(), "123");
}

TEST(SetNumericOnly, ApplyingAgainChangesNothing)
{
    QLineEdit box;
    SetNumericOnly(&box);
    // Counting the box's children catches a second filter object being added by a repeated call.
    const auto filters = box.children().size();
    SetNumericOnly(&box);
    SetNumericOnly(&box);
    EXPECT_EQ(box.children().size(), filters);
    Type(box, "4x2");
    EXPECT_EQ(box.text(), "42");
    // A null box ends the test, so the call must return without crashing.
    SetNumericOnly(nullptr);
}

} // namespace
