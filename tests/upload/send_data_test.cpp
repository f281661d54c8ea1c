// The conversions behind the identifier, message, CW and macro commands.
#include "tables/init_ids.h"
#include "upload/send_data.h"

#include <gtest/gtest.h>

namespace {

class SendDataConversions : public ::testing::Test {
protected:
    // Both tables are filled before each test because the word and character conversions below
    // look their entries up.
    void SetUp() override
    {
        Init_IDs::InitSpeechVocabulary();
        Init_IDs::InitCWCharacters();
    }
};

TEST_F(SendDataConversions, WordsBecomeThreeDigitCodesAndUnknownWordsVanish)
{
    // Each case pairs a phrase with the code string it must give; a phrase with no known word,
    // such as "NONE STORED", gives an empty string.
    const struct {
        const char* words;
        const char* codes;
    } cases[] = {
        {"", ""},
        {"NONE STORED", ""},
        {"ZERO", "000"},
        {"zero  one", "000001"}, // case and repeated blanks do not matter
        {" TWO NOSUCHWORD THREE ", "002003"}, // the rest still goes out
        {"A.M. SILENCE(PAUSE)", "073235"},
    };
    // The input phrase is streamed into any failure so the failing case is named.
    for (const auto& c : cases)
        EXPECT_EQ(SendData::fWordsToVocabCodes(c.words), c.codes) << c.words;
}

TEST_F(SendDataConversions, CharactersBecomeTwoDigitCodes)
{
    // Each character gives two digits: W gives 91, 1 gives 01 and A gives 21, with the blanks
    // between them dropped.
    EXPECT_EQ(SendData::fCharsToCWCodes("W 1 A"), "910121");
    EXPECT_EQ(SendData::fCharsToCWCodes("SK WORD_SPACE ?"), "601120");
    // "%" has no code, so it is dropped and only 91 and 21 remain.
    EXPECT_EQ(SendData::fCharsToCWCodes("W % A"), "9121");
    EXPECT_EQ(SendData::fCharsToCWCodes(""), "");
}

TEST(SendDataFormat, MacroFunctionsJoinedToken_by_token)
{
    // Runs of blanks count as one separator, and leading or trailing blanks add no empty token, so
    // "5  6   1005" gives "5*6*1005".
    EXPECT_EQ(SendData::MacroFunctionList("5 6"), "5*6");
    EXPECT_EQ(SendData::MacroFunctionList("5  6   1005"), "5*6*1005");
    EXPECT_EQ(SendData::MacroFunctionList(" 5 6 "), "5*6");
    EXPECT_EQ(SendData::MacroFunctionList("17"), "17");
    EXPECT_EQ(SendData::MacroFunctionList("NONE STORED"), "");
    EXPECT_EQ(SendData::MacroFunctionList(""), "");
}

TEST(SendDataFormat, CWToneText)
{
    // The first value is padded to four digits, and the second is appended, also padded to four,
    // only when it is nonzero; an empty value counts as zero.
    EXPECT_EQ(SendData::CWToneText("500", "0"), "0500");
    EXPECT_EQ(SendData::CWToneText("500", "800"), "05000800");
    EXPECT_EQ(SendData::CWToneText("500", ""), "0500");
    EXPECT_EQ(SendData::CWToneText("", "800"), "00000800");
    EXPECT_EQ(SendData::CWToneText("1200.5", "0"), "1200"); // halves to even
    EXPECT_EQ(SendData::CWToneText("12345", "0"), "12345");
}

TEST(SendDataFormat, DigitsAndBlanks)
{
    // Digits pads with leading zeros to the width but never cuts, so 105 at width 2 stays "105".
    EXPECT_EQ(SendData::Digits(5, 3), "005");
    EXPECT_EQ(SendData::Digits(41, 2), "41");
    EXPECT_EQ(SendData::Digits(105, 2), "105");
    EXPECT_EQ(SendData::WithoutBlanks("1 2 3"), "123");
    EXPECT_EQ(SendData::WithoutBlanks(""), "");
}

} // namespace
