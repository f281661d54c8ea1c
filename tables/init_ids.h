#pragma once
// Speech vocabulary, word lists, CW characters and ID extras.
#include "tables/list_target.h"
#include "tables/text_target.h"

#include <string>
#include <string_view>

namespace Init_IDs {

// Speech vocabulary. Word and code look-ups upper-case their argument and
// remove its outer blanks first.
void InitSpeechVocabulary();
void FillVocabList(Tables::ListTarget& list);
int fVocabIndex(std::string_view word);
std::string fVocabWordCode(std::string_view word);
std::string fVocabCodeWord(std::string_view code);

// Word lists.
std::string fNormalizeWordList(std::string_view text);
int fCountWords(std::string_view text);
int fCheckVocabWords(std::string_view text);
int fCheckVoiceID(std::string_view text); // at most 22 words
int fCheckMessageMacro(std::string_view text); // "NONE STORED" or at most 9 words
void InsertWordAtCaret(Tables::TextTarget& box, std::string_view word);

// CW characters.
void InitCWCharacters();
void FillCwList(Tables::ListTarget& list);
int fCWCharIndex(std::string_view character);
std::string fCWCharCode(std::string_view character);
std::string fCWCodeChar(std::string_view code);
int fCheckCWChars(std::string_view text);
int fCheckCWID(std::string_view text); // at most 15 characters

// ID extras.
void InitIDExtras();
void FillIDExtrasCombo(Tables::ListTarget& combo);
int fIDExtrasIndex(std::string_view code);

// Selects the first item whose data value is the number value begins with
// (0 when it begins with none); leaves the selection when no item has it.
void SelectComboByItemData(Tables::ListTarget& combo, std::string_view value);
void FillPortNumCombo(Tables::ListTarget& combo); // 1..3

} // namespace Init_IDs
