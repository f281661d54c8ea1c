#pragma once
// The controller's function table, macro texts, macro numbers and port
// selections.
#include "tables/list_target.h"
#include "tables/text_target.h"

#include <string>
#include <string_view>

namespace Init_Macros {

// The constant table, filled once at start-up.
void InitFunctionTable();
// Rebuilds the working copy that every look-up and the list fill read; the
// DAT reader calls it at the start of every load.
void CopyFunctionTable();
// Row 1..970 of the working copy whose code equals code exactly, or -1. The
// empty text matches the first separator row.
int fFunctionIndex(std::string_view code);
// Every row of the working copy, up to function 990 without external EEPROM.
void FillFunctionList(Tables::ListTarget& list, bool hasEEPROM);

// 1..90, or 1..105 with external EEPROM.
void FillMacroNumCombo(Tables::ListTarget& combo, bool hasEEPROM);

// kind 1: ports allowed to run a macro; 2: autopatch ports ("0" for none);
// 3: port of a DTMF regenerate prefix ("99" for none).
void InitPortSelections();
int fPortSelectionIndex(std::string_view code, int kind);
void FillPortSelectionCombo(Tables::ListTarget& combo, int kind);

std::string fNormalizeMacro(std::string_view text);
int fCheckMacroFunctions(std::string_view text);
int fMacroSlotCount(std::string_view text);
std::string fDescribeMacro(std::string_view text);
void InsertFunctionAtCaret(Tables::TextTarget& box, std::string_view number);
// "fffLLL": first and last macro of a subset, 1..105, first <= last.
int fCheckMacroSubsetRange(std::string_view text);

} // namespace Init_Macros
