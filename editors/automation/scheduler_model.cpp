/*
 * Builds the scheduler's field table and adds the rules the generic edit model leaves out.
 * Setpoint fields are arrays of SetPoints entries that share the SetPointChanged flags. Each
 * daylight-saving field has count 0 and is read at index 1, and all of them share DSTChanged; each
 * readback option and the clock correction have a flag of their own. Enabled ties fields to the
 * working values of others, Shown blanks DST month lists stored as "NONE", and ApplyCheck never
 * refuses but marks the file unsaved while any scheduler flag is pending.
 */
#include "editors/automation/scheduler_model.h"

#include "tables/init_macros.h"
#include "tables/init_scheduler.h"
#include "tables/input_checks.h"

#include <string>

namespace Scheduler {

using namespace Editors;
using Declarations::Items;

namespace {

// The EEPROM setting is read once, here, for the macro list.
std::vector<Field> SchedulerFields(Declarations::Store& store)
{
    const FlagRef setPoint = FlagOf(&Items::SetPointChanged);
    const FlagRef dst = FlagOf(&Items::DSTChanged);
    const bool eeprom = store.HasEEPROM;
    std::vector<Field> f;
    f.push_back(ListField("HoursSet", SetPoints, ItemOf(&Items::Hours), setPoint, Init_Scheduler::FillStartHourCombo,
                          Form::TwoDigits));
    f.push_back(ListField("MinutesSet", SetPoints, ItemOf(&Items::Minutes), setPoint, Init_Scheduler::FillMinutesCombo,
                          Form::TwoDigits));
    f.push_back(ListField("DOWSet", SetPoints, ItemOf(&Items::DOW), setPoint, Init_Scheduler::FillDayOfWeekCombo));
    f.push_back(ListField("MonthToRunSet", SetPoints, ItemOf(&Items::MonthToRun), setPoint,
                          Init_Scheduler::FillMonthToRunCombo));
    f.push_back(
        ListField("DSTMonthStartSet", 0, ItemOf(&Items::DSTMonthStart), dst, Init_Scheduler::FillDSTMonthCombo));
    f.push_back(ListField("DSTMonthStopSet", 0, ItemOf(&Items::DSTMonthStop), dst, Init_Scheduler::FillDSTMonthCombo));
    f.push_back(ListField("DSTWeekStartSet", 0, ItemOf(&Items::DSTWeekStart), dst, Init_Scheduler::FillDSTWeekCombo));
    f.push_back(ListField("DSTWeekStopSet", 0, ItemOf(&Items::DSTWeekStop), dst, Init_Scheduler::FillDSTWeekCombo));
    f.push_back(ListField("DSTStartHourSet", 0, ItemOf(&Items::DSTStartHour), dst, Init_Scheduler::FillDSTHourCombo));
    f.push_back(ListField("DSTEndHourSet", 0, ItemOf(&Items::DSTEndHour), dst, Init_Scheduler::FillDSTHourCombo));
    f.push_back(ListField("WeekSet", SetPoints, ItemOf(&Items::Week), setPoint, Init_Scheduler::FillWeekOfMonthCombo));
    f.push_back(ListField(
        "MacroSet", SetPoints, ItemOf(&Items::MacroToRun), setPoint,
        [eeprom](Tables::ListTarget& list) { Init_Macros::FillMacroNumCombo(list, eeprom); }, Form::TwoDigits));
    f.push_back(CheckBoxField("DOMEnable", SetPoints, ItemOf(&Items::Monthly), setPoint));
    f.push_back(CheckBoxField("SayYearSet", 0, ItemOf(&Items::SayYear), FlagOf(&Items::SayYearChanged)));
    f.push_back(CheckBoxField("TwentyFourSet", 0, ItemOf(&Items::TwentyFour), FlagOf(&Items::TwentyFourChanged)));
    f.push_back(CheckBoxField("HoursSelect", 0, ItemOf(&Items::SayHour), FlagOf(&Items::SayHourChanged)));

    // Clock correction accepts an optional leading "A" or "a", then whatever fCheckNumberOrNone
    // accepts for 0..59, so "A15" is checked as "15".
    Field correction = TextBoxField(
        "ClockCorrectionSet", 0, ItemOf(&Items::ClockCorrection), FlagOf(&Items::ClockCorrectionChanged), Kind::Text,
        ClockCorrectionCode,
        [](const EditModel&, const std::string& value, int) {
            std::string_view rest = value;
            if (!rest.empty() && (rest.front() == 'A' || rest.front() == 'a'))
                rest.remove_prefix(1);
            return Declarations::fCheckNumberOrNone(rest, 0, 59);
        },
        Fixed("Clock correction must be an integer between 0 and 59, with a leading 'A' allowed to indicate "
              "negative correction"),
        Fixed("Clock Corrections"));
    f.push_back(correction);
    return f;
}

} // namespace

SchedulerModel::SchedulerModel(Declarations::Store& store)
    : EditModel(store, store.SchedulerEditState, SchedulerFields(store),
                {"This will cancel all Scheduler changes made since your last Scehduler 'Apply' or Scheduler "
                 "'Cancel'\r\n\r\nIt does not cancel any 'Set Clock' or 'Date Format' changes because those were "
                 "processed immediately upon your input",
                 "SCHEDULER CANCEL CHANGES"})
{
}

void SchedulerModel::Shown()
{
    // Choosing row -1 shows no row; only index 1 is read, since the DST fields hold a single
    // value.
    for (const char* month : {"DSTMonthStartSet", "DSTMonthStopSet"}) {
        const int f = Find(month);
        if (Stored(f, 1) == "NONE")
            Choose(f, 1, -1);
    }
}

void SchedulerModel::ChooseSetPoint(int setPoint)
{
    // An out-of-range setpoint is ignored; choosing only moves currentSetPoint_ and changes no
    // working value.
    if (setPoint >= 1 && setPoint <= SetPoints)
        currentSetPoint_ = setPoint;
}

bool SchedulerModel::Enabled(int f, int i) const
{
    // Every rule reads working values, so enabling follows edits not yet applied. The week of
    // setpoint i depends on DOMEnable at the same i, while the DST rule depends only on the start
    // month's value at index 1 not being "0".
    const std::string& name = field(f).control;
    if (name == "WeekSet")
        return Working(Find("DOMEnable"), i) == "1";
    if (name == "DSTWeekStartSet" || name == "DSTMonthStopSet" || name == "DSTWeekStopSet" || name == "DSTEndHourSet")
        return Working(Find("DSTMonthStartSet"), 1) != "0";
    if (name == "HoursSelect")
        return Working(Find("TwentyFourSet"), 1) == "1";
    if (name == "ClockCorrectionSet")
        return !store().HasRTC;
    return true;
}

std::optional<Refusal> SchedulerModel::ApplyCheck()
{
    // Scans the DST, readback and correction flags and all 40 setpoint flags; any flag still
    // Changed clears DataSaved. No refusal is ever returned.
    Store& s = store();
    bool pending = s.DSTChanged == Declarations::Changed || s.SayYearChanged == Declarations::Changed
        || s.SayHourChanged == Declarations::Changed || s.TwentyFourChanged == Declarations::Changed
        || s.ClockCorrectionChanged == Declarations::Changed;
    for (int i = 1; i <= SetPoints; ++i)
        pending = pending || s.SetPointChanged[i] == Declarations::Changed;
    if (pending)
        s.DataSaved = false;
    return std::nullopt;
}

} // namespace Scheduler
