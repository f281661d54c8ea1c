/*
 * Holds the remote-base radio-type and Yaesu-model tables, fills combo lists from them and maps a
 * stored code to its row, and checks remote-base memory fields. InitRadioTypes must run before the
 * fill and index functions, which otherwise see empty tables. The digit check returns 0 or 8; the
 * other checks return 8 for empty text and otherwise what fCheckNumberOrNone gives for their
 * range.
 */
#include "tables/init_alarms_remote.h"

#include "tables/input_checks.h"
#include "tables/option_table.h"

namespace Init_Alarms_Remote {

namespace {
Tables::OptionTable RadioTypes;
Tables::OptionTable YaesuTypes;
} // namespace

// Reassigns both tables whole, so a repeated call leaves the same rows rather than adding more.
void InitRadioTypes()
{
    // clang-format off
    RadioTypes = {
        {"Kenwood Serial", "1"}, {"Icom", "2"},         {"Yaesu", "3"},
        {"Kenwood V7A", "4"},    {"Kelder", "5"},       {"Kenwood G707", "7"},
        {"Kenwood TM-271/281", "8"}, {"Kenwood TM-V71/D710", "9"},
    };
    // clang-format on
    YaesuTypes = {
        {"Non-Yaesu", "0"}, {"FT-100D", "1"}, {"FT-817", "2"}, {"FT-847", "3"}, {"FT-857", "4"}, {"FT-897", "5"},
    };
}

void FillRadioTypeCombo(Tables::ListTarget& combo) { Tables::FillList(combo, RadioTypes); }
void FillYaesuTypeCombo(Tables::ListTarget& combo) { Tables::FillList(combo, YaesuTypes); }
int fRadioTypeIndex(std::string_view code) { return Tables::IndexOfCode(RadioTypes, code); }
int fYaesuTypeIndex(std::string_view code) { return Tables::IndexOfCode(YaesuTypes, code); }

int fCheckDigitsOnly(std::string_view text, int)
{
    // An empty field fails, and only ASCII digits pass, so a sign, blank or decimal point gives 8.
    if (text.empty())
        return 8;
    for (char c : text)
        if (c < '0' || c > '9')
            return 8;
    return 0;
}

int fCheckMemoryCTCSSCode(std::string_view text, int)
{
    // Empty text fails here before fCheckNumberOrNone is asked, with 0 to 49 as its range.
    return text.empty() ? 8 : Declarations::fCheckNumberOrNone(text, 0, 49);
}

int fCheckMemoryCTCSSMode(std::string_view text, int)
{
    return text.empty() ? 8 : Declarations::fCheckNumberOrNone(text, 0, 2);
}

int fCheckMemoryRadioMode(std::string_view text, int)
{
    // Radio modes run from 1 to 5, so 0 goes to fCheckNumberOrNone as out of range.
    return text.empty() ? 8 : Declarations::fCheckNumberOrNone(text, 1, 5);
}

} // namespace Init_Alarms_Remote
