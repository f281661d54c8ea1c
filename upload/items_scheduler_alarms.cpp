// Upload items of the scheduler, clock options, meters and alarms.
#include "upload/items.h"

#include "platform/numbers.h"
#include "store/item_counts.h"

#include <optional>

namespace Upload::Items {

namespace {

constexpr int MeterAlarms = 8;

std::string n(int i) { return std::to_string(i); }

// A value handed whole to the key player as one key.
Keys one(const std::string& v) { return {v}; }

// At least two digits ("3" is "03"); a text that is no number stays as it is.
std::string two(const std::string& v)
{
    const auto number = Numbers::DigitString(v);
    if (!number)
        return v;
    return *number < 10 ? "0" + std::to_string(*number) : std::to_string(*number);
}

// One setting of the controller as a whole with its value as one key.
Item clockOption(const Context& ctx, std::string name, const char* code, const std::string& value, int& flag)
{
    Keys keys = Context::command(std::string("*") + code);
    append(keys, one(value));
    keys.push_back(ctx.terminator());
    return Item::single(std::move(name), ctx.selected(flag), std::string("1*") + code + value, std::move(keys), flag);
}

// The month of a setpoint's tone form: one character as one key, else its
// first two characters each as the key of its digit. Any other month (stored
// "NONE", or empty) has no keys: playing "0" would run it every month.
std::optional<Keys> monthKeys(const std::string& m)
{
    if (m.size() == 1)
        return one(m);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (m.size() >= 2 && isDigit(m[0]) && isDigit(m[1]))
        return Keys{std::string(1, m[0]), std::string(1, m[1])};
    return std::nullopt;
}

Item setpoint(const Context& ctx, int i)
{
    Declarations::Store& s = ctx.store;
    const std::string day = s.Monthly[i] == "1" ? s.Week[i] + s.DOW[i] : s.DOW[i];
    const std::string& h = s.Hours[i];
    const std::string hour = (h == "99" || h == "0A" || h == "254") ? "99" : h;
    const std::string month = s.MonthToRun[i] == "0" ? "00" : s.MonthToRun[i];

    Item item;
    item.name = "SetPoint(" + n(i) + ")";
    item.selected = ctx.selected(s.SetPointChanged[i]);
    item.lines.push_back(
        Line{"1*4001" + n(i) + "*" + day + "*" + month + "*" + hour + "*" + s.Minutes[i] + "*" + s.MacroToRun[i]});
    // No terminator: the sequence ends with the star key.
    item.keys = Context::command("*4001");
    append(item.keys, Context::digits(n(i)));
    item.keys.push_back("11");
    append(item.keys, Context::digits(day));
    item.keys.push_back("11");
    if (const auto month = monthKeys(s.MonthToRun[i]))
        append(item.keys, *month);
    else
        item.noToneForm = NoToneForm::SetpointMonth;
    for (const std::string* field : std::initializer_list<const std::string*>{&hour, &s.Minutes[i], &s.MacroToRun[i]}) {
        item.keys.push_back("11");
        append(item.keys, Context::digits(*field));
    }
    item.keys.push_back("11");
    item.flags = {&s.SetPointChanged[i]};
    std::string* stored = &s.MonthToRun[i];
    item.beforeSerial = [stored] {
        if (*stored == "0")
            *stored = "00";
    };
    return item;
}

} // namespace

List schedulerClock(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int i = 1; i <= Declarations::Counts::Setpoints; ++i)
        items.push_back(setpoint(ctx, i));

    // The daylight-saving rule goes as two items under one flag, cleared
    // once both have gone out.
    Item months;
    months.name = "DSTMonths";
    months.selected = ctx.selected(s.DSTChanged);
    months.lines = {Line{"1*21311" + two(s.DSTMonthStart) + s.DSTWeekStart},
                    Line{"1*21310" + two(s.DSTMonthStop) + s.DSTWeekStop}};
    months.keys = ctx.keys("*31311", two(s.DSTMonthStart) + s.DSTWeekStart);
    append(months.keys, ctx.keys("*31310", two(s.DSTMonthStop) + s.DSTWeekStop));
    // A month "NONE" or empty plays no key, and the week would be taken for it.
    for (const std::string* month : {&s.DSTMonthStart, &s.DSTMonthStop})
        if (month->empty() || *month == "NONE")
            months.noToneForm = NoToneForm::DstMonth;
    items.push_back(std::move(months));

    Item hours;
    hours.name = "DSTHours";
    hours.selected = ctx.selected(s.DSTChanged);
    hours.lines = {Line{"1*21321" + two(s.DSTStartHour)}, Line{"1*21322" + two(s.DSTEndHour)}};
    // Over the air the hours go as stored, not padded.
    hours.keys = ctx.keys("*31321", s.DSTStartHour);
    append(hours.keys, pause(250));
    append(hours.keys, ctx.keys("*31322", s.DSTEndHour));
    hours.flags = {&s.DSTChanged};
    items.push_back(std::move(hours));

    items.push_back(clockOption(ctx, "SayYear", "5102", s.SayYear, s.SayYearChanged));
    items.push_back(clockOption(ctx, "TwentyFour", "5103", s.TwentyFour, s.TwentyFourChanged));
    items.push_back(clockOption(ctx, "SayHour", "5104", s.SayHour, s.SayHourChanged));
    // With the RTC board the correction is never sent; its step still counts.
    Item correction =
        Item::single("ClockCorrection", ctx.selected(s.ClockCorrectionChanged) && !s.HasRTC,
                     "1*5105" + s.ClockCorrection, ctx.keys("*5105", s.ClockCorrection), s.ClockCorrectionChanged);
    items.push_back(std::move(correction));
    return items;
}

List analogMeters(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int c = 1; c <= Declarations::Counts::AnalogChannels; ++c) {
        Item item;
        item.name = "Meter(" + n(c) + ")";
        item.selected = ctx.selected(s.MeterChanged[c]);
        item.lines.push_back(Line{"1*2064" + n(c) + "*" + s.Meter[c] + "*" + s.RealLow[c] + "*" + s.MeterLow[c] + "*"
                                  + s.RealHigh[c] + "*" + s.MeterHigh[c] + "*"});
        item.keys = Context::command("*2064");
        append(item.keys, one(n(c)));
        item.keys.push_back("11");
        append(item.keys, one(s.Meter[c]));
        for (const std::string* field : {&s.RealLow[c], &s.MeterLow[c], &s.RealHigh[c], &s.MeterHigh[c]}) {
            item.keys.push_back("11");
            append(item.keys, Context::digits(*field));
        }
        item.keys.push_back("11");
        item.keys.push_back(ctx.terminator());
        item.flags = {&s.MeterChanged[c]};
        items.push_back(std::move(item));
    }
    // Element 9 of the channel flags belongs to the reference voltage.
    items.push_back(Item::single("Vref", ctx.selected(s.MeterChanged[9]), "1*2065" + s.Vref, ctx.keys("*2065", s.Vref),
                                 s.MeterChanged[9]));

    // A changed alarm goes as its definition here and as its enable below;
    // only the enable clears the flag.
    for (int a = 1; a <= MeterAlarms; ++a) {
        Item item;
        item.name = "MeterAlarm(" + n(a) + ")";
        item.selected = ctx.selected(s.MeterAlarmChanged[a]);
        item.lines.push_back(Line{"1*2066" + n(a) + "*" + s.MeterNum[a] + "*" + s.MeterAlarmType[a] + "*"
                                  + s.MeterSetPoint[a] + "*" + s.MeterMacro[a] + "*"});
        item.keys = Context::command("*2066");
        append(item.keys, one(n(a)));
        for (const std::string* field : {&s.MeterNum[a], &s.MeterAlarmType[a]}) {
            item.keys.push_back("11");
            append(item.keys, one(*field));
        }
        for (const std::string* field : {&s.MeterSetPoint[a], &s.MeterMacro[a]}) {
            item.keys.push_back("11");
            append(item.keys, Context::digits(*field));
        }
        item.keys.push_back("11");
        item.keys.push_back(ctx.terminator());
        items.push_back(std::move(item));
    }
    for (int a = 1; a <= MeterAlarms; ++a) {
        const std::string enable = s.MeterAlarmType[a] == "0" ? "0" : "1";
        Keys keys = Context::command("1600");
        append(keys, one(n(a)));
        append(keys, one(enable));
        keys.push_back(ctx.terminator());
        // No star: port digit 1 and code 1600.
        items.push_back(Item::single("MeterAlarmEnable(" + n(a) + ")", ctx.selected(s.MeterAlarmChanged[a]),
                                     "11600" + n(a) + enable, std::move(keys), s.MeterAlarmChanged[a]));
    }
    return items;
}

List logicAlarmMacros(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int i = 1; i <= Declarations::Counts::LogicAlarms; ++i) {
        struct Side {
            const char* name;
            const char* code;
            std::string& value;
            int& flag;
        };
        for (const Side& side :
             {Side{"AlarmLowMacroNum", "2101", s.AlarmLowMacroNum[i], s.AlarmLowMacroNumChanged[i]},
              Side{"AlarmHighMacroNum", "2102", s.AlarmHighMacroNum[i], s.AlarmHighMacroNumChanged[i]}}) {
            Keys keys = Context::command(std::string("*") + side.code);
            append(keys, one(n(i)));
            append(keys, Context::digits(side.value));
            keys.push_back(ctx.terminator());
            // Macro "0" is no macro: nothing is sent and the flag stays.
            items.push_back(
                Item::single(std::string(side.name) + "(" + n(i) + ")", ctx.selected(side.flag) && side.value != "0",
                             std::string("1*") + side.code + n(i) + side.value, std::move(keys), side.flag));
        }
    }
    return items;
}

List logicAlarmEnables(const Context& ctx)
{
    Declarations::Store& s = ctx.store;
    List items;
    for (int i = 1; i <= Declarations::Counts::LogicAlarms; ++i) {
        // The serial form puts the alarm before the code "91", the tone form
        // the code "19" before the alarm.
        Keys keys = Context::command("19");
        append(keys, one(n(i)));
        append(keys, one(s.Alarm[i]));
        keys.push_back(ctx.terminator());
        items.push_back(Item::single("Alarm(" + n(i) + ")", ctx.selected(s.AlarmChanged[i]),
                                     "1" + n(i) + "91" + s.Alarm[i], std::move(keys), s.AlarmChanged[i]));
    }
    return items;
}

} // namespace Upload::Items
