/*
 * Reads and resets the controller's per-port transmit totals over the upload's serial channel.
 * Query and Reset each refuse while the link is busy or in DTMF mode, then hold a Link::Operation
 * and open a SerialChannel with StatisticsOpening. They send their commands, wait through
 * awaitReply, and close the channel before acting on the text. TakeReply parses a statistics reply
 * into the global TXTotalTime and TXKeyupCount arrays, indexed by port 1 to 3. Reset ends with a
 * Query after a No and after any answered or refused reset, so the shown totals are fetched again.
 */
#include "editors/port/tx_statistics.h"

#include "link/exchange.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "store/statistics.h"
#include "upload/channels.h"

#include <vector>

namespace TxStatistics {

namespace {

const char* const ProgramTitle = "Verivi";

// Only "-" (and line ends) so far: the controller has not answered yet.
bool onlyNotYet(const std::string& reply) { return reply.find_first_not_of("-\r\n") == std::string::npos; }

// The first input that arrives, or "" once the wait is over. untilAnswered:
// a "-" is not an answer yet, and more is awaited within the same bound.
std::string awaitReply(bool untilAnswered = false)
{
    Link::Request r;
    r.until = [untilAnswered](Link::Pass& pass) {
        // Without untilAnswered, any non-empty text ends the wait, even "-". With it, "-\r" keeps
        // waiting until other text arrives or the tick limit passes.
        const bool answered = untilAnswered ? !onlyNotYet(pass.reply) : !pass.reply.empty();
        return answered ? Link::Verdict::Answered : Link::Verdict::More;
    };
    r.tickLimit = ReplyTicks;
    r.pollMs = 50;
    return Link::Exchange(r).text;
}

// The port opening (one carriage return), 50 ms, and one more carriage return.
const Link::Opening StatisticsOpening{.openIfClosed = true, .moves = {{"", 50}, {"\r", 0}}};
// Returns false when the port could not be opened, and callers then report NotSent.
bool opened(Upload::Channel& channel) { return channel.connect(StatisticsOpening); }

void tellSilence()
{
    // The dialog is skipped when the link layer has already reported a port failure, so the user
    // is not told twice.
    if (!Link::PortFailureReported())
        Dialogs::MsgBox("Unable to establish connection with controller. Please check serial connection and press OK "
                        "to continue.",
                        Dialogs::OKOnly, "Serial Timeout");
}

// Example: "a*b" gives {"a","b"}, "a*" gives {"a",""}, and text with no star gives one field. The
// result always has at least one field.
std::vector<std::string> splitStars(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t star = text.find('*'); star != std::string::npos; star = text.find('*', start)) {
        fields.push_back(text.substr(start, star - start));
        start = star + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

} // namespace

bool TakeReply(std::string reply)
{
    // A line end after the last count is not part of it.
    while (!reply.empty() && (reply.back() == '\r' || reply.back() == '\n'))
        reply.pop_back();
    // The length check comes after the line ends are trimmed, so "\r\n" does not count toward the
    // 8 characters.
    if (reply.size() < 8)
        return false;
    // The appended "*" makes a last field, empty when the reply ended in one.
    std::vector<std::string> fields = splitStars(reply + "*");
    // Only the time fields 1, 3 and 5 are cut at their first '.'. A field without a dot stays
    // whole because substr(0, npos) keeps everything.
    for (size_t f : {1u, 3u, 5u})
        if (f < fields.size())
            fields[f] = fields[f].substr(0, fields[f].find('.'));
    for (int p = 1; p <= 3; ++p) {
        // Port p reads its time at 2p-1 and its count at 2p. Example: "x*12.5*3*7.0*4*9*1" plus
        // "*" gives port 1 "12"/"3", port 2 "7"/"4" and port 3 "9"/"1". Field 0 is never read.
        const auto time = static_cast<size_t>(2 * p - 1);
        if (time < fields.size())
            Declarations::TXTotalTime[p] = fields[time];
        if (time + 1 < fields.size())
            Declarations::TXKeyupCount[p] = fields[time + 1];
    }
    return true;
}

Outcome Query()
{
    if (Link::RefuseWhileBusy() || Link::RefuseInDtmfMode())
        return Outcome::NotSent;
    Link::Operation op;
    Upload::SerialChannel channel;
    // When the open or the send fails, the channel is still closed before returning NotSent.
    if (!opened(channel) || !channel.send({"1GetTXStats", Upload::Wait::None, 50})) {
        channel.close();
        return Outcome::NotSent;
    }
    const std::string reply = awaitReply();
    // The channel is closed before the reply is examined, so a dialog never waits while the port
    // is held.
    channel.close();
    if (reply.empty()) {
        tellSilence();
        return Outcome::Silent;
    }
    return TakeReply(reply) ? Outcome::Updated : Outcome::Ignored;
}

Outcome Reset(int p)
{
    if (Link::RefuseWhileBusy())
        return Outcome::NotSent;
    // The busy check comes before the question, and the DTMF check after a Yes.
    if (Dialogs::MsgBox("This will immmediately reset THIS Port's Total TX Active Timer and Number of Keyups Counters "
                        "with no further warnings. Do you wish to proceed?\r\n\r\nYes to proceed, No to return to "
                        "Verivi",
                        Dialogs::YesNo | Dialogs::Question, "RESET TIMERS AND COUNTERS")
        != Dialogs::Yes) {
        // After a No, the statistics are still fetched again before returning.
        Query();
        return Outcome::NotSent;
    }
    if (Link::RefuseInDtmfMode())
        return Outcome::NotSent;
    Outcome outcome;
    {
        Link::Operation op;
        Upload::SerialChannel channel;
        const std::string digit = std::to_string(p);
        // The port number is sent as text ahead of both commands. Example: port 2 sends "2*212799"
        // and then "2*212999".
        if (!opened(channel) || !channel.send({digit + "*212799", Upload::Wait::None, 0, 100})
            || !channel.send({digit + "*212999", Upload::Wait::None})) {
            channel.close();
            return Outcome::NotSent;
        }
        // Any reply other than dashes and line ends counts as the controller's answer.
        const std::string reply = awaitReply(true);
        channel.close();
        if (reply.empty()) {
            tellSilence();
            return Outcome::Silent;
        }
        // Reached when the wait ends with nothing but dashes and line ends.
        if (onlyNotYet(reply)) {
            Dialogs::MsgBox("The VU40 refused the reset. The counters of this port were not reset.",
                            Dialogs::OKOnly | Dialogs::Exclamation, ProgramTitle);
            outcome = Outcome::Refused;
        } else {
            Dialogs::MsgBox("Reset Complete", Dialogs::OKOnly, ProgramTitle);
            outcome = Outcome::Updated;
        }
    }
    // The braces end the first Operation and channel before Query opens its own.
    Query();
    return outcome;
}

} // namespace TxStatistics
