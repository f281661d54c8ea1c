#pragma once
// Where a restored window goes. A placement saved on another monitor set-up
// or at another display scale must neither hide the window nor make it
// larger than the screen it lands on.
#include <QRect>
#include <vector>

namespace Screens {

// The screen (by its available area) that shows most of wanted, else the
// first one; wanted shrunk to fit that screen and moved onto it. Without a
// usable screen: wanted as it is.
QRect FitToScreens(const QRect& wanted, const std::vector<QRect>& screens);

} // namespace Screens
