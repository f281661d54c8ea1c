/*
 * Turns blank-separated text into concatenated controller codes and formats the numbers the
 * programming commands send. Each conversion of blank-separated text first splits it with Pieces.
 */
#include "upload/send_data.h"

#include "platform/numbers.h"
#include "tables/init_ids.h"

#include <vector>

namespace SendData {

namespace {

std::vector<std::string_view> Pieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The loop runs up to start == size so the last piece is kept. A missing blank gives npos,
    // which is clamped to the size, so start then passes the size and the loop ends. Runs of
    // blanks give no empty pieces: "A  B" yields "A" and "B", and empty text yields none.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

template <typename Lookup> std::string Codes(std::string_view text, Lookup lookup)
{
    std::string codes;
    for (std::string_view piece : Pieces(text))
        codes += lookup(piece);
    return codes;
}

std::string FourDigits(std::string_view value)
{
    const int64_t n = Numbers::ValRounded(value);
    // The sign is taken off before padding and put back after, so "-7" gives "-0007", while
    // "12345" stays whole.
    std::string text = std::to_string(n < 0 ? -n : n);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    return n < 0 ? "-" + text : text;
}

} // namespace

std::string fWordsToVocabCodes(std::string_view words)
{
    return Codes(words, [](std::string_view w) { return Init_IDs::fVocabWordCode(w); });
}

std::string fCharsToCWCodes(std::string_view chars)
{
    return Codes(chars, [](std::string_view c) { return Init_IDs::fCWCharCode(c); });
}

std::string MacroFunctionList(std::string_view macro)
{
    if (macro == "NONE STORED")
        return {};
    std::string list;
    // Pieces has already dropped the blanks, so "3  12 5" gives "3*12*5".
    for (std::string_view piece : Pieces(macro)) {
        if (!list.empty())
            list += '*';
        list += piece;
    }
    return list;
}

std::string CWToneText(std::string_view tone1, std::string_view tone2)
{
    if (Numbers::ValRounded(tone2) != 0)
        return FourDigits(tone1) + FourDigits(tone2);
    return FourDigits(tone1);
}

std::string Digits(int n, int width)
{
    std::string text = std::to_string(n);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

std::string WithoutBlanks(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

} // namespace SendData
