/*
 * Lists, once, the factory that builds each tab's editor view, paired with its tab. EditorFactory
 * scans this list to find a tab's factory and wraps each view it returns in a HostedEditor.
 */
#include "shell/ui/editor_registry.h"

#include "editors/automation/ui/alarms_remote_window.h"
#include "editors/automation/ui/analog_window.h"
#include "editors/automation/ui/macros_window.h"
#include "editors/automation/ui/message_macros_window.h"
#include "editors/automation/ui/scheduler_window.h"
#include "editors/automation/ui/special_codes_window.h"
#include "editors/port/ui/courtesy_window.h"
#include "editors/port/ui/dtmf_window.h"
#include "editors/port/ui/id_window.h"
#include "editors/port/ui/port_switches_window.h"
#include "editors/port/ui/timers_window.h"

namespace EditorRegistry {

const std::vector<Entry>& Entries()
{
    using Shell::Tab;
    // A function-local static, built on the first call and shared afterwards. Order need not
    // follow tab order, since lookups match on the tab field. Each lambda returns a new view with
    // no parent; HostedEditor puts it in its layout, which gives it one.
    static const std::vector<Entry> entries = {
        {Tab::Timers, [] { return new TimersWindow; }},
        {Tab::Courtesy, [] { return new CourtesyWindow; }},
        {Tab::ID, [] { return new IDWindow; }},
        {Tab::DTMF, [] { return new DTMFWindow; }},
        {Tab::SpecialCodes, [] { return new SpecialCodesWindow; }},
        {Tab::PortSwitches, [] { return new PortSwitchesWindow; }},
        {Tab::Analog, [] { return new AnalogWindow; }},
        {Tab::Scheduler, [] { return new SchedulerWindow; }},
        {Tab::Macros, [] { return new MacrosWindow; }},
        {Tab::Alarms_Remote, [] { return new AlarmsRemoteWindow; }},
        {Tab::MessageMacros, [] { return new MessageMacrosWindow; }},
    };
    return entries;
}

} // namespace EditorRegistry
