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
    Field f;
    f.control = std::move(control);
    f.count = Channels;
    f.item = std::move(item);
    f.flag = FlagOf(&Items::MeterChanged);
    f.editCode = code;
    f.check = [](const EditModel&, const std::string& value, int) { return Declarations::fCheckNumber(value, 0, 32767); };
    f.message = Fixed(name + " invalid, must be between 0 and 32767");
    f.title = Fixed(name);
    return f;
}

Field AlarmList(std::string control, ItemRef item, std::function<void(Tables::ListTarget&)> fill, Form form)
{
    Field f;
    f.control = std::move(control);
    f.count = Alarms;
    f.item = std::move(item);
    f.flag = FlagOf(&Items::MeterAlarmChanged);
    f.kind = Kind::List;
    f.mark = Mark::Background;
    f.fill = std::move(fill);
    f.form = form;
    return f;
}

std::vector<Field> AnalogFields(Declarations::Store& store)
{
    std::vector<Field> f;
    Field type;
    type.control = "MeterType";
    type.count = Channels;
    type.item = ItemOf(&Items::Meter);
    type.flag = FlagOf(&Items::MeterChanged);
    type.kind = Kind::List;
    type.mark = Mark::TextColour;
    type.fill = Init_Analog::FillMeterTypeCombo;
    f.push_back(type);
    f.push_back(Level("RealLowSetting", ItemOf(&Items::RealLow), RealLowCode, "Real Low"));
    f.push_back(Level("MeterLowSetting", ItemOf(&Items::MeterLow), MeterLowCode, "Meter Low"));
    f.push_back(Level("RealHighSetting", ItemOf(&Items::RealHigh), RealHighCode, "Real High"));
    f.push_back(Level("MeterHighSetting", ItemOf(&Items::MeterHigh), MeterHighCode, "Meter High"));

    Field vref;
    vref.control = "VrefSetting";
    vref.item = ItemOf(&Items::Vref);
    // The reference shares the channels' flag array, as its ninth member.
    vref.flag = [](Declarations::Store& s, int) -> int& { return s.MeterChanged[9]; };
    vref.editCode = VrefCode;
    vref.check = NumberOrNone(0, 520);
    vref.message = Fixed("VREF invalid, must be between 0 and 520");
    vref.title = Fixed("VREF");
    f.push_back(vref);

    f.push_back(AlarmList("MeterAlarmTypeSet", ItemOf(&Items::MeterAlarmType), Init_Analog::FillMeterAlarmTypeCombo,
                          Form::Plain));
    f.push_back(AlarmList("MeterNumSet", ItemOf(&Items::MeterNum), Init_Analog::FillMeterNumCombo, Form::Plain));
    Field trip;
    trip.control = "MeterSetPointSet";
    trip.count = Alarms;
    trip.item = ItemOf(&Items::MeterSetPoint);
    trip.flag = FlagOf(&Items::MeterAlarmChanged);
    trip.kind = Kind::Text;
    trip.editCode = TripValueCode;
    trip.check = [](const EditModel&, const std::string& value, int) { return Init_Analog::fCheckTripValue(value); };
    trip.message = Fixed("Trip Value invalid, must be between 0 and 35000 with a leading 'A' allowed to indicate "
                         "negative");
    trip.title = Fixed("Meter Trip Value");
    f.push_back(trip);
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

void AnalogModel::MarkAlarmForms()
{
    const int state = EditState();
    for (const char* name : {"MeterAlarmTypeSet", "MeterNumSet", "MeterSetPointSet", "MeterMacroSet"}) {
        const int f = Find(name);
        for (int a = 1; a <= Alarms; ++a) {
            if (field(f).kind == Kind::List) {
                if (ChosenRow(f, a) >= 0)
                    Choose(f, a, ChosenRow(f, a));
            } else {
                Type(f, a, Text(f, a));
            }
        }
    }
    store().AnalogEditState = state;
}

void AnalogModel::ChooseAlarm(int alarm)
{
    if (alarm >= 1 && alarm <= Alarms)
        currentAlarm_ = alarm;
}

} // namespace Analog
