#pragma once
// The conversions and formatting the programming commands share: speech words
// and CW characters to the controller's codes, a macro's function list, the
// CW tone text and fixed-width numbers.
#include <string>
#include <string_view>

namespace SendData {

// Three-digit speech codes of the blank-separated words, joined with no
// separator; words the vocabulary does not know contribute nothing.
std::string fWordsToVocabCodes(std::string_view words);
// Two-digit CW codes of the blank-separated characters, the same way.
std::string fCharsToCWCodes(std::string_view chars);

// A stored macro's function numbers joined with "*", one "*" between two
// functions however many blanks stood between them; empty for "NONE STORED".
std::string MacroFunctionList(std::string_view macro);

// Tone 1 as four digits, followed by tone 2 as four digits when tone 2 is
// not 0 (a single tone otherwise). Values read as numbers: empty counts as 0.
std::string CWToneText(std::string_view tone1, std::string_view tone2);

// n with leading zeros to at least `width` digits (wider numbers stay whole).
std::string Digits(int n, int width);

// The text with every blank removed.
std::string WithoutBlanks(std::string_view text);

} // namespace SendData
