/*
 * Connects each menu item found to its LinkMenus handler and redraws every check mark from
 * LinkMenus's state after each click, so the marks show the settings, not the clicks.
 */
#include "link/ui/link_menu_actions.h"

#include "link/link_menus.h"

#include <QAction>

void ShowLinkMarks(const LinkMenus& menus, const LinkMenuActions& a)
{
    for (int i = 1; i <= 8; ++i) {
        if (a.com[i])
            a.com[i]->setChecked(menus.comChecked(i));
        if (a.dtmfCom[i])
            a.dtmfCom[i]->setChecked(menus.dtmfComChecked(i));
    }
    if (a.useDTR)
        a.useDTR->setChecked(menus.dtrChecked());
    if (a.useRTS)
        a.useRTS->setChecked(menus.rtsChecked());
}

void BindLinkMenus(LinkMenus& menus, const LinkMenuActions& a, QObject* context)
{
    // Qt drops these connections when context is destroyed. The lambda holds menus by reference,
    // so menus must outlive context, but it copies the action set.
    auto connect = [&](QAction* action, bool checkable, auto handler) {
        if (!action)
            return;
        action->setCheckable(checkable);
        // The marks follow the settings, not the click: a refused click
        // (link busy) must not leave a mark behind.
        QObject::connect(action, &QAction::triggered, context, [&menus, a, handler] {
            handler();
            ShowLinkMarks(menus, a);
        });
    };
    for (int i = 1; i <= 8; ++i) {
        connect(a.com[i], true, [&menus, i] { menus.mnuCom_Click(i); });
        connect(a.dtmfCom[i], true, [&menus, i] { menus.mnuDTMFCom_Click(i); });
    }
    connect(a.useDTR, true, [&menus] { menus.mnuUseDTMFDTR_Click(); });
    connect(a.useRTS, true, [&menus] { menus.mnuUseDTMFRTS_Click(); });
    // The three delay items stay unchecked. Their handlers run, and the redraw after them touches
    // only the COM, DTR and RTS marks.
    connect(a.serialDelay, false, [&menus] { menus.mnuSerialDelay_Click(); });
    connect(a.dtmfDelay, false, [&menus] { menus.mnuDTMFDelay_Click(); });
    connect(a.txDelay, false, [&menus] { menus.mnuConfigureTXDelay_Click(); });
    ShowLinkMarks(menus, a);
}
