#pragma once
#include "platform/dialogs.h"

#include <QString>

namespace Dialogs {
// Real boxes on the screen; install once after the QApplication exists.
std::unique_ptr<Provider> makeQtProvider();
// Text for a widget: CR LF and lone CR become line breaks.
QString toDisplay(const std::string& text);
} // namespace Dialogs
