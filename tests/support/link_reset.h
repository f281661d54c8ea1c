#pragma once
// The serial and DTMF settings back to a closed, idle link, so one test's
// port or failure does not reach the next.
#include "link/link_settings.h"
#include "link/serial_link.h"

inline void ResetLinkSettings()
{
    using namespace Declarations;
    ComPort = 0;
    DTMFComPort = 0;
    WhichSend = 0;
    SerialDelay = 0;
    DTMFDigitDelay = 0;
    TxTemp = 0;
    PortOpenFailed = 0;
    LastCommandSent.clear();
}
