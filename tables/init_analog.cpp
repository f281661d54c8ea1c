/*
 * Holds the meter-type and meter-alarm-type tables with their list fills and code-to-row look-ups,
 * fixed 1 to 8 number lists, and the analog trip value check. Each Init function must run before
 * its table's fill or index call, which otherwise see an empty table.
 */
#include "tables/init_analog.h"

#include "tables/input_checks.h"
#include "tables/option_table.h"

namespace Init_Analog {

namespace {
Tables::OptionTable MeterTypes;
Tables::OptionTable MeterAlarmTypes;
} // namespace

void InitMeterTypes()
{
    MeterTypes = {
        {"OFF", "0"}, {"Volts", "1"}, {"Amps", "2"}, {"Watts", "3"}, {"Degrees", "4"}, {"MPH", "5"}, {"Percent", "6"},
    };
}

void FillMeterTypeCombo(Tables::ListTarget& combo) { Tables::FillList(combo, MeterTypes); }
int fMeterTypeIndex(std::string_view code) { return Tables::IndexOfCode(MeterTypes, code); }

void InitMeterAlarmTypes() { MeterAlarmTypes = {{"Disabled", "0"}, {"Low", "1"}, {"High", "2"}}; }

void FillMeterAlarmTypeCombo(Tables::ListTarget& combo) { Tables::FillList(combo, MeterAlarmTypes); }
int fMeterAlarmTypeIndex(std::string_view code) { return Tables::IndexOfCode(MeterAlarmTypes, code); }

void FillMeterAlarmNumCombo(Tables::ListTarget& combo) { Tables::FillCount(combo, 8); }
void FillMeterNumCombo(Tables::ListTarget& combo) { Tables::FillCount(combo, 8); }

int fCheckTripValue(std::string_view text)
{
    // An empty field is rejected here, before the optional marker is looked at.
    if (text.empty())
        return 8;
    // Only the first character is tested, so "A1200" is checked as 1200, while "AA1" leaves "A1"
    // for fCheckNumber.
    if (text.front() == 'A' || text.front() == 'a')
        text.remove_prefix(1);
    return Declarations::fCheckNumber(text, 0, 35000);
}

} // namespace Init_Analog
