#pragma once
// The link's parts that live on the main window: the serial port control,
// the two one-second tick timers and the Configure menu's link commands,
// bound to the window's menu items by their names (mnuCom1 ... mnuUseDTMFDTR).
#include "link/link_menus.h"
#include "link/serial_timers.h"
#include "link/ui/link_menu_actions.h"
#include "platform/serial_control.h"

#include <QObject>

class QWidget;

class LinkHost {
public:
    // Installs the port control and the timers as the program's own, unless a
    // test has installed its own first.
    explicit LinkHost(QWidget* window);
    ~LinkHost();
    LinkHost(const LinkHost&) = delete;
    LinkHost& operator=(const LinkHost&) = delete;

    LinkMenus& menus() { return menus_; }
    // Shows the marks of the link settings held now on the menu items.
    void showSettings();

private:
    QObject context_; // the menu connections end with this
    QtSerialControl port_;
    SerialTimers timers_;
    LinkMenus menus_;
    LinkMenuActions actions_;
    bool portInstalled_ = false;
    bool timersInstalled_ = false;
};
