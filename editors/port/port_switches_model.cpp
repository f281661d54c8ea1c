/*
 * Builds the Port Switches field table and adds two behaviours on top of the EditModel frame.
 * PortSwitchesFields lists every field, and its order fixes the field indexes. The base
 * constructor receives that table and the cancel prompt, so the Find in the member initializer
 * already has fields to search. Edited reports a newly chosen timer unit through onTimerUnit as
 * soon as it is edited. AfterStore runs after Apply has written the store, and it clears DataSaved
 * while any listed per-port flag still reads Changed.
 */
#include "editors/port/port_switches_model.h"

#include "tables/init_port_switches.h"

namespace PortSwitches {

using namespace Editors;
using Declarations::Items;

namespace {

// A per-port RSSI box (count 3) that takes "NONE" or a whole number from 0 to 100. All ports share
// one changed-flag array, RSSIChanged, so the low and high thresholds of a port mark the same
// flag. The title carries the port number between "WhichPort " and ": " plus the given name.
Field Rssi(std::string control, ItemRef item, std::string name)
{
    Field f = TextBoxField(std::move(control), 3, std::move(item), FlagOf(&Items::RSSIChanged), Kind::Text, 0,
                           NumberOrNone(0, 100), Fixed("RSSI Value invalid, must be between 0 and 100"),
                           Numbered("WhichPort ", ": " + name));
    f.blanks = Blanks::TrimUpper;
    // An empty box stays empty, and the check refuses it.
    f.emptyValue = "";
    return f;
}

// An option pair sets its "1" button for exactly "1" and its other button
// for anything else.
Field OptionPair(std::string control, int count, ItemRef item, FlagRef flag, std::vector<Row> buttons)
{
    Field f = OptionField(std::move(control), count, std::move(item), std::move(flag), std::move(buttons));
    // Only the exact text "1" shows as "1", and anything else, including "" or "2", lights the "0"
    // button. For TxKeyHoursSelect, "1" shows Hours and "" shows Minutes.
    f.shown = [](const std::string& working) -> std::string { return working == "1" ? "1" : "0"; };
    return f;
}

// Count 3 gives one value per port, and count 0 is used only for the two controller-wide settings
// at the end. Field indexes follow push order, but other code finds fields by control name, so
// reordering is safe only where no index is cached before construction ends.
std::vector<Field> PortSwitchesFields()
{
    std::vector<Field> f;
    f.push_back(CheckBoxField("TxEnable", 3, ItemOf(&Items::TxEnable), FlagOf(&Items::TxEnableChanged)));
    f.push_back(CheckBoxField("RxEnable", 3, ItemOf(&Items::RxEnable), FlagOf(&Items::RxEnableChanged)));
    f.push_back(CheckBoxField("FDup", 3, ItemOf(&Items::FDup), FlagOf(&Items::FDupChanged)));
    // The access-mode rows come from FillAccessModeCombo.
    f.push_back(ListField("AccessMode", 3, ItemOf(&Items::PLAccess), FlagOf(&Items::PLAccessChanged),
                          Init_PortSwitches::FillAccessModeCombo));
    f.push_back(CheckBoxField("DTMFEnable", 3, ItemOf(&Items::DTMFEnable), FlagOf(&Items::DTMFEnableChanged)));
    f.push_back(CheckBoxField("DTMFNeedPL", 3, ItemOf(&Items::DTMFNeedPL), FlagOf(&Items::DTMFNeedPLChanged)));
    f.push_back(CheckBoxField("DTMFMute", 3, ItemOf(&Items::DTMFMute), FlagOf(&Items::DTMFMuteChanged)));
    f.push_back(CheckBoxField("DTMFCovertone", 3, ItemOf(&Items::DTMFCovertone), FlagOf(&Items::DTMFCovertoneChanged)));
    f.push_back(CheckBoxField("MonMix", 3, ItemOf(&Items::MonMix), FlagOf(&Items::MonMixChanged)));
    f.push_back(CheckBoxField("Kerchunk", 3, ItemOf(&Items::Kerchunk), FlagOf(&Items::KerchunkChanged)));
    f.push_back(
        CheckBoxField("SpeechOverride", 3, ItemOf(&Items::SpeechOverride), FlagOf(&Items::SpeechOverrideChanged)));
    f.push_back(CheckBoxField("SpeechIDOverride", 3, ItemOf(&Items::SpeechIDOverride),
                              FlagOf(&Items::SpeechIDOverrideChanged)));
    // Rows pair a caption with the stored number, which is 0 or 1.
    f.push_back(OptionPair("PLCOS", 3, ItemOf(&Items::CTCSSCT), FlagOf(&Items::CTCSSCTChanged),
                           {{"Timer Starts After COS", 0}, {"Timer Starts After CT", 1}}));
    f.push_back(CheckBoxField("PLID", 3, ItemOf(&Items::CTCSSID), FlagOf(&Items::CTCSSIDChanged)));
    f.push_back(OptionPair("PLLow", 3, ItemOf(&Items::PLEncodePolarity), FlagOf(&Items::PLEncodePolarityChanged),
                           {{"Lo", 0}, {"Hi", 1}}));
    f.push_back(OptionPair("COSCloseSet", 3, ItemOf(&Items::COSClose), FlagOf(&Items::COSCloseChanged),
                           {{"COS", 0}, {"Tone", 1}}));
    f.push_back(Rssi("RSSILowSet", ItemOf(&Items::RSSILow), "RSSILow"));
    f.push_back(Rssi("RSSIHighSet", ItemOf(&Items::RSSIHigh), "RSSIHigh"));
    f.push_back(OptionPair("IDCOSSelect", 3, ItemOf(&Items::IDStartSelect), FlagOf(&Items::IDStartSelectChanged),
                           {{"On COS", 0}, {"On PTT", 1}}));
    f.push_back(CheckBoxField("AllowTerminatorSpeechSet", 0, ItemOf(&Items::AllowTerminatorSpeech),
                              FlagOf(&Items::AllowTerminatorSpeechChanged)));
    // The rows are listed Hours (1) then Minutes (0), the reverse of the other pairs. The stored
    // number, not the row position, decides what is shown.
    f.push_back(OptionPair("TxKeyHoursSelect", 0, ItemOf(&Items::TxKeySelect), FlagOf(&Items::TxKeySelectChanged),
                           {{"Hours", 1}, {"Minutes", 0}}));
    return f;
}

} // namespace

// The base class is constructed first and takes the whole field table. Only after that is
// timerUnit_ set by Find on the table.
PortSwitchesModel::PortSwitchesModel(Declarations::Store& store)
    : EditModel(store, store.PortSwitchesEditState, PortSwitchesFields(),
                {"This will cancel all Port Switch changes made since your last Port Switch 'Apply' or Port Switch "
                 "'Cancel Changes'",
                 "PORT SWITCH CANCEL CHANGES"}),
      timerUnit_(Find("TxKeyHoursSelect"))
{
}

// The handler is limited to the timer-unit field, and only once a row is actually chosen.
// onTimerUnit may be unset, so it is tested before the call. Working "1" means hours, and any
// other value means minutes.
void PortSwitchesModel::Edited(int f, int i)
{
    if (f == timerUnit_ && ChosenRow(f, i) >= 0 && onTimerUnit)
        onTimerUnit(Working(f, i) == "1");
}

void PortSwitchesModel::AfterStore()
{
    // A port's flags still pending from an earlier Apply mean the file lacks
    // them too; the ID timer start and the two controller-wide settings
    // count only when this Apply changed them.
    const Items& s = store();
    // Ports are indexed 1 to 3, and index 0 of each flag array is never read here. One matching
    // flag is enough to clear DataSaved.
    for (int p = 1; p <= 3; ++p) {
        for (const auto* flags :
             {&s.TxEnableChanged, &s.RxEnableChanged, &s.FDupChanged, &s.PLAccessChanged, &s.DTMFEnableChanged,
              &s.DTMFNeedPLChanged, &s.DTMFMuteChanged, &s.DTMFCovertoneChanged, &s.MonMixChanged, &s.KerchunkChanged,
              &s.SpeechOverrideChanged, &s.SpeechIDOverrideChanged, &s.CTCSSCTChanged, &s.CTCSSIDChanged,
              &s.PLEncodePolarityChanged, &s.COSCloseChanged, &s.RSSIChanged})
            if ((*flags)[p] == Declarations::Changed)
                store().DataSaved = false;
    }
}

} // namespace PortSwitches
