/*
 * Expands the compact FunctionRuns list into an option table whose rows read "n text" with code
 * "n", plus blank rows for separators. It keeps a working copy with a code-to-row index, and every
 * look-up, description and list fill reads that copy. InitFunctionTable must run before
 * CopyFunctionTable; until the copy is made, the index is empty and every function look-up gives
 * -1. Macro texts are blank-separated function numbers: they are normalized, checked against the
 * copy, described by row text and costed in memory slots. A second table of port selections serves
 * three kinds of combo, each adding a different "None" row.
 */
#include "tables/init_macros.h"

#include "platform/numbers.h"
#include "tables/equipment_counts.h"
#include "tables/input_checks.h"
#include "tables/option_table.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace Init_Macros {

namespace {

// A run of functions first..last whose descriptions differ in one number,
// written "@" in text and counting up from start; a run with no text is a
// separator row.
struct FunctionRun {
    // First and last function numbers of the run, both included; each number in between gets its
    // own row.
    int first;
    int last;
    // Only the first "@" is replaced; runs with no "@" give each row the same text, so start goes
    // unused there.
    const char* text;
    // Number written for function first; function n gets start + n - first.
    int start;
};
// Null text makes InitFunctionTable add a row with empty text and empty code.
constexpr FunctionRun Separator{0, 0, nullptr, 0};

// The functions in the order and grouping of the macro editor's list.
constexpr FunctionRun FunctionRuns[] = {
    {1, 1, "Port 1 Carrier & Tone Access", 0},
    {2, 2, "Port 2 Carrier & Tone  Access", 0},
    {3, 3, "Port 3 Carrier & Tone  Access", 0},
    {4, 6, "Port @ Carrier Only Access", 1},
    Separator,
    {7, 9, "Port @ DTMF Covertone ON", 1},
    {10, 12, "Port @ DTMF Covertone OFF", 1},
    Separator,
    {13, 15, "Port @ Transmit Enable", 1},
    {16, 18, "Port @ Transmit Disable", 1},
    Separator,
    {19, 19, "Monitor Port 1 from Port 2", 0},
    {20, 20, "Monitor Port 1 from Port 3", 0},
    {21, 21, "Disconnect Port 1 from Port 2", 0},
    {22, 22, "Disconnect Port 1 from Port 3", 0},
    {23, 23, "Monitor Port 2 from Port 1", 0},
    {24, 24, "Monitor Port 2 from Port 3", 0},
    Separator,
    {25, 25, "Disconnect Port 2 from Port 1", 0},
    {26, 26, "Disconnect Port 2 from Port 3", 0},
    {27, 27, "Monitor Port 3 from Port 1", 0},
    {28, 28, "Monitor Port 3 from Port 2", 0},
    {29, 29, "Disconnect Port 3 from Port 1", 0},
    {30, 30, "Disconnect Port 3 from Port 2", 0},
    Separator,
    {31, 33, "Port @ Monitor Mute", 1},
    {34, 36, "Port @ Monitor Mix", 1},
    Separator,
    {37, 39, "Port @ Repeat ON", 1},
    {40, 42, "Port @ Repeat OFF", 1},
    Separator,
    {43, 45, "Port @ Speech Override ON", 1},
    {46, 48, "Port @ Speech Override OFF", 1},
    Separator,
    {49, 57, "Port 1 Courtesy Tone @", 1},
    {58, 58, "Port 1Courtesy Tone 10", 0},
    Separator,
    {59, 68, "Port 2 Courtesy Tone @", 1},
    Separator,
    {69, 78, "Port 3 Courtesy Tone @", 1},
    Separator,
    {79, 81, "Port @ DTMF Mute ON", 1},
    {82, 84, "Port @ DTMF Mute OFF", 1},
    Separator,
    {85, 85, "CTCSS Encode ON", 0},
    {86, 86, "CTCSS Encode OFF", 0},
    Separator,
    {87, 89, "Port @ Zero Hang Time", 1},
    {90, 90, "NOT USED", 0},
    {91, 91, "NOT USED", 0},
    Separator,
    {92, 99, "UF@ ON", 1},
    {100, 107, "UF@ OFF", 1},
    {108, 115, "UF@ Pulse", 1},
    Separator,
    {116, 116, "Say Time", 0},
    {117, 117, "Say Date", 0},
    Separator,
    {118, 118, "Link Port 1 to Port 2", 0},
    {119, 119, "Link Port 1 to Port 3", 0},
    {120, 120, "Link Port 2 to Port 3", 0},
    {121, 121, "Link All Ports", 0},
    {122, 122, "Unlink Port1 from Port 2", 0},
    {123, 123, "Unlink Port 1 from Port 3", 0},
    {124, 124, "Unlink Port 2 from Port 3", 0},
    {125, 125, "Unlink All Ports", 0},
    Separator,
    {126, 145, "Play DVR Track @", 1},
    Separator,
    {146, 148, "Auxiliary Audio @ ON", 1},
    {149, 151, "Auxiliary Audio @ OFF", 1},
    Separator,
    {152, 156, "Alarm @ ON", 1},
    {157, 161, "Alarm @ OFF", 1},
    Separator,
    {162, 164, "Speech Out Port @", 1},
    {165, 165, "Speech Out Ports 1 & 2", 0},
    {166, 166, "Speech Out Ports 1 & 3", 0},
    {167, 167, "Speech Out Ports 2 & 3", 0},
    {168, 168, "Speech Out All Ports", 0},
    Separator,
    {169, 171, "Port @ DTMF Enable", 1},
    {172, 174, "Port @ DTMF Disable", 1},
    Separator,
    {175, 177, "Port @ Need CTCSS/DTMF", 1},
    {178, 180, "Port @ Not Need CTCSS/DTMF", 1},
    Separator,
    {181, 183, "Play Port @ Voice ID", 1},
    {184, 186, "Play Port @ CW ID", 1},
    Separator,
    {187, 226, "Play Message Macro @", 1},
    Separator,
    {227, 227, "Good Mor/After/Eve", 0},
    Separator,
    {228, 228, "Macro Priority High", 0},
    {229, 229, "Macro Priority Low", 0},
    Separator,
    {230, 232, "Port @ Kerchunk Filter Enable", 1},
    {233, 235, "Port @ Kerchunk Filter Disable", 1},
    Separator,
    {236, 238, "Port @ Receiver Enable", 1},
    {239, 241, "Port @ Receiver Disable", 1},
    Separator,
    {242, 244, "Port @ Speech ID Override ON", 1},
    {245, 247, "Port @ Speech ID Override OFF", 1},
    Separator,
    {248, 250, "Port @ All Courtesy Tones OFF", 1},
    Separator,
    {251, 251, "Force Audio to Entered Port", 0},
    Separator,
    {252, 254, "Port @ Stop ID & TimeOut", 1},
    {256, 258, "Port @ Resume ID & TimeOut", 1},
    Separator,
    {259, 278, "Send DTMF Memory @", 1},
    Separator,
    {279, 279, "Reset All Meter Hi/Low", 0},
    {280, 287, "Reset Meter @ Hi/Low", 1},
    Separator,
    {288, 295, "Enable Meter @ Alarm", 1},
    Separator,
    {296, 303, "Disable Meter @ Alarm", 1},
    Separator,
    {304, 304, "CTCSS Encode Force OFF", 0},
    {305, 305, "CTCSS Encode Programmed Value", 0},
    Separator,
    {306, 306, "Bump Clock By Correction Factor", 0},
    {307, 307, "Say Year As Part of Date", 0},
    {308, 308, "Don't Say Year", 0},
    Separator,
    {309, 311, "Port @ Tail Message OFF", 1},
    {312, 314, "Port @ Tail Message 1", 1},
    {315, 317, "Port @ Tail Message 2", 1},
    {318, 320, "Port @ Tail Message 3", 1},
    Separator,
    {321, 330, "Remote Base Memory @", 1},
    Separator,
    {331, 338, "Read ADC Channel @", 1},
    Separator,
    {339, 341, "Enable Speech ID's Port @", 1},
    {342, 344, "Disable Speech ID's Port @", 1},
    Separator,
    {345, 345, "User DVR Record, Erase", 0},
    {346, 346, "User DVR Record, Don't Erase", 0},
    Separator,
    {347, 349, "Start General Timer @", 1},
    {350, 352, "Stop General Timer @", 1},
    Separator,
    {353, 355, "Remote Base Power Select @", 1},
    Separator,
    {356, 356, "Macro Subset Disable", 0},
    {357, 357, "Macro Subset Enable", 0},
    Separator,
    {358, 360, "Port @ Receiver Macro Enable", 1},
    Separator,
    {361, 363, "Port @ Receiver Macro Disable", 1},
    Separator,
    {364, 395, "Extended Logic Output @ ON", 1},
    Separator,
    {396, 427, "Extended Logic Output @ PULSE", 1},
    Separator,
    Separator,
    {428, 459, "Extended Logic Output @ OFF", 1},
    Separator,
    {460, 489, "Play Message Macro @", 41},
    Separator,
    {490, 509, "Remote Base Memory @", 11},
    {511, 520, "Remote Base Memory @", 31},
    Separator,
    {521, 550, "DTMF Memory @", 21},
    Separator,
    {551, 551, "Load RTC Time/Date", 0},
    {552, 552, "CTCSS During ID ON", 0},
    {553, 553, "CTCSS During ID OFF", 0},
    Separator,
    {554, 556, "Speak Port @ TX Total Active Time", 1},
    Separator,
    {557, 559, "Port @ TX Timer Reset", 1},
    Separator,
    Separator,
    {560, 560, "RSSI (Sig. Strength) Readback", 0},
    Separator,
    {561, 561, "Restart Controller", 0},
    Separator,
    {562, 564, "Port @ TX Keyup Counter", 1},
    Separator,
    {565, 567, "Port @ TX Keyup Counter Reset", 1},
    Separator,
    {570, 577, "Read ADC Channel @ Low Value", 1},
    Separator,
    {578, 578, "Read ADC Channel 1 High Value", 0},
    {579, 579, "Read ADC Channel 2 High Value", 0},
    {580, 580, "Read ADC Channel 3 HighValue", 0},
    {581, 585, "Read ADC Channel @ High Value", 4},
    Separator,
    {586, 588, "Disable Port @ TimeOut 60 Min", 1},
    Separator,
    {589, 591, "Enable Port @ TimeOut", 1},
    Separator,
    {592, 592, "Current Wind Speed & Direction", 0},
    {593, 593, "Current Outdoor Temp", 0},
    {594, 594, "Indoor Humidity", 0},
    {595, 595, "Outdoor Humidity", 0},
    {596, 596, "Wind Speed High & Time", 0},
    {597, 597, "Outdoor Temp High (since Midnight)", 0},
    {598, 598, "Outdoor Temp Low (since Midnight)", 0},
    {599, 599, "Reserved for future use", 0},
    {600, 600, "Reserved for future use", 0},
    Separator,
    {601, 601, "Fan Timer OFF", 0},
    {602, 602, "Fan Timer 1 Minute", 0},
    {603, 603, "Fan Timer 5 Minutes", 0},
    {604, 604, "Fan Timer To Programmed Value", 0},
    Separator,
    {605, 605, "Speak Current RB Frequency", 0},
    Separator,
    {606, 608, "Start General Timer @", 4},
    {609, 611, "Stop General Timer @", 4},
    Separator,
    {612, 614, "Disable Port @ Inactivity Timer", 1},
    {615, 617, "Port @ Inact. Timer To Pgm Value", 1},
    Separator,
    {618, 618, "1 Second Execution Delay", 0},
    {619, 619, "2 Second Execution Delay", 0},
    {620, 620, "4 Second Execution Delay", 0},
    Separator,
    {621, 623, "Port 1 HangTimer @ Select", 1},
    Separator,
    {624, 626, "Port 2 HangTimer @ Select", 1},
    Separator,
    {627, 629, "Port 3 HangTimer @ Select", 1},
    Separator,
    {630, 639, "Port 1 Next Courtesy Tone @", 1},
    Separator,
    {640, 649, "Port 1 Following Courtesy Tone @", 1},
    Separator,
    {650, 659, "Port 2 Next Courtesy Tone @", 1},
    Separator,
    {660, 669, "Port 2 Following Courtesy Tone @", 1},
    Separator,
    {670, 679, "Port 3 Next Courtesy Tone @", 1},
    Separator,
    {680, 689, "Port 3 Following Courtesy Tone @", 1},
    Separator,
    {690, 690, "Reserved For Future Use", 0},
    {691, 691, "Reserved For Future Use", 0},
    Separator,
    {692, 694, "Play Port @ Pending ID", 1},
    Separator,
    {695, 697, "Interrogate Port @ Link Status", 1},
    Separator,
    {698, 698, "Autodial 911", 0},
    {699, 699, "Enable Autopatch", 0},
    {700, 700, "Disable Autopatch", 0},
    Separator,
    {810, 849, "Suspend Scheduler Setpoint @", 1},
    Separator,
    {850, 889, "Resume Scheduler Setpoint @", 1},
    Separator,
    {901, 1005, "Call Macro @", 1},
};

// Built by InitFunctionTable, with rows in FunctionRuns order and separators included.
Tables::OptionTable FunctionTable;
// Look-ups, FillFunctionList and fDescribeMacro read only this copy, so changes to FunctionTable
// show there only after CopyFunctionTable.
Tables::OptionTable FunctionTableCopy;
// Code -> first row of the copy holding it; rebuilt with the copy.
std::unordered_map<std::string, int> CopyIndex;

// Row order fixes the constants below: rows 1..7 are port choices, row 8 is the autopatch None and
// row 9 the prefix-port None.
Tables::OptionTable PortSelections;
constexpr int SelectionRows = 7; // the port rows every kind offers
constexpr int AutopatchNoneRow = 8; // "None" / "0"
constexpr int PrefixPortNoneRow = 9; // "None" / "99"

// Slots a function number takes in the controller's macro memory.
int SlotsOf(double value)
{
    // Bands are 255 wide after the first: 300 takes 2 slots and 766 takes 4, while zero, negatives
    // and 1021 or more fall through to 5.
    if (value > 0 && value < 256)
        return 1;
    if (value >= 256 && value < 511)
        return 2;
    if (value >= 511 && value < 766)
        return 3;
    if (value >= 766 && value < 1021)
        return 4;
    return 5;
}

} // namespace

void InitFunctionTable()
{
    // Clearing first lets a repeated call rebuild the table instead of appending a second set of
    // rows.
    FunctionTable.clear();
    for (const FunctionRun& run : FunctionRuns) {
        if (run.text == nullptr) {
            FunctionTable.push_back({"", ""});
            continue;
        }
        for (int n = run.first; n <= run.last; ++n) {
            std::string text = run.text;
            if (const auto at = text.find('@'); at != std::string::npos)
                text.replace(at, 1, std::to_string(run.start + n - run.first));
            // The row text starts with the number and one blank, which fDescribeMacro strips
            // according to the token's length.
            FunctionTable.push_back({std::to_string(n) + " " + text, std::to_string(n)});
        }
    }
}

void CopyFunctionTable()
{
    // Every DAT load asks for a fresh copy; a copy that still equals the
    // table is one already, index and all (nothing else writes to it).
    auto same = [](const Tables::OptionRow& a, const Tables::OptionRow& b) {
        return a.code == b.code && a.text == b.text;
    };
    // The four-iterator std::equal also compares lengths, so an empty copy differs from a filled
    // table; if both are empty it returns early and the index stays empty.
    if (std::equal(FunctionTableCopy.begin(), FunctionTableCopy.end(), FunctionTable.begin(), FunctionTable.end(),
                   same))
        return;
    FunctionTableCopy = FunctionTable;
    CopyIndex.clear();
    for (size_t r = 0; r < FunctionTableCopy.size(); ++r)
        CopyIndex.emplace(FunctionTableCopy[r].code, static_cast<int>(r + 1));
}

int fFunctionIndex(std::string_view code)
{
    // The match is exact, with no trimming or case folding, and "04" finds nothing because codes
    // carry no leading zeros.
    const auto found = CopyIndex.find(std::string(code));
    return found == CopyIndex.end() ? -1 : found->second;
}

void FillFunctionList(Tables::ListTarget& list, bool hasEEPROM)
{
    // Without external EEPROM the list ends at "990 Call Macro 90"; with it
    // the calls of the extended macros follow.
    const int rows = 955 + (hasEEPROM ? Declarations::Counts::ExtendedMacros : 0);
    // Capped at the copy's size, so an empty copy adds nothing.
    const int n = std::min(rows, static_cast<int>(FunctionTableCopy.size()));
    for (int r = 1; r <= n; ++r) {
        const Tables::OptionRow& row = FunctionTableCopy[r - 1];
        const int at = list.AddItem(row.text);
        const auto number = Numbers::DigitString(row.code);
        // Item data is the row's function number; when DigitString yields no value for the code, 0
        // is stored instead.
        list.SetItemData(at, number ? static_cast<int>(*number) : 0);
    }
}

void FillMacroNumCombo(Tables::ListTarget& combo, bool hasEEPROM)
{
    // The count comes from Declarations::Counts::Macros, which takes the EEPROM flag.
    Tables::FillCount(combo, Declarations::Counts::Macros(hasEEPROM));
}

void InitPortSelections()
{
    PortSelections = {
        {"Port 1", "1"},       {"Port 2", "2"},      {"Port 3", "3"}, {"Ports 1 & 2", "12"}, {"Ports 1 & 3", "13"},
        {"Ports 2 & 3", "23"}, {"All Ports", "123"}, {"None", "0"},   {"None", "99"},
    };
}

int fPortSelectionIndex(std::string_view code, int kind)
{
    // Only the seven port rows are searched, and never past the table's size, so "0" and "99"
    // match only through their kind below. Example: "13" gives 5 for any kind; "0" gives 8 for
    // kind 2 and -1 for kind 3.
    for (int r = 1; r <= SelectionRows && r <= static_cast<int>(PortSelections.size()); ++r)
        if (PortSelections[r - 1].code == code)
            return r;
    if (kind == 2 && code == "0")
        return AutopatchNoneRow;
    if (kind == 3 && code == "99")
        return PrefixPortNoneRow;
    return -1;
}

void FillPortSelectionCombo(Tables::ListTarget& combo, int kind)
{
    // Items are added in row order: kind 1 adds seven items, while kinds 2 and 3 add their own
    // None row as the eighth. Any other kind is treated like 1.
    Tables::FillList(combo, PortSelections, 1, SelectionRows);
    if (kind == 2)
        Tables::FillList(combo, PortSelections, AutopatchNoneRow, AutopatchNoneRow);
    else if (kind == 3)
        Tables::FillList(combo, PortSelections, PrefixPortNoneRow, PrefixPortNoneRow);
}

std::string fNormalizeMacro(std::string_view text)
{
    const std::string_view trimmed = Tables::TrimBlanks(text);
    // Trimmed text that is empty or either word, in any case, becomes the single canonical "NONE
    // STORED"; anything else goes through Tables::JoinWords.
    if (trimmed.empty() || Tables::EqualsIgnoringCase(trimmed, "NONE STORED")
        || Tables::EqualsIgnoringCase(trimmed, "NONE"))
        return "NONE STORED";
    return Tables::JoinWords(trimmed);
}

// Returns 0 when valid and 8 otherwise; it compares to "NONE STORED" exactly, so it expects text
// that fNormalizeMacro has produced.
int fCheckMacroFunctions(std::string_view text)
{
    if (text == "NONE STORED")
        return 0;
    if (text.empty())
        return 8;
    // Every token must be a code in the working copy; one unknown token fails the whole text.
    for (std::string_view token : Tables::SplitBlanks(text))
        if (fFunctionIndex(token) == -1)
            return 8;
    return 0;
}

int fMacroSlotCount(std::string_view text)
{
    if (text == "NONE STORED" || Tables::TrimBlanks(text).empty())
        return 0;
    std::int64_t slots = 0;
    // Tokens that don't read as numbers add nothing. Example: "4 300 1005" costs 1 + 2 + 4 = 7
    // slots.
    for (std::string_view token : Tables::SplitBlanks(text))
        if (Tables::ReadsAsNumber(token))
            slots += SlotsOf(Numbers::Val(token));
    // Summed in 64 bits and clamped, so a very long text cannot overflow the int result.
    return static_cast<int>(std::min<std::int64_t>(slots, std::numeric_limits<int>::max()));
}

std::string fDescribeMacro(std::string_view text)
{
    // Only the empty text, and "NONE" or "NONE SELECTED" in any case, give an empty description;
    // any other words are looked up as tokens.
    if (text.empty() || Tables::EqualsIgnoringCase(text, "NONE") || Tables::EqualsIgnoringCase(text, "NONE SELECTED"))
        return {};
    std::string result;
    for (std::string_view token : Tables::SplitBlanks(text)) {
        // Tokens that are blank after trimming add nothing, not even a separator.
        if (Tables::TrimBlanks(token).empty())
            continue;
        const int row = fFunctionIndex(token);
        if (row == -1) {
            result += "***ERROR***";
        } else {
            // Drop the number; numbers of two to four digits keep their blank.
            const size_t k = token.size() >= 4 ? 4 : (token.size() == 3 ? 3 : 2);
            const std::string& shown = FunctionTableCopy[row - 1].text;
            result += shown.size() > k ? shown.substr(k) : std::string();
        }
        result += " | ";
    }
    return result;
}

// Hands the current text, caret start and selection length to Tables::InsertAtCaret along with the
// number to add.
void InsertFunctionAtCaret(Tables::TextTarget& box, std::string_view number)
{
    const std::string text = box.Text();
    const std::string_view trimmed = Tables::TrimBlanks(text);
    // The comparison is case-sensitive, so lower-case "none" is kept as macro text and the number
    // goes in at the caret.
    if (trimmed == "NONE STORED" || trimmed == "NONE") {
        // The word is no macro: the number replaces it, wherever the caret was.
        Tables::InsertAtCaret(box, "", 0, 0, number);
        return;
    }
    Tables::InsertAtCaret(box, text, box.SelStart(), box.SelLength(), number);
}

int fCheckMacroSubsetRange(std::string_view text)
{
    // Exactly six characters, three per number, so a number needs leading zeros: 5 must be written
    // "005".
    if (text.size() != 6)
        return 8;
    const std::string_view first = text.substr(0, 3);
    const std::string_view last = text.substr(3, 3);
    // Each half must pass fCheckNumberOrNone within 1..105.
    if (Declarations::fCheckNumberOrNone(first, 1, 105) != 0 || Declarations::fCheckNumberOrNone(last, 1, 105) != 0)
        return 8;
    // Reached only after both halves passed, which the dereferences assume. Example: "005090"
    // gives 0, "090005" gives 8 and "005005" gives 0.
    return *Numbers::DigitString(first) > *Numbers::DigitString(last) ? 8 : 0;
}

} // namespace Init_Macros
