#pragma once
// Text helpers every layer shares.
#include <string_view>

namespace Text {

// The text without the blanks at either end: spaces, or the characters
// given. A view into text.
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = " ");

} // namespace Text
