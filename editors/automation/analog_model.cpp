/*
 * Builds the analog meter editor's field table and hands it, with the cancel text, to EditModel,
 * which does all loading, showing and storing. Level makes the four channel value boxes and
 * AlarmList the alarm lists, each as an array over the channels or the alarms. ChooseAlarm only
 * moves which alarm is in front.
 */
#include "editors/automation/analog_model.h"

#include "tables/init_analog.h"
#include "tables/init_macros.h"
#include "tables/input_checks.h"

#include <string>

namespace Analog {

using namespace Editors;
using Declarations::Items;

namespace {

// A channel value box: digits only, 0..32767.
Field Level(std::string control, ItemRef item, int code, const std::string& name)
{
    // Each box spans the eight channels and shares the MeterChanged flag. fCheckNumber accepts 0
    // to 32767, and name supplies both the refusal text and its title.
    return TextBoxField(
        std::move(control), Channels, std::move(item), FlagOf(&Items::MeterChanged), Kind::Number, code,
        [](const EditModel&, const std::string& value, int) { return Declarations::fCheckNumber(value, 0, 32767); },
        Fixed(name + " invalid, must be between 0 and 32767"), Fixed(name));
}

Field AlarmList(std::string control, ItemRef item, Fill fill, Form form)
{
    // Each list spans the eight alarms and shares the MeterAlarmChanged flag.
    return ListField(std::move(control), Alarms, std::move(item), FlagOf(&Items::MeterAlarmChanged), std::move(fill),
                     form);
}

std::vector<Field> AnalogFields(Declarations::Store& store)
{
    std::vector<Field> f;
    f.push_back(ListField("MeterType", Channels, ItemOf(&Items::Meter), FlagOf(&Items::MeterChanged),
                          Init_Analog::FillMeterTypeCombo, Form::Plain, Mark::TextColour));
    f.push_back(Level("RealLowSetting", ItemOf(&Items::RealLow), RealLowCode, "Real Low"));
    f.push_back(Level("MeterLowSetting", ItemOf(&Items::MeterLow), MeterLowCode, "Meter Low"));
    f.push_back(Level("RealHighSetting", ItemOf(&Items::RealHigh), RealHighCode, "Real High"));
    f.push_back(Level("MeterHighSetting", ItemOf(&Items::MeterHigh), MeterHighCode, "Meter High"));
    // The reference shares the channels' flag array, as its ninth member.
    f.push_back(TextBoxField(
        "VrefSetting", 0, ItemOf(&Items::Vref), [](Declarations::Store& s, int) -> int& { return s.MeterChanged[9]; },
        Kind::Number, VrefCode, NumberOrNone(0, 520), Fixed("VREF invalid, must be between 0 and 520"), Fixed("VREF")));
    f.push_back(AlarmList("MeterAlarmTypeSet", ItemOf(&Items::MeterAlarmType), Init_Analog::FillMeterAlarmTypeCombo,
                          Form::Plain));
    f.push_back(AlarmList("MeterNumSet", ItemOf(&Items::MeterNum), Init_Analog::FillMeterNumCombo, Form::Plain));
    f.push_back(TextBoxField(
        "MeterSetPointSet", Alarms, ItemOf(&Items::MeterSetPoint), FlagOf(&Items::MeterAlarmChanged), Kind::Text,
        TripValueCode,
        [](const EditModel&, const std::string& value, int) { return Init_Analog::fCheckTripValue(value); },
        Fixed("Trip Value invalid, must be between 0 and 35000 with a leading 'A' allowed to indicate negative"),
        Fixed("Meter Trip Value")));
    // The EEPROM flag is copied into the lambda here, so the macro list keeps the flag the model
    // had when it was created.
    const bool eeprom = store.HasEEPROM;
    f.push_back(AlarmList(
        "MeterMacroSet", ItemOf(&Items::MeterMacro),
        [eeprom](Tables::ListTarget& list) { Init_Macros::FillMacroNumCombo(list, eeprom); }, Form::TwoDigits));
    return f;
}

} // namespace

AnalogModel::AnalogModel(Declarations::Store& store)
    : EditModel(store, store.AnalogEditState, AnalogFields(store),
                {"This will cancel all Analog changes made since your last Analog 'Apply' or Analog 'Cancel Changes'",
                 "ANALOG CANCEL CHANGES"})
{
}

void AnalogModel::ChooseAlarm(int alarm)
{
    // An alarm outside 1 to 8 is ignored and the current alarm stays as it was.
    if (alarm >= 1 && alarm <= Alarms)
        currentAlarm_ = alarm;
}

} // namespace Analog
