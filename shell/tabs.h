#pragma once
// The eleven editor tabs of the main window, in tab order, and the
// unapplied-changes guard that every command leaving the current editor
// passes first.
#include "store/store.h"

#include <array>
#include <string>

namespace Shell {

enum class Tab : int {
    Timers = 0,
    Courtesy,
    Macros,
    Scheduler,
    Analog,
    ID,
    MessageMacros,
    DTMF,
    Alarms_Remote,
    SpecialCodes,
    PortSwitches,
};
constexpr int TabCount = 11;

struct TabInfo {
    Tab tab;
    const char* caption;
    const char* toolTip;
    const char* editorName;
    int Declarations::EditStates::*editState;
    const char* guardTitle;
    const char* guardText;
};

extern const std::array<TabInfo, TabCount> Tabs;

const TabInfo& tabInfo(Tab t);
// The store's edit state of the tab's editor.
int& EditStateOf(Tab t);

constexpr int GuardPassed = 0;
constexpr int GuardRefused = 8;

// 0 when the editor of tab tabIndex holds no unapplied edits (or the index is
// not a tab); otherwise warns the user and gives 8. It never applies or
// cancels the edits itself.
int CheckUnappliedChanges(int tabIndex);

} // namespace Shell
