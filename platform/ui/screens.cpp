/*
 * Lists each screen's available area with the primary first, then clamps a wanted rectangle
 * against that list.
 */
#include "platform/ui/screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace Screens {

std::vector<QRect> AvailableAreas()
{
    std::vector<QRect> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    // With no primary screen, the list holds only the other screens, possibly none.
    if (primary)
        areas.push_back(primary->availableGeometry());
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            areas.push_back(s->availableGeometry());
    return areas;
}

QRect FitOnScreen(const QRect& wanted) { return FitToScreens(wanted, AvailableAreas()); }

} // namespace Screens
