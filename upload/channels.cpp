/*
 * Carries out the two upload channels. The serial channel writes each line with its carriage
 * return and then waits for an acknowledgement or a WaitForRTC answer, as the line asks. The DTMF
 * channel keys the transmitter, writes its opening to the keying port, and plays keys, unlock
 * codes and lock codes. Every opening sets busy_ before it touches the link, and close or
 * disconnect clears it. Every pause goes through the virtual pause, so a channel that overrides it
 * takes them all.
 */
#include "upload/channels.h"

#include "link/keying.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"
#include "platform/waits.h"

namespace Upload {

void Channel::pause(int ms) { Waits::Sleep(ms); }

namespace {
// The upload's opening: two lone CRs 50 ms apart.
const Link::Opening UploadOpening{.openIfClosed = true, .moves = {{"\r", 50}, {"\r", 0}}};
} // namespace

bool SerialChannel::open() { return connect(UploadOpening); }

bool SerialChannel::connect(const Link::Opening& opening)
{
    busy_.emplace();
    // The opening's pauses are routed through this channel's pause, so an override of pause also
    // covers the waits inside Link::Open.
    return Link::Open(opening, [this](int ms) { pause(ms); });
}

Link::Reply SerialChannel::send(const Line& line)
{
    if (line.pauseBeforeMs)
        pause(line.pauseBeforeMs);
    // Recorded before the line goes out, so anything that reports on this exchange can name the
    // command.
    Declarations::LastCommandSent = line.text;
    Declarations::SendStr(line.text + "\r");
    if (line.pauseBeforeWaitMs)
        pause(line.pauseBeforeWaitMs);
    // A line with neither Ack nor Rtc is taken as answered as soon as it is written.
    Link::Reply reply = Link::Reply::of(Link::Outcome::Answered);
    if (line.wait == Wait::Ack)
        reply = Declarations::CheckInput(line.text);
    else if (line.wait == Wait::Rtc)
        reply = Declarations::WaitForRTC(line.text);
    // A port that closed or vanished under the exchange is a failure, even
    // where no answer was awaited.
    if (reply && !SerialControl::main().isOpen())
        reply.outcome = Link::Outcome::PortGone;
    // The after-pause is taken only on success; a failed reply returns at once.
    if (reply && line.pauseAfterMs)
        pause(line.pauseAfterMs);
    return reply;
}

void SerialChannel::close()
{
    Link::ClosePort();
    busy_.reset();
}

// The first move has no text; it only waits the TxTemp delay after keying, and then the two bare
// CRs follow 50 ms apart.
bool DtmfChannel::open() { return connect({.moves = {{"", Declarations::TxTemp}, {"\r", 50}, {"\r", 0}}}); }

bool DtmfChannel::connect(const Link::Opening& opening)
{
    busy_.emplace();
    // A pause of none is not taken at all.
    auto wait = [this](int ms) {
        if (ms > 0)
            pause(ms);
    };
    wait(opening.pauseBeforeMs);
    Declarations::KeyTransmitter(true);
    // The keying step itself reports a failed port through this flag, so no move is written to it.
    if (Declarations::PortOpenFailed)
        return false;
    for (const Link::Move& m : opening.moves) {
        // A move with empty text only waits.
        if (!m.text.empty() && !Declarations::SendToKeyingPort(m.text))
            return false;
        wait(m.pauseMs);
    }
    return true;
}

bool DtmfChannel::play(const Keys& keys)
{
    for (const std::string& key : keys) {
        // pauseOf gives 0 or more for a pause entry and a negative number for a key, which is
        // played; the first key that fails to play stops the list.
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
    // The lock code's result is ignored, so the transmitter is unkeyed even when the lock fails.
    Declarations::SendLockCode();
    disconnect();
}

void DtmfChannel::disconnect()
{
    Declarations::KeyTransmitter(false);
    busy_.reset();
}

} // namespace Upload
