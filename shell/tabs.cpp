/*
 * Holds one fixed record per editor tab, in the order of the Tab enumeration. Each record gives
 * the tab caption, the tool tip, the editor's object name, a member pointer to the store field
 * holding its edit state, and the guard's title and message. Lookups index the array by the enum
 * value, so array order and enum order must agree. CheckUnappliedChanges reads the edit state
 * through that member pointer and, while edits remain, warns and refuses.
 */
#include "shell/tabs.h"

#include "platform/dialogs.h"

namespace Shell {

using ES = Declarations::EditStates;

// Joins the editor's name into a fixed warning by adjacent string literal concatenation, so the
// argument must itself be a string literal.
#define GUARD_TEXT(what)                                                                                               \
    "You have unapplied " what " changes, you must either apply them or cancel them before you can leave "             \
    "the form"

// Entries must stay in Tab order: tabInfo and CheckUnappliedChanges index by the enum value, and
// the tab strip adds its pages in this order, so page index equals Tab value.
const std::array<TabInfo, TabCount> Tabs = {{
    {Tab::Timers, "Timers ", "Set Timer Values", "Timers", &ES::TimersEditState, "Unapplied Timer Changes",
     GUARD_TEXT("Timer")},
    {Tab::Courtesy, "Courtesy Tones", "Program Courtesy Tones", "Courtesy", &ES::CourtesyEditState,
     "Unapplied Courtesy Tone Changes", GUARD_TEXT("Courtesy Tone")},
    {Tab::Macros, "Macros", "Program Command Macros", "Macros", &ES::MacrosEditState, "Unapplied Macro Changes",
     GUARD_TEXT("Macro")},
    {Tab::Scheduler, "Scheduler/Clock", "Program Scheduler and Set Various Clock Parameters", "Scheduler",
     &ES::SchedulerEditState, "Unapplied Scheduler Changes", GUARD_TEXT("Scheduler")},
    {Tab::Analog, "Analog", "Program Analog to Digital Meters", "Analog", &ES::AnalogEditState,
     "Unapplied Analog Changes", GUARD_TEXT("Analog")},
    {Tab::ID, "IDs", "Program IDs", "ID", &ES::IDEditState, "Unapplied ID Changes", GUARD_TEXT("ID")},
    {Tab::MessageMacros, "Messages", "Program Message Macros and Record DVR Tracks", "MessageMacros",
     &ES::MessageMacrosEditState, "Unapplied Messages Changes", GUARD_TEXT("Messages")},
    {Tab::DTMF, "DTMF", "Program DTMF (TouchTone) Memories", "DTMF", &ES::DTMFEditState, "Unapplied DTMF Changes",
     GUARD_TEXT("DTMF")},
    {Tab::Alarms_Remote, "Logic Alarms/Remote Base", "Program Logic Inputs and Remote Base Parameters", "Alarms_Remote",
     &ES::Alarms_RemoteEditState, "Unapplied Alarm/Remote Base Changes", GUARD_TEXT("Alarm/Remote Base")},
    {Tab::SpecialCodes, "Special Codes/Autopatch", "Program Various Parameters and Autopatch", "SpecialCodes",
     &ES::SpecialCodesEditState, "Unapplied Special Codes/Autopatch Changes", GUARD_TEXT("Special Codes/Autopatch")},
    {Tab::PortSwitches, "Port Switches", "Program Various Port Specific Parameters", "PortSwitches",
     &ES::PortSwitchesEditState, "Unapplied Port Switch Changes", GUARD_TEXT("Port Switch")},
}};

#undef GUARD_TEXT

// No bounds check: t must be a real Tab value from 0 to 10.
const TabInfo& tabInfo(Tab t) { return Tabs[static_cast<size_t>(t)]; }

int& EditStateOf(Tab t)
{
    // Binds the store as its EditStates part, and the member pointer picks this tab's field, so
    // the returned reference reads and writes the store itself.
    Declarations::EditStates& states = Declarations::store;
    return states.*(tabInfo(t).editState);
}

int CheckUnappliedChanges(int tabIndex)
{
    // An index outside the tabs, such as -1, lets the command go on.
    if (tabIndex < 0 || tabIndex >= TabCount)
        return GuardPassed;
    const TabInfo& info = Tabs[static_cast<size_t>(tabIndex)];
    // Only the exact NoEdits value passes; any other value counts as unapplied edits.
    if (EditStateOf(info.tab) == Declarations::NoEdits)
        return GuardPassed;
    // Only an OK button is offered; the edits stay as they are, and the caller must stop its
    // command on the refused result.
    Dialogs::MsgBox(info.guardText, Dialogs::OKOnly | Dialogs::Exclamation, info.guardTitle);
    return GuardRefused;
}

} // namespace Shell
