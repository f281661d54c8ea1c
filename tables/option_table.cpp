/*
 * Helpers for the option tables and for the controls they fill. IndexOfCode looks up rows counted
 * from 1. FillList turns each row's code into item data through Numbers. There is blank-only word
 * splitting and joining, a decimal-number test, and a caret insertion that writes its result back
 * through TextTarget. Because rows count from 1 here, a row number is one more than its vector
 * index.
 */
#include "tables/option_table.h"

#include "platform/numbers.h"

#include <algorithm>
#include <limits>

namespace Tables {

int IndexOfCode(const OptionTable& table, std::string_view code)
{
    // The first match is returned, so a duplicated code always yields the earlier row.
    for (size_t r = 0; r < table.size(); ++r)
        if (table[r].code == code)
            return static_cast<int>(r + 1);
    return -1;
}

int CodeValue(std::string_view code) { return Numbers::RoundHalfEvenToInt32(Numbers::Val(code)); }

void FillList(ListTarget& list, const OptionTable& table, int first, int last)
{
    // last is capped at the table size and first is raised to 1. For example, first 0 and last 99
    // on a 5-row table add rows 1..5. A first above end adds nothing.
    const int end = last < 0 ? static_cast<int>(table.size()) : std::min(last, static_cast<int>(table.size()));
    for (int r = std::max(first, 1); r <= end; ++r) {
        const OptionRow& row = table[r - 1];
        // The position AddItem returns is used, not the count, because a sorting control may place
        // the item anywhere.
        const int at = list.AddItem(row.text);
        list.SetItemData(at, CodeValue(row.code));
    }
}

void FillCount(ListTarget& list, int n)
{
    for (int k = 1; k <= n; ++k) {
        const int at = list.AddItem(std::to_string(k));
        list.SetItemData(at, k);
    }
}

std::vector<std::string_view> SplitBlanks(std::string_view text)
{
    std::vector<std::string_view> tokens;
    size_t start = 0;
    for (;;) {
        // Only ' ' separates tokens. Two blanks in a row give an empty token, and empty text gives
        // one empty token: "a  b " gives "a", "", "b", "".
        const size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            tokens.push_back(text.substr(start));
            return tokens;
        }
        tokens.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

bool ReadsAsNumber(std::string_view text)
{
    text = TrimBlanks(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A sign or a lone point without any digit is refused. "+" and "." give false; "5." and ".5"
    // give true.
    return digits;
}

void InsertAtCaret(TextTarget& box, std::string_view text, long long start, long long selected, std::string_view token)
{
    const auto length = static_cast<long long>(text.size());
    // A caret past the end counts as the end. The selection is then clamped to what remains after
    // the caret, so it never runs past the text.
    const long long s = std::clamp<long long>(start, 0, length);
    const long long l = std::clamp<long long>(selected, 0, length - s);

    std::string result;
    long long caret;
    // With text "A B" and token "X": caret 0 gives "X A B" with the caret at 2. Caret 3 gives "A B
    // X" with the caret at 5. Caret 1 with nothing selected gives "A X  B" with the caret at 4.
    if (s == 0) {
        result.append(token).append(" ").append(text.substr(static_cast<size_t>(l)));
        caret = static_cast<long long>(token.size()) + 1;
    } else if (s == length) {
        result.append(text).append(" ").append(token);
        caret = static_cast<long long>(result.size());
    } else {
        result.append(text.substr(0, static_cast<size_t>(s)))
            .append(" ")
            .append(token)
            .append(" ")
            .append(text.substr(static_cast<size_t>(s + l)));
        caret = s + static_cast<long long>(token.size()) + 2;
    }
    box.SetText(result);
    // The caret is capped at INT_MAX because TextTarget positions are int.
    box.SetSelStart(static_cast<int>(std::min<long long>(caret, std::numeric_limits<int>::max())));
    box.SetSelLength(0);
}

std::string JoinWords(std::string_view text)
{
    std::string result;
    for (std::string_view token : SplitBlanks(text)) {
        if (token.empty())
            continue;
        if (!result.empty())
            result += ' ';
        result += token;
    }
    return result;
}

} // namespace Tables
