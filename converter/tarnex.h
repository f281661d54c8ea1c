#pragma once
// Bringing a DAT file of older firmware to the current numbering of the
// controller functions inside macros. Plain functions: the dialog flow that
// strings them together lives in form1.h.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnex {

// The macro lists of one file, upper-cased as read. Empty for each new file.
struct MacroLists {
    bool hasEeprom = false;
    std::array<std::string, 40> full;
    std::array<std::string, 50> shortMacros;
    std::array<std::string, 15> extended;
};

// The new number of one macro function, or nullopt when it keeps its number.
std::optional<long> Renumbered(long function);

// Renumbers every function of one macro text. The result starts with a blank
// (" 331 92" for "87 95"); an empty text, or one holding a token that is
// neither a number nor NONE/STORED, comes back as it was.
std::string ConvertMacroCodes(const std::string& text);

// The copy of "/x/club.dat" is "/x/club_converted.dat".
std::string CopyName(const std::string& chosen);

// The file's [Version] Converted as the DAT reader holds it: its number as
// decimal text without the point ("7.66" and "766" are both "766"; a missing
// or non-numeric value is "0").
std::string ConversionMarker(const std::string& storedValue);
// True for a marker of 766 or more: the file already has the new numbering.
bool IsAlreadyConverted(const std::string& marker);

// Copies the chosen file byte for byte over the copy's name; false, with the
// reason in *why, when the copy cannot be made.
bool MakeCopy(const std::string& from, const std::string& to, std::string* why);

// The EEPROM flag and the three macro lists of file.
MacroLists ReadDatLists(const std::string& file);
// Every macro text renumbered.
void ConvertLists(MacroLists& lists);
// Writes the version keys and all 105 macro keys (extended ones empty without
// EEPROM) in one write that replaces the file whole; letEventsRun is called
// before each macro key. False when the file could not be written: it is
// then as it was, and *why holds the reason.
bool WriteDatLists(const std::string& file, const MacroLists& lists, const std::function<void()>& letEventsRun,
                   std::string* why = nullptr);

} // namespace tarnex
