/*
 * Runs the exchange loop and reads version replies. Exchange opens the port, sends the line, then
 * in each pass reads, asks the request's condition, tests the tick limit, lets events run and
 * polls, until some outcome returns. TimerScope starts the timers on entry and stops them on every
 * return. TickCount decides time-outs and resends against the shared
 * Declarations::SerialTimerTicks, which the tick timer raises.
 */
#include "link/exchange.h"

#include "link/link_busy.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "platform/serial_control.h"
#include "platform/waits.h"

#include <algorithm>

namespace Link {

namespace {

SerialControl& port() { return SerialControl::main(); }
SerialTimers& timers() { return SerialTimers::main(); }

// Stops the timers however the exchange ends.
class TimerScope {
public:
    TimerScope(const Request& r) : r_(r)
    {
        Declarations::SerialTimerTicks = 0;
        timers().enable1(true);
        if (r_.overallTicks) {
            Declarations::SerialTimer2Ticks = 0;
            timers().enable2(true);
        }
    }
    ~TimerScope()
    {
        timers().enable1(false);
        if (r_.clearTicksAtEnd)
            Declarations::SerialTimerTicks = 0;
        if (r_.overallTicks) {
            timers().enable2(false);
            Declarations::SerialTimer2Ticks = 0;
        }
    }
    TimerScope(const TimerScope&) = delete;
    TimerScope& operator=(const TimerScope&) = delete;

private:
    const Request& r_;
};

// Gathered appends each read to the reply; both LastRead modes replace the reply with this read.
// When nothing came, the LastRead modes wait but do not read again, leaving the bytes to the next
// pass.
void read(const Request& r, Pass& pass)
{
    SerialControl& p = port();
    std::string chunk = p.input();
    switch (r.reads) {
    case Reads::Gathered:
        if (chunk.empty() && r.readWaitMs > 0 && p.waitForInput(r.readWaitMs))
            chunk = p.input();
        pass.chunk = chunk;
        pass.reply += chunk;
        return;
    case Reads::LastRead:
        // A line end left over from the answer before must not hide what
        // follows it.
        chunk.erase(0, std::min(chunk.find_first_not_of("\r\n"), chunk.size()));
        break;
    case Reads::LastReadNoLineEnds:
        if (!chunk.empty()) {
            std::erase(chunk, '\n');
            std::erase(chunk, '\r');
            Waits::DoEvents();
        }
        break;
    }
    if (chunk.empty() && r.readWaitMs > 0)
        p.waitForInput(r.readWaitMs);
    pass.chunk = chunk;
    pass.reply = chunk;
}

// What the tick test decides.
enum class Ticks { Go, Resent, End };

class TickCount {
public:
    explicit TickCount(const Request& r) : r_(r) {}

    Ticks test()
    {
        // Without resends the first pass at or over the limit ends the exchange.
        const bool over = Declarations::SerialTimerTicks >= r_.tickLimit;
        if (!r_.resend.times)
            return over ? Ticks::End : Ticks::Go;
        if (over) {
            ++timeouts_;
            if (r_.resend.restartTicks)
                Declarations::SerialTimerTicks = 0;
        }
        // With afterTimeouts 3, the third counted time-out sends the line again and returns
        // Resent.
        if (timeouts_ >= r_.resend.afterTimeouts && resends_ < r_.resend.times) {
            Declarations::SendStr(r_.line + "\r");
            ++resends_;
            Waits::DoEvents();
            Waits::Sleep(r_.resend.pauseMs);
            return Ticks::Resent;
        }
        // Once every resend is spent, the next test ends the exchange even under the limit, so the
        // reply to the last resend gets a single read.
        return resends_ >= r_.resend.times ? Ticks::End : Ticks::Go;
    }

private:
    const Request& r_;
    int timeouts_ = 0;
    int resends_ = 0;
};

} // namespace

// Zeroes the shared count, so TickCount sees the silence start again.
void Pass::restartTicks() { Declarations::SerialTimerTicks = 0; }

bool Open(const Opening& opening, const std::function<void(int ms)>& pause)
{
    // Pauses of zero or less are skipped; a given pause function takes the place of sleeping.
    auto wait = [&pause](int ms) {
        if (ms <= 0)
            return;
        if (pause)
            pause(ms);
        else
            Waits::Sleep(ms);
    };
    wait(opening.pauseBeforeMs);
    if (opening.openIfClosed && !port().isOpen() && !Declarations::OpenSerialPort())
        return false;
    for (const Move& m : opening.moves) {
        if (!m.text.empty())
            Declarations::SendStr(m.text);
        wait(m.pauseMs);
    }
    // Without openIfClosed this is true even with the port closed; Exchange's loop then finds the
    // port gone.
    return !opening.openIfClosed || port().isOpen();
}

Reply Exchange(const Request& r)
{
    // The link stays busy from the opening to the return, whichever path ends it.
    Operation busy;
    Reply out;
    if (!Open(r.opening)) {
        out.outcome = Outcome::PortGone;
        return out;
    }
    // With lineSent nothing goes out here, yet a resend still sends r.line.
    if (!r.line.empty() && !r.lineSent) {
        Declarations::SendStr(r.line + "\r");
        Waits::Sleep(r.pauseAfterLineMs);
    }
    // The timers start after the line and its pause, so that pause is not counted as silence.
    TimerScope scope(r);
    TickCount ticks(r);
    Pass pass;
    // The text gathered so far is returned with every outcome, a time-out included.
    auto end = [&](Outcome o) {
        out.outcome = o;
        out.text = pass.reply;
        if (o == Outcome::TimedOut && r.discardLeftovers)
            port().input();
        return out;
    };
    SerialControl& p = port();
    // BeforeEvents tests the port and ticks before events run; AfterEvents catches a port closed
    // during them right after.
    const bool before = r.tickTest == TickTest::BeforeEvents;
    for (;;) {
        if (before && !p.isOpen())
            return end(Outcome::PortGone);
        read(r, pass);
        if (const Verdict v = r.until ? r.until(pass) : Verdict::More; v != Verdict::More)
            return end(v == Verdict::Answered ? Outcome::Answered : Outcome::Refused);
        if (before) {
            const Ticks t = ticks.test();
            if (t == Ticks::End)
                return end(Outcome::TimedOut);
            // After a resend the next pass reads at once, skipping events and the poll.
            if (t == Ticks::Resent)
                continue;
        }
        Waits::DoEvents();
        if (!before) {
            if (!p.isOpen())
                return end(Outcome::PortGone);
            if (ticks.test() == Ticks::End)
                return end(Outcome::TimedOut);
            // Only the AfterEvents order tests the overall limit.
            if (r.overallTicks && Declarations::SerialTimer2Ticks > r.overallTicks) {
                out.overall = true;
                return end(Outcome::TimedOut);
            }
        }
        if (r.betweenPasses)
            r.betweenPasses(pass);
        if (r.cancel && r.cancel->cancelRequested())
            return end(Outcome::Cancelled);
        if (r.pollMs)
            p.waitForInput(r.pollMs);
    }
}

Reply AskVersion(const VersionAsk& ask)
{
    Request r;
    r.opening = ask.opening;
    r.line = "1GetVersion";
    r.pauseAfterLineMs = ask.pauseAfterLineMs;
    r.until = [&ask](Pass& pass) { return ask.complete(pass.reply) ? Verdict::Answered : Verdict::More; };
    r.tickLimit = ask.tickLimit;
    r.tickTest = ask.tickTest;
    r.pollMs = ask.pollMs;
    if (ask.acknowledge)
        r.betweenPasses = [](Pass&) { Declarations::SendStr("OK\r"); };
    return Exchange(r);
}

bool EndsAnswer(const std::string& reply) { return reply.find('+') != std::string::npos; }

std::optional<std::string> VersionInReply(const std::string& reply)
{
    const size_t plus = reply.find('+');
    if (plus == std::string::npos)
        return std::nullopt;
    std::string version = reply.substr(0, plus);
    std::erase(version, '\r');
    std::erase(version, '\n');
    return version;
}

std::string VersionFromReply(const std::string& reply)
{
    if (reply.empty())
        return {};
    // "1234+" gives "1.234"; a shorter reply clamps, "12" gives "1.2".
    return reply.substr(0, 1) + "." + reply.substr(1, 3);
}

std::string UploadVersionOf(const std::string& reply)
{
    // With no "+", npos makes the minimum four; "\r123+" takes "\r123", then drops the CR to
    // "123".
    std::string version = reply.substr(0, std::min<size_t>(4, reply.find('+')));
    std::erase(version, '\r');
    std::erase(version, '\n');
    return version;
}

} // namespace Link
