/*
 * Trims blanks from both ends of a view and upper-cases ASCII letters in a copy, byte by byte.
 */
#include "platform/text.h"

namespace Text {

std::string_view TrimBlanks(std::string_view text, std::string_view blanks)
{
    const size_t b = text.find_first_not_of(blanks);
    // All blanks, or empty text: an empty view.
    if (b == std::string_view::npos)
        return {};
    const size_t e = text.find_last_not_of(blanks);
    return text.substr(b, e - b + 1);
}

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

} // namespace Text
