#pragma once
// One exchange with the controller, the shape every conversation over the
// serial cable takes: open the port the way the operation opens it, send a
// line, gather the reply across reads until the operation's condition holds
// or its tick limit passes (resending where the operation resends), and
// return the reply with what happened. The operations differ only in the
// data they hand in; the loop, the tick timer and the busy state live here.
#include "link/progress.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SerialControl;

namespace Link {

enum class Outcome {
    Answered, // the condition held
    Refused, // the controller said no
    TimedOut, // the tick limit passed first
    PortGone, // the port did not open, or closed under the exchange
    Cancelled, // the user asked the operation to stop
};

// One move of an opening: text written as it is (a lone CR), then a pause.
struct Move {
    std::string text;
    int pauseMs = 0;
};

// How an operation opens the port. An empty opening uses the port as it is.
struct Opening {
    // A pause before anything, the port still as it was.
    int pauseBeforeMs = 0;
    // Opens the port when it is closed (with its own CR and the link delay);
    // a port that is open already is used as it is.
    bool openIfClosed = false;
    // Then, whether the port was open or not.
    std::vector<Move> moves;
};

// Open if closed, nothing more.
inline const Opening PortOpened{.openIfClosed = true, .moves = {}};

// What a pass makes of the reply gathered so far.
enum class Verdict { More, Answered, Refused };

// The exchange as it runs, for the operation's callbacks.
class Pass {
public:
    // The reply gathered so far (or the last read, when reads replace it).
    std::string reply;
    // What this pass's read brought.
    std::string chunk;
    // Starts the silence count again (a record arrived).
    void restartTicks();
};

// How the reply is taken in.
enum class Reads {
    Gathered, // every read is added to the reply
    LastRead, // the reply is the last read, without leading line ends
    LastReadNoLineEnds, // the last read without any line end; events run after a read that brought text
};

// Where a pass tests the tick limit: before it lets window events run (the
// last read after the limit is still tested), or after.
enum class TickTest { BeforeEvents, AfterEvents };

// Resending the line after time-outs: every `afterTimeouts` counted time-outs
// it is sent again, at most `times` times; the wait then ends timed out.
struct Resend {
    int times = 0;
    int afterTimeouts = 3;
    int pauseMs = 0;
    // A counted time-out starts the tick count again; without it every pass
    // after the limit counts.
    bool restartTicks = true;
};

struct Request {
    Opening opening;
    // Sent with its CR, then the pause; empty: nothing is sent.
    std::string line;
    int pauseAfterLineMs = 0;
    // The caller has sent the line: the exchange only waits (and resends).
    bool lineSent = false;

    Reads reads = Reads::Gathered;
    // How long a read waits for its first bytes when nothing has come.
    int readWaitMs = 0;
    std::function<Verdict(Pass&)> until;
    // Ticks of the one-second timer before the exchange times out.
    int tickLimit = 4;
    TickTest tickTest = TickTest::BeforeEvents;
    // Ticks of the second timer for the whole exchange; 0: not counted.
    int overallTicks = 0;
    Resend resend;
    // Runs between passes, after the tests (an acknowledgement, a record).
    std::function<void(Pass&)> betweenPasses;
    // Checked between passes; the user's request ends the exchange.
    Progress* cancel = nullptr;
    // The wait for input at the end of every pass.
    int pollMs = 0;
    // The tick count is cleared when the exchange ends.
    bool clearTicksAtEnd = true;
    // Timed out: what is still coming belongs to this exchange, not to the
    // next one, and is dropped.
    bool discardLeftovers = false;
};

struct Reply {
    Outcome outcome = Outcome::TimedOut;
    std::string text;
    // TimedOut: the whole exchange ran past its overall limit.
    bool overall = false;
    static Reply of(Outcome o)
    {
        Reply r;
        r.outcome = o;
        return r;
    }
    bool answered() const { return outcome == Outcome::Answered; }
    explicit operator bool() const { return answered(); }
};

// Runs one exchange with the link marked busy for its length; the timer is
// stopped however it ends. Nothing is reported to the user here: the
// operation names its own boxes from the outcome.
Reply Exchange(const Request& request);

// The opening alone; false when the port is not open afterwards. Its pauses
// are taken by pause when one is given (a channel's own), else slept.
bool Open(const Opening& opening, const std::function<void(int ms)>& pause = nullptr);

// The controller's firmware version, asked the one way every operation asks
// it: "1GetVersion" after the opening.
struct VersionAsk {
    Opening opening;
    int pauseAfterLineMs = 0;
    int tickLimit = 4;
    int pollMs = 50;
    // Enough of the reply has come.
    std::function<bool(const std::string&)> complete;
    // Between passes the controller is told "OK".
    bool acknowledge = false;
    TickTest tickTest = TickTest::BeforeEvents;
};
Reply AskVersion(const VersionAsk& ask);

// Replies, read as the operations read them.

// Text that ends with the controller's "+" has come whole.
bool EndsAnswer(const std::string& reply);
// The firmware version in a reply gathered so far: the text before its first
// "+", without line ends; nothing until the "+" has come.
std::optional<std::string> VersionInReply(const std::string& reply);
// The version as the toolbar shows it: the first character, ".", the next three.
std::string VersionFromReply(const std::string& reply);
// The version the upload keeps: at most four characters before the "+",
// without line ends.
std::string UploadVersionOf(const std::string& reply);

} // namespace Link
