#pragma once
// The screens a window may be placed on, as the clamp of screen_fit.h takes
// them: the available area of each (panels left out), the primary first.
#include "platform/screen_fit.h"

namespace Screens {

std::vector<QRect> AvailableAreas();
// wanted moved onto, and shrunk to, the screen that shows most of it.
QRect FitOnScreen(const QRect& wanted);

} // namespace Screens
