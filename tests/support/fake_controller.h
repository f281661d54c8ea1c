#pragma once
// A scripted VU40 on a pseudo-terminal, reached by the program as a COM port
// through the Ports mapping of verivi.ini. It logs every byte it receives and
// answers each command line (ended by CR) from a script.
//
//   TempFolder dir;                 // first: the mapping goes to verivi.ini
//   FakeController fc;              // COM1
//   fc.onLine("1SendEram", {FakeController::say("+")});
//   ControllerLink link(fc);        // program <-> fake in lockstep
//   ... run the program code ...
//   EXPECT_EQ(fc.lines(), ...);
//
// ControllerLink makes every "let window events run" of the program a sync
// point: the fake has answered everything the program sent, the program's
// port holds every byte the fake wrote, delayed reply parts due at this point
// are released, and each enabled tick timer ticks once. So time-outs and
// replies interleave the same way on every run, however loaded the machine.
#include "link/serial_timers.h"
#include "platform/serial_control.h"
#include "platform/waits.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class FakeController {
public:
    // One action of a reply: write bytes (or hang up) once `afterSyncs` more
    // sync points have passed (0: at once).
    struct Step {
        std::string bytes;
        int afterSyncs = 0;
        bool hangUp = false;
    };
    using Reply = std::vector<Step>;

    static Reply say(std::string bytes);
    static Reply silence();
    // The first part at once, each further part one sync point later.
    static Reply split(std::vector<std::string> parts);
    static Reply late(int syncs, std::string bytes);
    // The device vanishes (as an unplugged adapter).
    static Reply hangUp();

    explicit FakeController(int comPort = 1);
    ~FakeController();
    FakeController(const FakeController&) = delete;
    FakeController& operator=(const FakeController&) = delete;

    // Replies to the 1st, 2nd, ... arrival of the line (without its CR);
    // arrivals beyond the list get silence.
    void onLine(const std::string& line, std::vector<Reply> replies);
    // Bytes written at once, answering nothing.
    void send(const std::string& bytes);

    // Moves bytes both ways at the given baud rate (10 bits a byte) instead
    // of at once: a received byte counts as arrived, and a reply byte reaches
    // the program, only when the wire would have carried it. 0, the default,
    // paces nothing; tests keep that, benchmarks measure against a real wire.
    void setBaudRate(int baud);

    std::string received() const;
    // Received lines without their CR (a trailing unfinished line excluded).
    std::vector<std::string> lines() const;
    int count(const std::string& line) const;
    // Blocks until the fake has received n lines; false (and a test failure)
    // after a generous deadline.
    bool waitForLines(size_t n);

    const std::string& device() const { return device_; }
    int comPort() const { return comPort_; }
    bool hungUp() const;
    // Reply steps not yet released.
    size_t pending() const;

    // For ControllerLink.
    // Runs f while the fake writes nothing, then drops what it still had to
    // send (a line into a closed port loses it) and returns the bytes it has
    // written to the device.
    size_t whileQuiet(const std::function<void()>& f);
    size_t bytesReceived() const;
    // Bytes written or on their way (in order, as the program takes them).
    size_t bytesWritten() const;
    bool waitForReceived(size_t n);
    bool waitForOutbox();
    void syncPoint();

private:
    using Clock = std::chrono::steady_clock;
    struct Queued {
        long dueAt;
        Step step;
    };
    struct Outgoing {
        Step step;
        Clock::time_point queuedAt;
    };
    struct Incoming {
        Clock::time_point arrivesAt;
        char byte;
    };
    void run();
    void take(char c); // mutex held
    // When the fc thread next has something to do by the clock; nullopt: nothing.
    std::optional<Clock::time_point> nextDue() const; // mutex held
    Clock::time_point nextOutgoingArrival() const; // mutex held, outbox not empty
    void handleLine(const std::string& line); // mutex held
    void perform(const Step& s); // mutex held
    void flushOutbox(); // mutex held, fc thread
    void queue(const Reply& r); // mutex held
    void wake();

    int comPort_;
    std::string device_;
    int master_ = -1;
    int slave_ = -1;
    int wakeFd_ = -1;
    bool stop_ = false;
    bool hungUp_ = false;
    long syncs_ = 0;
    std::string received_;
    std::string partial_;
    std::vector<std::string> lines_;
    size_t written_ = 0;
    std::deque<Outgoing> outbox_;
    Clock::duration byteTime_{};
    std::deque<Incoming> inbound_; // paced bytes not arrived yet
    Clock::time_point rxFree_{}; // when the last received byte has arrived
    Clock::time_point txFree_{}; // when the last reply byte has arrived
    size_t outboxBytes_ = 0;
    std::map<std::string, std::vector<Reply>> script_;
    std::map<std::string, size_t> arrivals_;
    std::vector<Queued> queued_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::thread thread_;
};

// Makes the program's serial control reach the fake controller in lockstep
// (see above) and owns the manual tick timers the program's waits count.
// Installs the control, the timers and the events hook; restores all three.
// Bytes the fake wrote while the port was closed wait in the
// pseudo-terminal: the program's own control must empty it at the next
// opening, as a real port that heard nothing. Declare it after the
// FakeController it uses.
class ControllerLink {
public:
    explicit ControllerLink(FakeController& fc);
    ~ControllerLink();
    ControllerLink(const ControllerLink&) = delete;
    ControllerLink& operator=(const ControllerLink&) = delete;

    SerialTimers& timers() { return timers_; }
    SerialControl& port();
    // Off: sync points do not tick the timers.
    void setAutoTick(bool on) { autoTick_ = on; }
    long syncs() const { return syncs_; }

private:
    class Port;
    void sync();
    FakeController& fc_;
    std::unique_ptr<Port> port_;
    SerialTimers timers_{SerialTimers::Source::Manual};
    SerialControl* previousPort_ = nullptr;
    SerialTimers* previousTimers_ = nullptr;
    Waits::Hook previousHook_;
    bool autoTick_ = true;
    long syncs_ = 0;
};
