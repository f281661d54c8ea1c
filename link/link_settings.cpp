#include "link/link_settings.h"

namespace Declarations {

int16_t ComPort = 0;
int16_t DTMFComPort = 0;
int16_t WhichSend = 0;
int32_t SerialDelay = 0;
int32_t DTMFDigitDelay = 0;
int32_t TxTemp = 0;

} // namespace Declarations
