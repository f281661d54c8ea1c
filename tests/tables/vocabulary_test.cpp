// Speech vocabulary look-ups and word-list operations.
#include "table_fakes.h"

#include "tables/init_ids.h"

namespace {

// Each test starts with the tables filled as at start-up, through TablesTest's SetUp.
class Vocabulary : public TablesTest {};

// Joins n copies of the word with single spaces and no outer blanks. For example, Words(3) is
// "HELLO HELLO HELLO" and Words(0) is "".
std::string Words(int n, const char* word = "HELLO")
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += (i ? " " : "") + std::string(word);
    return text;
}

// fVocabIndex gives a row and fVocabWordCode a three-digit code. For listed words the row is one
// more than the list position: "ZERO" is at 0 with row 1. "forty" gets row 257, past the 256
// listed entries, but shares code 022 with "FOURTY". Inner blanks, tabs, digits and unknown words
// give -1 and "".
TEST_F(Vocabulary, WordLookUpIgnoresCaseAndOuterBlanks)
{
    const struct {
        const char* word;
        int row;
        const char* code;
        // clang-format off
    } cases[] = {
        {"ZERO", 1, "000"},        {"FOURTY", 23, "022"},          {"  forty ", 257, "022"},
        {"FoRtY", 257, "022"},     {"silence(pause)", 236, "235"}, {"A.M.", 74, "073"},
        {"DVR1", 238, "236"},      {"dvr19", 256, "254"},          {"DVR20", -1, ""},
        {" ", -1, ""},             {"", -1, ""},                   {"HEL LO", -1, ""},
        {"HELLO\t", -1, ""},       {"-1", -1, ""},                 {"022", -1, ""},
        {"THE(LONG)", 206, "205"}, {"MILES_PER_HOUR", 151, "150"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(Init_IDs::fVocabIndex(c.word), c.row) << '"' << c.word << '"';
        EXPECT_EQ(Init_IDs::fVocabWordCode(c.word), c.code) << '"' << c.word << '"';
    }
}

// A code of one to three digits, with outer blanks allowed, is padded to three: "5" and "05" find
// code 005. "0005", letters, blanks and 255 find no word. Code 022 answers with "FOURTY", the
// listed spelling.
TEST_F(Vocabulary, CodeLookUpPadsShortCodesAndReturnsTheFirstWord)
{
    const struct {
        const char* code;
        const char* word;
    } cases[] = {
        {"5", "FIVE"},    {"05", "FIVE"},    {"005", "FIVE"},
        {"22", "FOURTY"}, {"022", "FOURTY"}, {" 22 ", "FOURTY"},
        {"254", "DVR19"}, {"236", "DVR1"},   {"235", "SILENCE(PAUSE)"},
        {"255", ""},      {"-1", ""},        {"", ""},
        {"   ", ""},      {"0005", ""},      {"a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Init_IDs::fVocabCodeWord(c.code), c.word) << '"' << c.code << '"';
}

// Word to code and back must give the listed word again, with the code's number equal to the
// item's data.
TEST_F(Vocabulary, EveryListedWordRoundTripsThroughItsCode)
{
    FakeList list;
    Init_IDs::FillVocabList(list);
    ASSERT_EQ(list.ListCount(), 256);
    for (const auto& item : list.items) {
        // The blank separator carries -1 and has no code, so it is skipped.
        if (item.data < 0)
            continue;
        const std::string code = Init_IDs::fVocabWordCode(item.text);
        // stoi drops the padding: "022" becomes 22.
        EXPECT_EQ(std::stoi(code), item.data) << item.text;
        EXPECT_EQ(Init_IDs::fVocabCodeWord(code), item.text);
    }
}

// The list has 236 words, a blank entry, then 19 tracks.
TEST_F(Vocabulary, ListShowsWordsThenABlankThenTheTracks)
{
    FakeList list;
    Init_IDs::FillVocabList(list);
    ASSERT_EQ(list.ListCount(), 256);
    EXPECT_EQ(list.items[0].text, "ZERO");
    EXPECT_EQ(list.items[22].text, "FOURTY");
    EXPECT_EQ(list.items[22].data, 22);
    EXPECT_EQ(list.items[235].text, "SILENCE(PAUSE)");
    // The blank separates words from tracks. After it, positions run one ahead of codes, so track
    // DVR1 sits at 237 with code 236.
    EXPECT_EQ(list.items[236].text, " ");
    EXPECT_EQ(list.items[236].data, -1);
    EXPECT_EQ(list.items[237].text, "DVR1");
    EXPECT_EQ(list.items[237].data, 236);
    EXPECT_EQ(list.items[255].text, "DVR19");
    EXPECT_EQ(list.items[255].data, 254);
    // "FORTY" is accepted by the look-ups but never listed; only "FOURTY" appears.
    for (const auto& item : list.items)
        EXPECT_NE(item.text, "FORTY");
    // Codes run without a gap: the words 0..235, then the tracks 236..254.
    for (int i = 0; i < 236; ++i)
        EXPECT_EQ(list.items[static_cast<size_t>(i)].data, i);
}

// Normalising trims the ends and collapses runs of spaces, but keeps case and tabs; "A\tB" stays
// one word. The exact text "NONE STORED" counts as 0 words, but with a leading blank it counts as
// 2.
TEST_F(Vocabulary, NormalizeAndCount)
{
    const struct {
        const char* text;
        const char* normal;
        int count;
    } cases[] = {
        {"  HELLO   THIS  ", "HELLO THIS", 2},
        {"   ", "", 0},
        {"", "", 0},
        {"NONE STORED", "NONE STORED", 0},
        {" NONE STORED", "NONE STORED", 2},
        {"hello this", "hello this", 2},
        {"A\tB", "A\tB", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Init_IDs::fNormalizeWordList(c.text), c.normal) << '"' << c.text << '"';
        EXPECT_EQ(Init_IDs::fCountWords(c.text), c.count) << '"' << c.text << '"';
    }
}

// All three checks return 0 or 8. Doubled, leading or trailing spaces and unknown words fail all
// three, while lower case passes. "" fails only the voice ID and message checks. "NONE STORED"
// passes only the message check, and only in upper case. Word limits appear as 9 for a message and
// 22 for a voice ID, and 23 words still pass the vocabulary check.
TEST_F(Vocabulary, WordChecks)
{
    const struct {
        std::string text;
        int vocab, voiceID, message;
    } cases[] = {
        {"HELLO  THIS", 8, 8, 8},
        {"HELLO THIS", 0, 0, 0},
        {"hello this", 0, 0, 0},
        {"   ", 0, 0, 0},
        {"", 0, 8, 8},
        {"HELLO ", 8, 8, 8},
        {" HELLO", 8, 8, 8},
        {"HELLO WORLD", 8, 8, 8},
        {"NONE STORED", 8, 8, 0},
        {"none stored", 8, 8, 8},
        {"DVR19", 0, 0, 0},
        {"DVR20", 8, 8, 8},
        {"FORTY FOURTY", 0, 0, 0},
        {Words(9), 0, 0, 0},
        {Words(10), 0, 0, 8},
        {Words(22), 0, 0, 8},
        {Words(23), 0, 8, 8},
        {Words(23, "NOPE"), 8, 8, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Init_IDs::fCheckVocabWords(c.text), c.vocab) << '"' << c.text << '"';
        EXPECT_EQ(Init_IDs::fCheckVoiceID(c.text), c.voiceID) << '"' << c.text << '"';
        EXPECT_EQ(Init_IDs::fCheckMessageMacro(c.text), c.message) << '"' << c.text << '"';
    }
}

// The word replaces the selection, the caret ends after the inserted text, and the selection
// length becomes 0. For example, "A B" with caret 1 becomes "A C  B" with caret 4, and a selection
// of 1 at 1 replaces the middle space, giving "A C B". Out-of-range carets act as the nearest end
// of the text.
TEST_F(Vocabulary, InsertWordAtCaret)
{
    const struct {
        const char* text;
        int start, length;
        const char* word;
        const char* result;
        int caret;
    } cases[] = {
        {"", 0, 0, "HELLO", "HELLO ", 6},
        {"THIS IS", 0, 7, "HELLO", "HELLO ", 6},
        {"A B", 1, 0, "C", "A C  B", 4},
        {"A B", 3, 0, "C", "A B C", 5},
        {"A B", 0, 0, "C", "C A B", 2},
        {"A B", 1, 1, "C", "A C B", 4},
        {"A B", 2, 1, "C", "A  C ", 5},
        // a caret the box cannot have stays within the text
        {"A B", 9, 4, "C", "A B C", 5},
        {"A B", -3, -1, "C", "C A B", 2},
        // no word substitution here: NONE is text
        {"NONE", 0, 0, "C", "C NONE", 2},
    };
    // A fresh box per case, as the insertion changes text and caret.
    for (const auto& c : cases) {
        FakeTextBox box(c.text, c.start, c.length);
        Init_IDs::InsertWordAtCaret(box, c.word);
        EXPECT_EQ(box.text, c.result) << '"' << c.text << "\" at " << c.start << "+" << c.length;
        EXPECT_EQ(box.start, c.caret) << '"' << c.text << "\" at " << c.start << "+" << c.length;
        EXPECT_EQ(box.length, 0);
    }
}

} // namespace
