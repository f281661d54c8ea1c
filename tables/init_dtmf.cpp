/*
 * Maps the sixteen DTMF keys to the numbers 1 to 16 in a table that InitDTMFDigits must build
 * first, and uses it to fill key lists, convert keys and numbers both ways, count and check
 * blank-separated memory strings and space them out. "NONE STORED" marks an empty memory; the
 * check accepts it and the spacing passes it through unchanged.
 */
#include "tables/init_dtmf.h"

#include "tables/option_table.h"

#include <vector>

namespace Init_DTMF {

namespace {
struct DigitRow {
    std::string character;
    int number;
};
std::vector<DigitRow> DTMFDigits;
} // namespace

void InitDTMFDigits()
{
    // Rebuilding from empty keeps a repeated call from doubling the rows.
    DTMFDigits.clear();
    // A key's number is its position here plus one, so "0" is 10 and "D" is 16.
    const char* const keys[16] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "*", "#", "A", "B", "C", "D"};
    for (int n = 1; n <= 16; ++n)
        DTMFDigits.push_back({keys[n - 1], n});
}

void FillDTMFList(Tables::ListTarget& list)
{
    for (const DigitRow& row : DTMFDigits)
        list.SetItemData(list.AddItem(row.character), row.number);
}

int fDTMFDigitCode(std::string_view character)
{
    if (character.empty())
        return -1;
    for (const DigitRow& row : DTMFDigits)
        if (row.character == character)
            return row.number;
    return -1;
}

std::string fDTMFCodeDigit(std::string_view number)
{
    if (number.empty())
        return {};
    for (const DigitRow& row : DTMFDigits)
        if (std::to_string(row.number) == number)
            return row.character;
    return {};
}

int fCountDTMFDigits(std::string_view text)
{
    if (text == "NONE STORED" || text.empty())
        return 0;
    int count = 0;
    for (std::string_view token : Tables::SplitBlanks(text))
        if (fDTMFDigitCode(token) != -1)
            ++count;
    return count;
}

int fCheckDTMFMemory(std::string_view text)
{
    if (text == "NONE STORED")
        return 0;
    if (text.empty())
        return 8;
    for (std::string_view token : Tables::SplitBlanks(text))
        if (fDTMFDigitCode(token) == -1)
            return 8;
    // Every token was checked above, so the count is of all tokens; an eleventh key gives 8.
    return fCountDTMFDigits(text) > 10 ? 8 : 0;
}

void InsertDTMFDigit(Tables::TextTarget& box, std::string_view character)
{
    Tables::InsertAtCaret(box, box.Text(), box.SelStart(), box.SelLength(), character);
}

std::string fSpaceDTMFDigits(std::string_view text)
{
    if (text == "NONE STORED")
        return std::string(text);
    std::string spaced;
    // Every non-blank character becomes its own key, so "12#" gives "1 2 #"; blanks already in the
    // text are dropped first.
    for (char c : text) {
        if (c == ' ')
            continue;
        if (!spaced.empty())
            spaced += ' ';
        spaced += c;
    }
    return spaced;
}

} // namespace Init_DTMF
