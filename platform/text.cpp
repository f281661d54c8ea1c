#include "platform/text.h"

namespace Text {

std::string_view TrimBlanks(std::string_view text, std::string_view blanks)
{
    const size_t b = text.find_first_not_of(blanks);
    if (b == std::string_view::npos)
        return {};
    const size_t e = text.find_last_not_of(blanks);
    return text.substr(b, e - b + 1);
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

} // namespace Text
