#pragma once
// Transmitter statistics of the three ports, shown by the Timers editor.
// They come from the controller (a download or a statistics query), are not
// saved in the DAT file and are not emptied when the configuration is.
#include "store/indexed.h"

#include <string>

namespace Declarations {

// Total transmitter-on time and number of key-ups per port, as decimal text.
extern Indexed<std::string, 3> TXTotalTime;
extern Indexed<std::string, 3> TXKeyupCount;

} // namespace Declarations
