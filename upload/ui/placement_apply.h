#pragma once
// A window placement from verivi.ini (twips) applied to a widget, and a
// widget's placement read back: only values the file holds replace the
// window's own, and only to a place some screen shows.
#include "upload/window_placement.h"

class QWidget;

namespace Upload {

void ApplyPlacement(QWidget* w, const Placement& p);
Placement PlacementOf(const QWidget* w);

} // namespace Upload
