#pragma once
// The common form of the option tables: rows of a display text and the
// controller's code, numbered from 1, filled once at start-up.
#include "platform/text.h"
#include "tables/list_target.h"
#include "tables/text_target.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tables {

struct OptionRow {
    std::string text;
    std::string code;
};
using OptionTable = std::vector<OptionRow>;

// The first row (from 1) whose code equals code exactly; -1 when none does.
int IndexOfCode(const OptionTable& table, std::string_view code);

// The data value of a list item made from a code: the code's decimal value
// ("00" gives 0, "-1" gives -1, a text that is no number 0).
int CodeValue(std::string_view code);

// Adds rows first..last (from 1; last -1 for the table's end) to the list,
// each with the numeric value of its code as data value. Nothing is cleared.
void FillList(ListTarget& list, const OptionTable& table, int first = 1, int last = -1);

// Adds the numbers 1..n as items whose data value is the number.
void FillCount(ListTarget& list, int n);

// Blanks are the only separators and the only thing trimmed.
using Text::TrimBlanks;
std::vector<std::string_view> SplitBlanks(std::string_view text);
// The words of text separated by single blanks, none at either end.
std::string JoinWords(std::string_view text);
using Text::EqualsIgnoringCase;
using Text::UpperAscii;
// Text that reads as a decimal number: blanks around it, an optional sign,
// digits with at most one decimal point.
bool ReadsAsNumber(std::string_view text);

// Puts token into text at the caret start with blanks around it, replacing
// the length characters selected there: at the start "token T", at the end
// "T token", inside "head token tail". The box receives the new text with the
// caret after the token and no selection. A caret outside text is kept within it.
void InsertAtCaret(TextTarget& box, std::string_view text, long long start, long long length, std::string_view token);

} // namespace Tables
