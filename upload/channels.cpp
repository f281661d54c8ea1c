#include "upload/channels.h"

#include "link/keying.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"
#include "platform/waits.h"

namespace Upload {

void Channel::pause(int ms) { Waits::Sleep(ms); }

bool SerialChannel::open()
{
    if (!Link::OpenPortIfClosed())
        return false;
    Declarations::SendStr("\r");
    pause(50);
    Declarations::SendStr("\r");
    return SerialControl::main().isOpen();
}

bool SerialChannel::connect() { return Link::OpenPortIfClosed(); }

bool SerialChannel::send(const Line& line)
{
    if (line.pauseBeforeMs)
        pause(line.pauseBeforeMs);
    Declarations::LastCommandSent = line.text;
    Declarations::SendStr(line.text + "\r");
    if (line.pauseBeforeWaitMs)
        pause(line.pauseBeforeWaitMs);
    bool ok = true;
    if (line.wait == Wait::Ack) {
        Declarations::CheckInput(line.text);
        ok = Declarations::CommError == 0;
    } else if (line.wait == Wait::Rtc) {
        Declarations::WaitForRTC(line.text);
        ok = Declarations::CommError == 0;
    }
    // A port that closed or vanished under the exchange is a failure, even
    // where no answer was awaited.
    ok = ok && SerialControl::main().isOpen();
    if (ok && line.pauseAfterMs)
        pause(line.pauseAfterMs);
    return ok;
}

void SerialChannel::close() { Link::ClosePort(); }

bool DtmfChannel::open()
{
    Declarations::KeyTransmitter(true);
    if (Declarations::PortOpenFailed)
        return false;
    pause(Declarations::TxTemp);
    return true;
}

bool DtmfChannel::connect()
{
    Declarations::KeyTransmitter(true);
    return !Declarations::PortOpenFailed;
}

bool DtmfChannel::openUpload()
{
    if (!open() || !Declarations::SendToKeyingPort("\r"))
        return false;
    pause(50);
    return Declarations::SendToKeyingPort("\r");
}

bool DtmfChannel::play(const Keys& keys)
{
    for (const std::string& key : keys) {
        if (const int ms = pauseOf(key); ms >= 0)
            pause(ms);
        else if (!Declarations::PlayDTMFDigit(key))
            return false;
    }
    return true;
}

bool DtmfChannel::unlock(int port) { return Declarations::SendUnlockCode(std::to_string(port)); }

bool DtmfChannel::lock() { return Declarations::SendLockCode(); }

void DtmfChannel::close()
{
    Declarations::SendLockCode();
    disconnect();
}

void DtmfChannel::disconnect() { Declarations::KeyTransmitter(false); }

} // namespace Upload
