#pragma once
// Text helpers every layer shares. Letter case is ASCII's alone: the C
// library's case functions follow the desktop's language (a Turkish desktop
// keeps "i" as it is), and stored, shown and sent text must not.
#include <string>
#include <string_view>

namespace Text {

// The text without the blanks at either end: spaces, or the characters
// given. A view into text.
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = " ");

// a-z become A-Z; every other byte stays as it is. Inline: the settings
// files hash and compare every name byte by byte with these.
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }
std::string UpperAscii(std::string_view text);

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

} // namespace Text
