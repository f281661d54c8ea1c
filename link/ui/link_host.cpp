/*
 * Installs this window's port control and clock-driven timers as the program's main ones unless
 * others are already installed, then binds the Configure menu items, found by object name, to the
 * link menus. The destructor closes the port and uninstalls only what it installed.
 */
#include "link/ui/link_host.h"

#include <QAction>
#include <QWidget>

namespace {
QAction* item(QWidget* window, const QString& name) { return window->findChild<QAction*>(name); }
} // namespace

LinkHost::LinkHost(QWidget* window) : timers_(SerialTimers::Source::Clock)
{
    // A non-null return is the control that was installed before, and it is put back. That leaves
    // it in place and this one uninstalled.
    if (SerialControl* other = SerialControl::install(&port_))
        SerialControl::install(other);
    else
        portInstalled_ = true;
    if (SerialTimers* other = SerialTimers::install(&timers_))
        SerialTimers::install(other);
    else
        timersInstalled_ = true;

    // Index 0 of each array stays null, and names not found leave null entries that binding skips.
    for (int i = 1; i <= 8; ++i) {
        actions_.com[i] = item(window, QString("mnuCom%1").arg(i));
        actions_.dtmfCom[i] = item(window, QString("mnuDTMFCom%1").arg(i));
    }
    actions_.useDTR = item(window, "mnuUseDTMFDTR");
    actions_.useRTS = item(window, "mnuUseDTMFRTS");
    actions_.serialDelay = item(window, "mnuSerialDelay");
    actions_.dtmfDelay = item(window, "mnuDTMFDelay");
    actions_.txDelay = item(window, "mnuConfigureTXDelay");
    BindLinkMenus(menus_, actions_, &context_);
}

LinkHost::~LinkHost()
{
    port_.close();
    if (portInstalled_)
        SerialControl::install(nullptr);
    if (timersInstalled_)
        SerialTimers::install(nullptr);
}

void LinkHost::showSettings()
{
    menus_.ShowSettings();
    ShowLinkMarks(menus_, actions_);
}
