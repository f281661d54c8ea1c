/*
 * Builds the speech vocabulary, the CW character table and the ID extras table, and offers on them
 * list filling, look-ups by word and by code, and checks of voice IDs, message macros and CW IDs.
 * Each Init function must run before the functions that use its table. Word and character look-ups
 * upper-case and trim their argument and give a 1-based row or -1; code look-ups give the word or
 * "". The checks return 0 for valid text and 8 otherwise.
 */
#include "tables/init_ids.h"

#include "platform/numbers.h"
#include "tables/option_table.h"

#include <cstdio>

namespace Init_IDs {

namespace {

// One table row: the text shown in lists and the controller code as digit text.
struct WordRow {
    std::string word;
    std::string code;
};

std::vector<WordRow> Vocabulary;
std::vector<WordRow> CWCharacters;
Tables::OptionTable IDExtrasTable;

// The spoken words in code order, from code 000.
// clang-format off
const char* const SpokenWords[] = {
    "ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE",
    "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN",
    "TWENTY", "THIRTY", "FOURTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY", "HUNDRED", "THOUSAND",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
    "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "ABOVE", "ACTIVE", "AFTERNOON", "ALERT",
    "ALL", "AMATEUR", "AMPS", "AND", "ANSWER", "APRIL", "ASSOCIATION", "AT", "AUGUST", "AUTO",
    "AUTOMATIC", "AUXILIARY", "AVERAGE", "A.M.", "BAND", "BASE", "BATTERY", "BELOW", "BUSY", "BY",
    "CALIBRATE", "CALL", "CANCEL", "CARRIER", "CAUTION", "CHANGE", "CHECK", "CLEAR", "CLOCK", "CODE",
    "COMPLETE", "COMPUTER", "CONNECT", "CONNECTED", "CONTROL", "CONTROLLER", "CURRENT", "DANGER", "DATE", "DAY",
    "DECEMBER", "DEGREES", "DEVIATION", "DIRECTION", "DISCONNECTED", "DOWN", "EAST", "ECHO", "EMERGENCY", "ENTER",
    "EQUAL", "ERROR", "EVENING", "FAILURE", "FEBRUARY", "FEET", "FREQUENCY", "FRIDAY", "FROM", "FULL",
    "GET", "GO", "GOOD", "HAM", "HELLO", "HELP", "HERTZ", "HIGH", "HOLD", "HOUR",
    "INTERNET", "INTRUDER", "IS", "JANUARY", "JULY", "JUNE", "LEFT", "LIGHT", "LINE", "LINK",
    "LOCK", "LOW", "MANUAL", "MARCH", "MAXIMUM", "MAY", "MEETING", "MEGA", "MESSAGES", "METER",
    "MILES_PER_HOUR", "MINIMUM", "MINUS", "MINUTES", "MIX", "MONDAY", "MONITOR", "MORNING", "MUTE", "NEGATIVE",
    "NET", "NIGHT", "NO", "NORTH", "NOT", "NOVEMBER", "NUMBER", "OCLOCK", "OCTOBER", "OF",
    "OFF", "ON", "OPERATOR", "OUT", "OVER", "PATCH", "PERCENT", "PHONE", "PLEASE", "PLUS",
    "POINT", "PORT", "POWER", "PROGRAM", "P.M.", "RADIO", "READY", "RECEIVE", "REMOTE", "REPEAT",
    "REPEATER", "SATURDAY", "SECONDS", "SELECT", "SEPTEMBER", "SET", "SKYWARN", "SOUTH", "SQUELCH", "START",
    "STOP", "SUNDAY", "SYSTEM", "TEMPERATURE", "THANK_YOU", "THE(LONG)", "THE(SHORT)", "THE_TIME_IS", "THIS", "THURSDAY",
    "TIME", "TIMEOUT", "TIMER", "TODAY", "TOMORROW", "TONE", "TONIGHT", "TRANSMIT", "TUESDAY", "UNDER",
    "UP", "USE(NOUN)", "USE(VERB)", "VOLTAGE", "VOLTS", "WAIT", "WARNING", "WATTS", "WEATHER", "WEDNESDAY",
    "WELCOME", "WEST", "YESTERDAY", "ZULU", "-S(MAKES_PLURAL)", "SILENCE(PAUSE)",
};
// clang-format on

// Upper case, outer blanks removed: how the word and CW look-ups see their argument.
std::string Normalized(std::string_view text) { return Tables::UpperAscii(Tables::TrimBlanks(text)); }

// Compares the normalized text with each word exactly and gives the first match's 1-based row;
// blank text gives -1, so the blank row can never be found.
int IndexOfWord(const std::vector<WordRow>& table, std::string_view text)
{
    const std::string key = Normalized(text);
    if (key.empty())
        return -1;
    for (size_t r = 0; r < table.size(); ++r)
        if (table[r].word == key)
            return static_cast<int>(r + 1);
    return -1;
}

// The first row holding the code wins, which is why 022 gives FOURTY and never FORTY.
std::string WordOfCode(const std::vector<WordRow>& table, const std::string& code)
{
    for (const WordRow& row : table)
        if (row.code == code)
            return row.word;
    return {};
}

// Adds at most rows rows, each carrying its code's numeric value as item data.
void FillWords(Tables::ListTarget& list, const std::vector<WordRow>& table, size_t rows)
{
    for (size_t r = 0; r < rows && r < table.size(); ++r)
        list.SetItemData(list.AddItem(table[r].word), Tables::CodeValue(table[r].code));
}

// 0 when text is blank or every blank-separated token passes the look-up.
template <typename Lookup> int CheckTokens(std::string_view text, Lookup lookup)
{
    // Blank text passes here; callers that must reject empty text test for it themselves.
    if (Tables::TrimBlanks(text).empty())
        return 0;
    for (std::string_view token : Tables::SplitBlanks(text))
        if (lookup(token) == -1)
            return 8;
    return 0;
}

} // namespace

// Rebuilding from empty keeps a repeated call from doubling the rows.
void InitSpeechVocabulary()
{
    Vocabulary.clear();
    // Codes follow position from 000, so ZERO is 000, TEN is 010 and A, the thirty-first word, is
    // 030.
    int code = 0;
    for (const char* word : SpokenWords) {
        char text[12];
        std::snprintf(text, sizeof text, "%03d", code++);
        Vocabulary.push_back({word, text});
    }
    // A blank item between the words and the recorder tracks; never inserted.
    Vocabulary.push_back({" ", "-1"});
    // DVR1 to DVR19 take codes 236 to 254.
    for (int track = 1; track <= 19; ++track)
        Vocabulary.push_back({"DVR" + std::to_string(track), std::to_string(235 + track)});
    // Accepted for code 022, never shown and never returned for it.
    Vocabulary.push_back({"FORTY", "022"});
}

void FillVocabList(Tables::ListTarget& list)
{
    // All rows but the last are added, so FORTY never appears, while the blank row and the DVR
    // tracks do.
    FillWords(list, Vocabulary, Vocabulary.empty() ? 0 : Vocabulary.size() - 1);
}

int fVocabIndex(std::string_view word) { return IndexOfWord(Vocabulary, word); }

std::string fVocabWordCode(std::string_view word)
{
    const int row = fVocabIndex(word);
    // Rows are counted from 1, hence the minus one.
    return row == -1 ? std::string() : Vocabulary[row - 1].code;
}

std::string fVocabCodeWord(std::string_view code)
{
    std::string key = Normalized(code);
    if (key.empty())
        return {};
    // Short codes are zero-padded to three digits, so "7" and "07" both find SEVEN, while "0007"
    // finds nothing.
    if (key.size() < 3)
        key.insert(0, 3 - key.size(), '0');
    return WordOfCode(Vocabulary, key);
}

std::string fNormalizeWordList(std::string_view text) { return Tables::JoinWords(text); }

int fCountWords(std::string_view text)
{
    if (text == "NONE STORED")
        return 0;
    int count = 0;
    // Any non-empty token counts, whether it is a known word or not.
    for (std::string_view token : Tables::SplitBlanks(text))
        if (!token.empty())
            ++count;
    return count;
}

int fCheckVocabWords(std::string_view text) { return CheckTokens(text, fVocabIndex); }

int fCheckVoiceID(std::string_view text)
{
    // A voice ID must be non-empty, made only of known words and at most 22 words long.
    if (text.empty() || fCheckVocabWords(text) == 8 || fCountWords(text) > 22)
        return 8;
    return 0;
}

int fCheckMessageMacro(std::string_view text)
{
    if (text == "NONE STORED")
        return 0;
    // A message macro allows at most 9 words.
    if (text.empty() || fCheckVocabWords(text) == 8 || fCountWords(text) > 9)
        return 8;
    return 0;
}

void InsertWordAtCaret(Tables::TextTarget& box, std::string_view word)
{
    Tables::InsertAtCaret(box, box.Text(), box.SelStart(), box.SelLength(), word);
}

void InitCWCharacters()
{
    CWCharacters.clear();
    // Digits come first, each coded as 0 followed by itself, so "7" is 07 and the letters start at
    // row 11.
    for (char d = '0'; d <= '9'; ++d)
        CWCharacters.push_back({std::string(1, d), std::string("0") + d});
    const WordRow others[] = {
        {"A", "21"}, {"B", "22"}, {"C", "23"},  {"D", "31"}, {"E", "32"}, {"F", "33"},  {"G", "41"},
        {"H", "42"}, {"I", "43"}, {"J", "51"},  {"K", "52"}, {"L", "53"}, {"M", "61"},  {"N", "62"},
        {"O", "63"}, {"P", "70"}, {"Q", "71"},  {"R", "72"}, {"S", "73"}, {"T", "81"},  {"U", "82"},
        {"V", "83"}, {"W", "91"}, {"X", "92"},  {"Y", "93"}, {"Z", "90"}, {"SK", "60"}, {"WORD_SPACE", "11"},
        {"-", "10"}, {"/", "12"}, {"AR", "13"}, {",", "14"}, {"?", "20"},
    };
    for (const WordRow& row : others)
        CWCharacters.push_back(row);
}

void FillCwList(Tables::ListTarget& list) { FillWords(list, CWCharacters, CWCharacters.size()); }

int fCWCharIndex(std::string_view character) { return IndexOfWord(CWCharacters, character); }

std::string fCWCharCode(std::string_view character)
{
    const int row = fCWCharIndex(character);
    return row == -1 ? std::string() : CWCharacters[row - 1].code;
}

std::string fCWCodeChar(std::string_view code)
{
    std::string key = Normalized(code);
    if (key.empty())
        return {};
    // A one-character code gets one leading zero, so "5" finds the digit 5 by its code 05; longer
    // codes are used as given.
    if (key.size() == 1)
        key.insert(0, "0");
    return WordOfCode(CWCharacters, key);
}

int fCheckCWChars(std::string_view text) { return CheckTokens(text, fCWCharIndex); }

int fCheckCWID(std::string_view text)
{
    // A CW ID allows at most 15 characters, counted as blank-separated tokens.
    if (text.empty() || fCheckCWChars(text) == 8 || fCountWords(text) > 15)
        return 8;
    return 0;
}

void InitIDExtras()
{
    IDExtrasTable = {
        {"None Selected", "0"},
        {"Good M/A/E Before ID", "1"},
        {"Good M/A/E After ID", "2"},
        {"Time Before ID", "3"},
        {"Time After ID", "4"},
        {"Good M/A/E & Time Before ID", "5"},
        {"Good M/A/E & Time After ID", "6"},
        {"Good M/A/E Before & Time After ID", "7"},
        {"Time Before & Good M/A/E After ID", "8"},
        {"Time & Good M/A/E Before ID", "9"},
        {"Time  & Good M/A/E After ID", "10"},
        {"Random Rotation", "11"},
    };
}

void FillIDExtrasCombo(Tables::ListTarget& combo) { Tables::FillList(combo, IDExtrasTable); }

int fIDExtrasIndex(std::string_view code)
{
    // The argument is trimmed and both sides are upper-cased, so " 10 " finds row 11; with no
    // match the result is -1.
    const std::string key = Normalized(code);
    for (size_t r = 0; r < IDExtrasTable.size(); ++r)
        if (Tables::UpperAscii(IDExtrasTable[r].code) == key)
            return static_cast<int>(r + 1);
    return -1;
}

void SelectComboByItemData(Tables::ListTarget& combo, std::string_view value)
{
    // The first item whose data equals the numeric value of the text is selected; with no match
    // the selection stays as it was.
    const double number = Numbers::Val(value);
    const int count = combo.ListCount();
    for (int i = 0; i < count; ++i) {
        if (combo.ItemData(i) == number) {
            combo.SetListIndex(i);
            return;
        }
    }
}

// Fills the port number list with a fixed count of 3.
void FillPortNumCombo(Tables::ListTarget& combo) { Tables::FillCount(combo, 3); }

} // namespace Init_IDs
