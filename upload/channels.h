#pragma once
// The two ways an upload reaches the controller. The serial channel sends a
// command line with its carriage return and waits for the answer, the wait
// resending exactly the line it was given; the DTMF channel keys the
// transmitter and plays key lists, unlock and lock codes, with no answer.
// The engine talks to either through Channel, and tests to a recording one.
#include "upload/upload_item.h"

namespace Upload {

class Channel {
public:
    virtual ~Channel() = default;
    virtual bool dtmf() const = 0;
    // The upload's own opening. Serial: opens the port unless open, then
    // two bare CRs 50 ms apart.
    // DTMF: keys the transmitter and waits the key-up delay. False (already
    // reported in a box) when the port or transmitter failed.
    virtual bool open() = 0;
    // The link alone, for a sender with an opening of its own: serial opens
    // the port unless open (with the opening's one bare CR), DTMF keys the
    // transmitter with no key-up delay. False as for open().
    virtual bool connect() = 0;
    // The upload's start: open(), and in DTMF mode the same two bare CRs
    // written to the port that keys the transmitter.
    virtual bool openUpload() { return open(); }
    // One command line; true when it was acknowledged (or needs no answer)
    // and the port is still there. A failure has been reported.
    virtual bool send(const Line& line) = 0;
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

class SerialChannel : public Channel {
public:
    bool dtmf() const override { return false; }
    bool open() override;
    bool connect() override;
    bool send(const Line& line) override;
    bool play(const Keys&) override { return true; }
    bool unlock(int) override { return true; }
    bool lock() override { return true; }
    void close() override;
    void disconnect() override { close(); }
};

class DtmfChannel : public Channel {
public:
    bool dtmf() const override { return true; }
    bool open() override;
    bool connect() override;
    bool openUpload() override;
    bool send(const Line&) override { return true; }
    bool play(const Keys& keys) override;
    bool unlock(int port) override;
    bool lock() override;
    void close() override;
    void disconnect() override;
};

} // namespace Upload
