#pragma once
// The toolbar's two controller commands: restart the controller and show its
// firmware version.
#include <string>

namespace Link {

// Asks, then sends the restart command twice; no answer is awaited.
void RestartVU40();
// Asks the controller for its firmware version and shows it.
void GetVersion();

} // namespace Link
