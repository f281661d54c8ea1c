/*
 * Places a saved window rectangle on one of the given screen rectangles. shownArea measures the
 * overlap with each screen, and FitToScreens keeps the screen with the largest overlap, then
 * shrinks and moves the rectangle into it.
 */
#include "platform/screen_fit.h"

#include <algorithm>

namespace Screens {

namespace {

long long shownArea(const QRect& a, const QRect& b)
{
    QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

} // namespace

QRect FitToScreens(const QRect& wanted, const std::vector<QRect>& screens)
{
    const QRect* best = nullptr;
    // Starting at -1 lets a non-empty screen win even with no overlap; on equal overlap the
    // earlier screen is kept.
    long long bestArea = -1;
    for (const QRect& s : screens) {
        long long a = shownArea(wanted, s);
        if (!s.isEmpty() && a > bestArea) {
            best = &s;
            bestArea = a;
        }
    }
    if (!best)
        return wanted;
    const QRect& screen = *best;
    int w = std::clamp(wanted.width(), 1, screen.width());
    int h = std::clamp(wanted.height(), 1, screen.height());
    // On a 1920-wide screen at x 0, a 400-wide window at x 1800 is clamped to x 1520, so its right
    // edge meets the screen's.
    int x = std::clamp(wanted.x(), screen.left(), screen.left() + screen.width() - w);
    int y = std::clamp(wanted.y(), screen.top(), screen.top() + screen.height() - h);
    return {x, y, w, h};
}

} // namespace Screens
