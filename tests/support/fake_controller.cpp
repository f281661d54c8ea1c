/*
 * Plays a scripted device on a pseudo-terminal. A background thread runs run(): it alone reads and
 * writes the master side, splits received bytes into CR-ended lines, and answers them from the
 * script. Replies either go to an outbox at once or wait in queued_ until enough syncPoint calls
 * have passed. All state sits behind m_, and cv_ wakes waiters after every pass of the thread.
 * ControllerLink's Port wraps the program's real serial control and counts bytes each way. Its
 * sync drains both directions at every events hook call, so replies and timer ticks interleave the
 * same way on every run.
 */
#include "fake_controller.h"

#include "platform/inifile.h"
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Only a broken program or fake runs into these; passing never waits for them.
constexpr auto Deadline = std::chrono::seconds(20);

} // namespace

FakeController::Reply FakeController::say(std::string bytes) { return {Step{std::move(bytes), 0, false}}; }
FakeController::Reply FakeController::silence() { return {}; }

// Part k waits k sync points: three parts are released at 0, 1 and 2.
FakeController::Reply FakeController::split(std::vector<std::string> parts)
{
    Reply r;
    int k = 0;
    for (auto& p : parts)
        r.push_back(Step{std::move(p), k++, false});
    return r;
}

FakeController::Reply FakeController::late(int syncs, std::string bytes)
{
    return {Step{std::move(bytes), syncs, false}};
}

FakeController::Reply FakeController::hangUp() { return {Step{{}, 0, true}}; }

// On openpty failure the descriptors stay -1 and no thread starts, so the destructor closes and
// joins nothing.
FakeController::FakeController(int comPort) : comPort_(comPort)
{
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: " << errno;
        return;
    }
    device_ = name;
    // Raw mode stops the terminal from echoing or translating CR, which would corrupt the line
    // parsing and the byte counts.
    termios t{};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // wake() writes to this eventfd so that ppoll returns when new output or stop_ is set.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK);
    // The mapping must be in verivi.ini before the program opens the COM port.
    IniFile::write(ProgramFolder::file("verivi.ini"), "Ports", "COM" + std::to_string(comPort), device_);
    thread_ = std::thread([this] { run(); });
}

// The destructor sets stop_ under the lock and wakes the thread. It joins before closing any
// descriptor, so the thread never polls a closed one.
FakeController::~FakeController()
{
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    wake();
    if (thread_.joinable())
        thread_.join();
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

void FakeController::wake()
{
    uint64_t one = 1;
    if (wakeFd_ >= 0)
        (void)!::write(wakeFd_, &one, sizeof one);
}

void FakeController::setBaudRate(int baud)
{
    std::lock_guard<std::mutex> lock(m_);
    // Ten bits per byte: at 9600 baud each byte takes 10 s / 9600, about 1.04 ms. A baud of 0 or
    // less disables pacing.
    byteTime_ = baud > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(10)) / baud
                         : Clock::duration::zero();
}

// received_ keeps every byte including CR. A line is recorded before its reply is scripted, so
// lines() already shows it to waiters woken by that reply.
void FakeController::take(char c)
{
    received_ += c;
    if (c == '\r') {
        std::string line = std::move(partial_);
        partial_.clear();
        lines_.push_back(line);
        handleLine(line);
    } else {
        partial_ += c;
    }
}

// The next reply byte lands one byte time after the later of the wire's free time and the moment
// its step was queued. This requires a non-empty outbox.
FakeController::Clock::time_point FakeController::nextOutgoingArrival() const
{
    return std::max(txFree_, outbox_.front().queuedAt) + byteTime_;
}

// The earliest clock deadline, from either the next paced inbound byte or the next paced outgoing
// byte. Hang-up steps are not paced. Unpaced, it is nullopt unless inbound bytes wait, and ppoll
// then blocks until I/O or wake.
std::optional<FakeController::Clock::time_point> FakeController::nextDue() const
{
    std::optional<Clock::time_point> due;
    if (!inbound_.empty())
        due = inbound_.front().arrivesAt;
    if (byteTime_ > Clock::duration::zero() && !outbox_.empty() && !outbox_.front().step.hangUp) {
        const auto out = nextOutgoingArrival();
        due = due ? std::min(*due, out) : out;
    }
    return due;
}

void FakeController::run()
{
    // The only thread that touches the pseudo-terminal's master side: it reads
    // what the program sends and writes the outbox as fast as the program
    // takes it (or as a paced wire carries it), never blocking, so large
    // replies cannot dead-lock the test.
    for (;;) {
        int master;
        bool wantOut;
        std::optional<Clock::time_point> due;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (stop_)
                return;
            master = master_;
            due = nextDue();
            // On a paced wire, POLLOUT is asked only once a byte is due. Otherwise a writable pty
            // would wake the loop endlessly.
            wantOut = !outbox_.empty() && (byteTime_ == Clock::duration::zero() || !due || *due <= Clock::now());
        }
        // After a hang-up, master is -1 and only the eventfd is polled.
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {master, static_cast<short>(POLLIN | (wantOut ? POLLOUT : 0)), 0}};
        timespec wait{};
        if (due) {
            // An overdue deadline clamps to a zero timeout.
            const auto left = std::max(Clock::duration::zero(), *due - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait.tv_sec = static_cast<time_t>(ns / 1000000000);
            wait.tv_nsec = static_cast<long>(ns % 1000000000);
        }
        ::ppoll(fds, master >= 0 ? 2 : 1, due ? &wait : nullptr, nullptr);
        if (fds[0].revents & POLLIN) {
            uint64_t v;
            (void)!::read(wakeFd_, &v, sizeof v);
        }
        // The lock is retaken after ppoll, and stop_ is checked again because the destructor may
        // have set it while the thread was waiting.
        std::lock_guard<std::mutex> lock(m_);
        if (stop_)
            return;
        const auto now = Clock::now();
        if (master_ >= 0 && (fds[1].revents & POLLIN)) {
            char buf[512];
            ssize_t n = ::read(master_, buf, sizeof buf);
            for (ssize_t i = 0; i < n && master_ >= 0; ++i) {
                if (byteTime_ > Clock::duration::zero()) {
                    // Each byte arrives one byte time after the one before, or after now.
                    rxFree_ = std::max(rxFree_, now) + byteTime_;
                    inbound_.push_back({rxFree_, buf[i]});
                } else {
                    take(buf[i]);
                }
            }
        }
        // Inbound bytes are handed over in order once their arrival time is reached.
        while (!inbound_.empty() && inbound_.front().arrivesAt <= now && master_ >= 0) {
            take(inbound_.front().byte);
            inbound_.pop_front();
        }
        flushOutbox();
        // Every pass notifies, so all wait predicates are re-evaluated after each change.
        cv_.notify_all();
    }
}

void FakeController::flushOutbox()
{
    const auto now = Clock::now();
    while (!outbox_.empty() && master_ >= 0) {
        Step& s = outbox_.front().step;
        // A hang-up closes the master and drops all later output; hungUp_ lets waiters and the
        // link stop waiting.
        if (s.hangUp) {
            ::close(master_);
            master_ = -1;
            hungUp_ = true;
            outboxBytes_ = 0;
            outbox_.clear();
            return;
        }
        if (!s.bytes.empty()) {
            size_t due = s.bytes.size();
            if (byteTime_ > Clock::duration::zero()) {
                // Only the bytes the wire has carried by now.
                due = 0;
                for (auto at = nextOutgoingArrival(); due < s.bytes.size() && at <= now; at += byteTime_)
                    ++due;
                if (due == 0)
                    return;
            }
            // A non-blocking write may take fewer bytes than asked.
            ssize_t n = ::write(master_, s.bytes.data(), due);
            if (n < 0) {
                if (errno != EAGAIN && errno != EINTR)
                    ADD_FAILURE() << "fake controller cannot write: " << errno;
                return;
            }
            if (byteTime_ > Clock::duration::zero())
                txFree_ = nextOutgoingArrival() + byteTime_ * (n - 1);
            written_ += static_cast<size_t>(n);
            // Moving bytes from outboxBytes_ to written_ keeps bytesWritten() unchanged, so the
            // link's target does not move.
            outboxBytes_ -= static_cast<size_t>(n);
            s.bytes.erase(0, static_cast<size_t>(n));
            if (!s.bytes.empty())
                return; // the rest when the program has taken some
        }
        outbox_.pop_front();
    }
}

void FakeController::handleLine(const std::string& line)
{
    // Arrivals are counted for every line, scripted or not, so onLine's list indexes the line's
    // first, second and later arrivals.
    size_t k = arrivals_[line]++;
    auto it = script_.find(line);
    if (it == script_.end() || k >= it->second.size())
        return;
    queue(it->second[k]);
}

void FakeController::queue(const Reply& r)
{
    for (const Step& s : r) {
        // A step goes out at once only when nothing is held, so it never overtakes an earlier
        // delayed step. Held steps are due at the current sync count plus afterSyncs.
        if (s.afterSyncs <= 0 && queued_.empty())
            perform(s);
        else
            queued_.push_back({syncs_ + s.afterSyncs, s});
    }
}

void FakeController::perform(const Step& s)
{
    // Steps after a hang-up are discarded.
    if (master_ < 0)
        return;
    outbox_.push_back({s, Clock::now()});
    outboxBytes_ += s.bytes.size();
    wake();
}

void FakeController::syncPoint()
{
    std::lock_guard<std::mutex> lock(m_);
    ++syncs_;
    // In order: a step waits for the ones queued before it.
    size_t i = 0;
    // Release stops at the first step not yet due. A step due at 3 queued behind one due at 5
    // waits for sync 5.
    while (i < queued_.size() && queued_[i].dueAt <= syncs_)
        perform(queued_[i++].step);
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<long>(i));
    cv_.notify_all();
}

void FakeController::onLine(const std::string& line, std::vector<Reply> replies)
{
    std::lock_guard<std::mutex> lock(m_);
    // Replaces any earlier script for the line, but keeps its arrival count.
    script_[line] = std::move(replies);
}

void FakeController::send(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_);
    perform(Step{bytes, 0, false});
}

std::string FakeController::received() const
{
    std::lock_guard<std::mutex> lock(m_);
    return received_;
}

std::vector<std::string> FakeController::lines() const
{
    std::lock_guard<std::mutex> lock(m_);
    return lines_;
}

int FakeController::count(const std::string& line) const
{
    std::lock_guard<std::mutex> lock(m_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

bool FakeController::waitForLines(size_t n)
{
    std::unique_lock<std::mutex> lock(m_);
    bool ok = cv_.wait_for(lock, Deadline, [&] { return lines_.size() >= n; });
    if (!ok)
        ADD_FAILURE() << "fake controller got " << lines_.size() << " lines, expected " << n;
    return ok;
}

bool FakeController::waitForOutbox()
{
    std::unique_lock<std::mutex> lock(m_);
    // A hang-up ends the wait, since the outbox was dropped.
    bool ok = cv_.wait_for(lock, Deadline, [&] { return outbox_.empty() || master_ < 0; });
    if (!ok)
        ADD_FAILURE() << "fake controller could not send " << outboxBytes_ << " bytes";
    return ok;
}

bool FakeController::hungUp() const
{
    std::lock_guard<std::mutex> lock(m_);
    return hungUp_;
}

size_t FakeController::pending() const
{
    std::lock_guard<std::mutex> lock(m_);
    return queued_.size();
}

// Holding m_ keeps the thread from writing while f runs. The returned written_ is the count the
// program is treated as having taken already.
size_t FakeController::whileQuiet(const std::function<void()>& f)
{
    std::lock_guard<std::mutex> lock(m_);
    f();
    outbox_.clear();
    outboxBytes_ = 0;
    return written_;
}

size_t FakeController::bytesReceived() const
{
    std::lock_guard<std::mutex> lock(m_);
    return received_.size();
}

size_t FakeController::bytesWritten() const
{
    std::lock_guard<std::mutex> lock(m_);
    // Outbox bytes count as written, because they reach the program in order.
    return written_ + outboxBytes_;
}

bool FakeController::waitForReceived(size_t n)
{
    std::unique_lock<std::mutex> lock(m_);
    // A hang-up ends the wait early: no more bytes can arrive.
    bool ok = cv_.wait_for(lock, Deadline, [&] { return hungUp_ || received_.size() >= n; });
    if (!ok)
        ADD_FAILURE() << "fake controller received " << received_.size() << " bytes, expected " << n;
    return ok;
}

// The program's control: the real one on the pseudo-terminal, counting the
// bytes each way so a sync point knows when both sides are level.
class ControllerLink::Port : public SerialControl {
public:
    bool isOpen() const override { return inner.isOpen(); }
    void open() override
    {
        // The wrapper's settings are copied into the inner control before it opens.
        beginOpen();
        stash.clear();
        inner.setCommPort(commPort());
        inner.setSettings(settings());
        inner.setDTREnable(dtrEnable());
        inner.setRTSEnable(rtsEnable());
        try {
            // What the fake wrote up to the opening is the control's to
            // drop; counted as taken, so the lockstep waits for none of it.
            pulled = fc->whileQuiet([this] { inner.open(); });
        } catch (...) {
            // Copies the inner control's failure reason so the wrapper reports it too.
            setOpenFailure(inner.lastOpenFailure());
            throw;
        }
        applyLinesAfterOpen();
    }
    void close() override
    {
        stash.clear();
        inner.close();
    }
    void output(const std::string& bytes) override
    {
        try {
            inner.output(bytes);
        } catch (...) {
            if (inner.portLost())
                setPortLost();
            throw;
        }
        // Counted only after a successful output; sync waits for the device to receive this many
        // bytes.
        written += bytes.size();
    }
    std::string input() override
    {
        // Stashed bytes come first, keeping the byte order.
        std::string s = std::move(stash);
        stash.clear();
        std::string more = inner.input();
        pulled += more.size();
        if (inner.portLost())
            setPortLost();
        return s + more;
    }
    bool waitForInput(int ms) override
    {
        // Bytes already stashed count as input ready.
        if (!stash.empty())
            return true;
        return inner.waitForInput(ms);
    }
    // Takes into the stash what the fake has written so far.
    void pullUpTo(size_t total, FakeController& fc)
    {
        // Polls in 10 ms steps until all bytes are pulled, the port closes or the device hangs up,
        // and records a failure at the deadline.
        auto until = std::chrono::steady_clock::now() + Deadline;
        while (pulled < total && inner.isOpen() && !fc.hungUp()) {
            inner.waitForInput(10);
            std::string more = inner.input();
            pulled += more.size();
            stash += more;
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "program port got " << pulled << " of " << total << " bytes";
                return;
            }
        }
        if (inner.portLost())
            setPortLost();
    }

    FakeController* fc = nullptr;
    QtSerialControl inner;
    std::string stash;
    size_t written = 0;
    size_t pulled = 0;

protected:
    bool applyDTR(bool on) override { return inner.setDTREnable(on); }
    bool applyRTS(bool on) override { return inner.setRTSEnable(on); }
};

ControllerLink::ControllerLink(FakeController& fc) : fc_(fc), port_(std::make_unique<Port>())
{
    port_->fc = &fc;
    // The constructor installs port, timers and events hook, keeping the previous ones. The
    // destructor restores them, closing this port before the previous control returns.
    previousPort_ = SerialControl::install(port_.get());
    previousTimers_ = SerialTimers::install(&timers_);
    previousHook_ = Waits::setEventsHook([this] { sync(); });
}

ControllerLink::~ControllerLink()
{
    Waits::setEventsHook(std::move(previousHook_));
    SerialTimers::install(previousTimers_);
    port_->close();
    SerialControl::install(previousPort_);
}

SerialControl& ControllerLink::port() { return *port_; }

// The order matters. First the device receives all the program sent and the program pulls the
// answers. Only then are delayed steps released and pulled, so each delayed part belongs to the
// correct sync point.
void ControllerLink::sync()
{
    ++syncs_;
    if (port_->isOpen() && !fc_.hungUp()) {
        fc_.waitForReceived(port_->written);
        port_->pullUpTo(fc_.bytesWritten(), fc_);
    }
    fc_.syncPoint();
    if (port_->isOpen() && !fc_.hungUp()) {
        port_->pullUpTo(fc_.bytesWritten(), fc_);
        fc_.waitForOutbox(); // a hang-up released here has happened
    }
    // Each timer ticks once per sync, after all bytes are level.
    if (autoTick_) {
        timers_.VeriviMainSerialTimer_Timer();
        timers_.VeriviMainSerialTimer2_Timer();
    }
}
