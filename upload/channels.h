#pragma once
// The two ways an upload reaches the controller. The serial channel sends a
// command line with its carriage return and waits for the answer, the wait
// resending exactly the line it was given; the DTMF channel keys the
// transmitter and plays key lists, unlock and lock codes, with no answer.
// The engine talks to either through Channel, and tests to a recording one.
#include "link/exchange.h"
#include "link/link_busy.h"
#include "upload/upload_item.h"

#include <optional>

namespace Upload {

class Channel {
public:
    virtual ~Channel() = default;
    virtual bool dtmf() const = 0;
    // The upload's own opening. Serial: opens the port unless open, then
    // two bare CRs 50 ms apart. DTMF: keys the transmitter, waits the key-up
    // delay, and writes the same two bare CRs to the port that keys it. False
    // (already reported in a box) when the port or transmitter failed.
    virtual bool open() = 0;
    // The link opened the way a sender of its own names it. Serial: the
    // opening as the exchange makes it (the port's own bare CR when it opens,
    // then the moves). DTMF: keys the transmitter, then the moves, their text
    // written to the port that keys it. The opening's first pause comes
    // before either. Pauses are the channel's own. False as for open().
    virtual bool connect(const Link::Opening& opening) = 0;
    // One command line and how it was answered: answered when it was
    // acknowledged (or needs no answer) and the port is still there. A
    // failure has been reported.
    virtual Link::Reply send(const Line& line) = 0;
    // Keys (a pause entry waits instead of playing), the port's unlock code
    // and terminator, the lock code and terminator. False when the sound
    // output failed (not yet reported).
    virtual bool play(const Keys& keys) = 0;
    virtual bool unlock(int port) = 0;
    virtual bool lock() = 0;
    // The end, whatever happened: DTMF plays the lock code once more and
    // unkeys; serial closes the port.
    virtual void close() = 0;
    // The end without a closing lock code (also of a run refused before it
    // began): serial closes the port, DTMF unkeys; nothing is played or sent.
    virtual void disconnect() = 0;
    virtual void pause(int ms);
};

// Both channels hold the link busy from open (or connect) to close (or
// disconnect).
class SerialChannel : public Channel {
public:
    bool dtmf() const override { return false; }
    bool open() override;
    bool connect(const Link::Opening& opening) override;
    Link::Reply send(const Line& line) override;
    bool play(const Keys&) override { return true; }
    bool unlock(int) override { return true; }
    bool lock() override { return true; }
    void close() override;
    void disconnect() override { close(); }

private:
    std::optional<Link::Operation> busy_;
};

class DtmfChannel : public Channel {
public:
    bool dtmf() const override { return true; }
    bool open() override;
    bool connect(const Link::Opening& opening) override;
    Link::Reply send(const Line&) override { return Link::Reply::of(Link::Outcome::Answered); }
    bool play(const Keys& keys) override;
    bool unlock(int port) override;
    bool lock() override;
    void close() override;
    void disconnect() override;

private:
    std::optional<Link::Operation> busy_;
};

} // namespace Upload
