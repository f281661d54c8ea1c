#pragma once
// Binds the Configure menu's link items of the main window to LinkMenus:
// clicks go to its handlers, its check marks show on the items.
#include <array>

class LinkMenus;
class QAction;
class QObject;

struct LinkMenuActions {
    std::array<QAction*, 9> com{}; // 1 to 8: "Com1" to "Com8"
    std::array<QAction*, 9> dtmfCom{}; // 1 to 8: "Use Com1 for PTT" ...
    QAction* useDTR = nullptr; // "DTR for PTT"
    QAction* useRTS = nullptr; // "RTS for PTT"
    QAction* serialDelay = nullptr; // "DelayTime"
    QAction* dtmfDelay = nullptr; // "Set Interdigit Delay"
    QAction* txDelay = nullptr; // "Set KeyUp Delay"
};

// Connects the items (missing ones are skipped) and shows the current marks.
// The items become checkable; a click shows the mark LinkMenus decides.
void BindLinkMenus(LinkMenus& menus, const LinkMenuActions& actions, QObject* context);
// Shows the marks of menus on the items.
void ShowLinkMarks(const LinkMenus& menus, const LinkMenuActions& actions);
