/*
 * Keeps the timeout-reset-point and tail-message option tables for combo fills and code look-ups.
 * It also checks an ID speak time against a pending-ID timer given in minutes, returning 0 when
 * valid and 8 otherwise.
 */
#include "tables/init_timers.h"

#include "platform/numbers.h"
#include "tables/input_checks.h"
#include "tables/option_table.h"

namespace Init_Timers {

namespace {
Tables::OptionTable TOTResetPoints;
Tables::OptionTable TailMessageNums;
} // namespace

void InitTOTResetPoints()
{
    TOTResetPoints = {
        {"After COS", "0"},      {"After CT Seg 1", "1"}, {"After CT Seg 2", "2"},
        {"After CT Seg 3", "3"}, {"After CT Seg 4", "4"},
    };
}

void FillTOTResetCombo(Tables::ListTarget& combo) { Tables::FillList(combo, TOTResetPoints); }

void InitTailMessageNums() { TailMessageNums = {{"NONE", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}}; }

void FillTailMessageNumCombo(Tables::ListTarget& combo) { Tables::FillList(combo, TailMessageNums); }

int fTailMessageNumIndex(std::string_view code) { return Tables::IndexOfCode(TailMessageNums, code); }

int fCheckIDSpeakTime(std::string_view value, std::string_view minutes)
{
    if (Declarations::fCheckNumberOrNone(value, 0, 15300) != 0)
        return 8;
    // A pending-ID timer that is switched off sets no bound.
    if (minutes == "NONE")
        return 0;
    if (!Tables::ReadsAsNumber(minutes))
        return 8;
    const double limitMinutes = Numbers::Val(minutes);
    // Zero minutes, like "NONE", sets no bound.
    if (limitMinutes == 0)
        return 0;
    // Example: value "600" with minutes "10" passes since 600 <= 600, while "601" fails; a value
    // of "NONE" counts as 0 seconds.
    const double seconds = value == "NONE" ? 0 : Numbers::Val(value);
    return seconds <= limitMinutes * 60 ? 0 : 8;
}

} // namespace Init_Timers
