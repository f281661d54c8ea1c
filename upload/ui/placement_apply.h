#pragma once
// A window placement from verivi.ini (twips) applied to a widget, and a
// widget's placement read back: only values the file holds replace the
// window's own, and the window lands wholly on a screen, no larger than it.
// Without a saved place a dialog keeps its own: centred over its parent.
#include "upload/window_placement.h"

class QWidget;

namespace Upload {

void ApplyPlacement(QWidget* w, const Placement& p);
Placement PlacementOf(const QWidget* w);

} // namespace Upload
