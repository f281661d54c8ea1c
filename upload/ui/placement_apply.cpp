#include "upload/ui/placement_apply.h"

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
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

} // namespace

void ApplyPlacement(QWidget* w, const Placement& p)
{
    const double tpp = twipsPerPixel(w);
    QRect g = w->geometry();
    if (p.width)
        g.setWidth(std::max(1, static_cast<int>(*p.width / tpp)));
    if (p.height)
        g.setHeight(std::max(1, static_cast<int>(*p.height / tpp)));
    if (p.left)
        g.moveLeft(static_cast<int>(*p.left / tpp));
    if (p.top)
        g.moveTop(static_cast<int>(*p.top / tpp));
    bool shown = false;
    for (QScreen* s : QGuiApplication::screens())
        shown = shown || s->availableGeometry().intersects(g);
    if (shown)
        w->setGeometry(g);
    else
        w->resize(g.size());
    if (p.state == 1)
        w->setWindowState(Qt::WindowMinimized);
    else if (p.state == 2)
        w->setWindowState(Qt::WindowMaximized);
}

Placement PlacementOf(const QWidget* w)
{
    const double tpp = twipsPerPixel(w);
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
