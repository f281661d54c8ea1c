/*
 * Converts between a saved placement in twips and a widget's pixel geometry, using the density of
 * the widget's screen. Restored geometry is fitted onto the available screens.
 */
#include "upload/ui/placement_apply.h"

#include "platform/ui/screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Upload {

namespace {

double twipsPerPixel(const QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    // There are 1440 twips per inch. At 96 dpi that is 15 per pixel, so a saved width of 6000
    // becomes 400 pixels.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

} // namespace

void ApplyPlacement(QWidget* w, const Placement& p)
{
    const double tpp = twipsPerPixel(w);
    // A size the file lacks is the one the window would take when shown.
    QSize size = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint().expandedTo(w->minimumSizeHint());
    if (p.width)
        size.setWidth(std::max(1, static_cast<int>(*p.width / tpp)));
    if (p.height)
        size.setHeight(std::max(1, static_cast<int>(*p.height / tpp)));
    // A position needs both left and top, and one alone is treated as no position.
    if (p.left && p.top) {
        const QPoint place(static_cast<int>(*p.left / tpp), static_cast<int>(*p.top / tpp));
        w->setGeometry(Screens::FitOnScreen(QRect(place, size)));
    } else if (p.width || p.height) {
        // The size only: the window still opens where it would, and no
        // larger than the screen.
        const std::vector<QRect> screens = Screens::AvailableAreas();
        const QPoint origin = screens.empty() ? QPoint() : screens.front().topLeft();
        w->resize(Screens::FitToScreens(QRect(origin, size), screens).size());
    }
    // State 1 means minimized and 2 maximized. Any other value leaves the state alone.
    if (p.state == 1)
        w->setWindowState(Qt::WindowMinimized);
    else if (p.state == 2)
        w->setWindowState(Qt::WindowMaximized);
}

Placement PlacementOf(const QWidget* w)
{
    const double tpp = twipsPerPixel(w);
    // The normal geometry keeps the restored size and place of a maximized or minimized window.
    const QRect g = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    Placement p;
    p.width = g.width() * tpp;
    p.height = g.height() * tpp;
    p.top = g.top() * tpp;
    p.left = g.left() * tpp;
    p.state = w->isMinimized() ? 1 : w->isMaximized() ? 2 : 0;
    return p;
}

} // namespace Upload
