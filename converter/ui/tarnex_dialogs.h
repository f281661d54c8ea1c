#pragma once
// The converter's real boxes: the shared Qt ones, with the program's name as
// the title of a box that has none of its own.
#include "platform/dialogs.h"

#include <memory>

namespace tarnex {
std::unique_ptr<Dialogs::Provider> makeDialogs();
}
