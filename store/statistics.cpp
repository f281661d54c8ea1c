/*
 * Defines the per-port statistics texts, which ClearData does not touch.
 */
#include "store/statistics.h"

namespace Declarations {

Indexed<std::string, 3> TXTotalTime;
Indexed<std::string, 3> TXKeyupCount;

} // namespace Declarations
