#include "link/transfers.h"

#include "link/exchange.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/serial_control.h"
#include "platform/text.h"
#include "platform/waits.h"
#include "store/store.h"
#include "store/system_error.h"

#include <fstream>

namespace Link {

std::string Memfile;
std::string APMemfile;
std::string RTCMemfile;

namespace {

std::string stepText;

SerialControl& port() { return SerialControl::main(); }
SerialTimers& timers() { return SerialTimers::main(); }

// The memory-image file: plain text, CR LF after every line.
class ImageFile {
public:
    void open(const std::string& path)
    {
        path_ = path;
        out_.open(path, std::ios::binary | std::ios::trunc);
        if (!out_)
            Errors::raise(Errors::PathFileAccessError, path);
    }
    void line(const std::string& text)
    {
        out_ << text << "\r\n";
        if (!out_)
            Errors::raise(Errors::PathFileAccessError, path_);
    }
    // Everything written has reached the file.
    void flush()
    {
        out_.flush();
        if (!out_)
            Errors::raise(Errors::PathFileAccessError, path_);
    }
    void close()
    {
        if (out_.is_open())
            out_.close();
    }

private:
    std::string path_;
    std::ofstream out_;
};

// Opens the port unless it is open; false when it cannot be opened (the user
// has been told).
bool openPort()
{
    Declarations::PortOpenFailed = Declarations::False;
    return OpenPortIfClosed();
}

void resetTicks()
{
    Declarations::SerialTimerTicks = 0;
    Declarations::SerialTimer2Ticks = 0;
}

// Runs after every ending; each step is tried even when one before failed.
void closing(bool sendLock, ImageFile* file, Progress* memory)
{
    if (sendLock) {
        try {
            const auto& s = Declarations::store;
            Declarations::SendStr(s.Lock + s.Terminator + "\r");
        } catch (...) {
        }
    }
    try {
        ClosePort();
    } catch (...) {
    }
    if (file)
        file->close();
    if (memory)
        memory->end();
    resetTicks();
    timers().enable1(false);
    if (memory)
        timers().enable2(false);
    Declarations::PortOpenFailed = Declarations::False;
}

bool containsMarker(const std::string& text)
{
    return text.find("Complete") != std::string::npos || text.find('+') != std::string::npos;
}

const char* const MainTimeoutText =
    "Data from the VU40 did not successfully download. Please try again. Press OK to continue.";
const char* const APTimeoutText =
    "Data from the ZE7 did not successfully download. Please try again. Press OK to continue.";
const char* const RTCTimeoutText =
    "Data from the RTC did not successfully download. Please try again. Press OK to continue.";

} // namespace

std::vector<std::string> MainImageLines::take(const std::string& chunk)
{
    std::vector<std::string> lines;
    if (ended_)
        return lines;
    kept_ += chunk;
    size_t from = 0;
    for (size_t eol; (eol = kept_.find("\r\n", from)) != std::string::npos; from = eol + 2) {
        std::string line = kept_.substr(from, eol - from);
        if (containsMarker(line)) {
            ended_ = true;
            break;
        }
        lines.push_back(std::move(line));
        if (++written_ >= MainImageLineLimit) {
            ended_ = true;
            break;
        }
    }
    kept_.erase(0, from);
    if (!ended_ && containsMarker(kept_))
        ended_ = true;
    return lines;
}

bool BoardEnd::take(const std::string& chunk)
{
    tail_ += chunk;
    if (tail_.find("Complete") != std::string::npos)
        return true;
    // Only the characters that could still begin a "Complete" are kept.
    constexpr size_t keep = sizeof("Complete") - 2;
    if (tail_.size() > keep)
        tail_.erase(0, tail_.size() - keep);
    return false;
}

ProbeAnswer ReadProbeReply(const std::string& firstRead)
{
    return {std::string(Text::TrimBlanks(std::string_view(firstRead).substr(0, 3))),
            !firstRead.empty() && firstRead[0] == '+'};
}

const std::string& TransferStepText() { return stepText; }

namespace {

struct Run;

// What tells one memory transfer from another.
struct TransferRule {
    const char* procedure; // as the error report names it
    const char* errorText;
    const std::string& path;
    const char* caption;
    int barMaximum;
    // The highest value the bar is set to.
    int barTop;
    const char* timeoutText;
    // Ticks of the whole transfer before it times out.
    int overallTicks;
    // Names every step of the loop for the error report.
    bool namedSteps;
    // Empties what is waiting before the request; none when null.
    void (*flush)();
    const char* requestStep;
    void (*request)();
    // How long a read waits for its first bytes when nothing has come.
    int readWaitMs;
    // The end test on a pass's read; true when the image is complete.
    bool (*complete)(Run& run, Pass& pass);
    int pauseBeforeEndMs;
    // Written after the image when it is complete; none when null.
    const char* endLine;
    // Whether a read (after the time-out tests) is a record of the image;
    // may clear it. None when null: the end test has taken every read.
    bool (*record)(std::string& chunk);
    int pauseAfterRecordMs;
    bool eventsAfterRecord;
    const char* ack;
    // A refusal ("-") or "Timeout" sends the request again.
    bool resendOnRefusal;
    // The wait for input at the end of every pass.
    int pollMs;
    bool sendsLock;
    // The image file is closed before a run-time error is reported.
    bool closeBeforeReport;
};

// One memory transfer under way.
struct Run {
    Run(const TransferRule& r, Progress& p) : rule(r), progress(p) {}

    const TransferRule& rule;
    Progress& progress;
    ImageFile file;
    MainImageLines lines; // the main transfer's
    BoardEnd end; // a board transfer's
    int records = 0;

    void bar(int value)
    {
        if (value >= 0 && value <= rule.barTop)
            progress.step(value);
    }
};

int memoryTransfer(Progress& progress, const TransferRule& rule)
{
    int result = TransferFailed;
    Run run(rule, progress);
    stepText.clear();
    auto step = [&rule](const char* text) {
        if (rule.namedSteps)
            stepText = text;
    };
    try {
        step("open port");
        if (openPort()) {
            step("open output file and set progress bar");
            run.file.open(rule.path);
            progress.begin(rule.caption, TransferStage, rule.barMaximum);
            Waits::DoEvents();
            step("set timers");
            if (rule.flush) {
                stepText = "Flush buffer";
                rule.flush();
            }
            stepText = rule.requestStep;
            rule.request();

            Request r;
            r.readWaitMs = rule.readWaitMs;
            r.until = [&run](Pass& pass) {
                stepText = "Test buffer contents for end of data";
                return run.rule.complete(run, pass) ? Verdict::Answered : Verdict::More;
            };
            r.tickLimit = 5;
            r.tickTest = TickTest::AfterEvents;
            r.overallTicks = rule.overallTicks;
            r.betweenPasses = [&run, &step](Pass& pass) {
                step("test buffer contents for data");
                if (run.rule.record && run.rule.record(pass.chunk)) {
                    run.file.line(pass.chunk);
                    Waits::Sleep(run.rule.pauseAfterRecordMs);
                    pass.restartTicks();
                    ++run.records;
                    if (run.rule.eventsAfterRecord)
                        Waits::DoEvents();
                    Declarations::SendStr(run.rule.ack);
                    run.bar(run.records);
                }
                step("test for - or timeout");
                if (run.rule.resendOnRefusal && (pass.chunk.starts_with("-") || pass.chunk == "Timeout"))
                    run.rule.request();
                step("test for cancel operation");
            };
            r.cancel = &progress;
            r.pollMs = rule.pollMs;
            stepText = "Get buffer contents";
            const Reply reply = Exchange(r);
            switch (reply.outcome) {
            case Outcome::Answered:
                Waits::Sleep(rule.pauseBeforeEndMs);
                if (rule.endLine)
                    run.file.line(rule.endLine);
                run.file.flush();
                resetTicks();
                result = TransferDone;
                break;
            case Outcome::PortGone:
                // The device vanished under the transfer: told once.
                if (!PortFailureReported())
                    Dialogs::MsgBox(rule.timeoutText, Dialogs::OKOnly, "Serial Timeout");
                break;
            case Outcome::TimedOut:
                Dialogs::MsgBox(rule.timeoutText, Dialogs::OKOnly,
                                reply.overall ? "Serial 2 Timeout" : "Serial Timeout");
                break;
            case Outcome::Cancelled:
                Waits::Sleep(100);
                Dialogs::MsgBox("Download Canceled. Click OK to return to Verivi", Dialogs::OKOnly);
                progress.clearCancel();
                result = TransferCancelled;
                break;
            case Outcome::Refused: break;
            }
        }
    } catch (...) {
        if (rule.closeBeforeReport)
            run.file.close();
        Declarations::ShowSystemError("VeriviMain", rule.procedure, stepText, rule.errorText);
        result = TransferFailed;
    }
    closing(rule.sendsLock, &run.file, &progress);
    return result;
}

// The main image: every complete line is written as it comes, and every
// read that brought text is acknowledged, the one that ends the image too;
// an end marker ends it wherever it arrives and is not written. The transfer
// ends in the pass after that, and what this last pass read is dropped (a
// controller that goes on past the line limit is still talking).
bool mainImageComplete(Run& run, Pass& pass)
{
    if (run.lines.ended())
        return true;
    if (!pass.chunk.empty()) {
        for (const std::string& line : run.lines.take(pass.chunk)) {
            run.file.line(line);
            run.bar(run.lines.written() - 1);
            pass.restartTicks();
        }
        Declarations::SendStr(run.rule.ack);
    }
    return false;
}

// A board's image ends with "Complete", which may come cut over reads.
bool boardImageComplete(Run& run, Pass& pass) { return run.end.take(pass.chunk); }

} // namespace

int VU40Download(Progress& progress)
{
    static const TransferRule main{
        .procedure = "VU40Download",
        .errorText = "Error downloading settings from controller:",
        .path = Memfile,
        .caption = "Downloading From VU40",
        .barMaximum = MainImageLineLimit - 1,
        .barTop = MainImageLineLimit - 2,
        .timeoutText = MainTimeoutText,
        .overallTicks = 360,
        .namedSteps = false,
        .flush =
            [] {
                Declarations::SendStr("OK\r");
                Waits::Sleep(50);
                port().input();
            },
        .requestStep = "Send eram query command",
        .request =
            [] {
                Declarations::SendStr("\r\r");
                Waits::Sleep(50);
                Declarations::SendStr("1SendEram\r");
                Waits::Sleep(100);
            },
        .readWaitMs = 10,
        .complete = mainImageComplete,
        .pauseBeforeEndMs = 0,
        .endLine = nullptr,
        .record = nullptr,
        .pauseAfterRecordMs = 0,
        .eventsAfterRecord = false,
        .ack = "OK\r",
        .resendOnRefusal = false,
        .pollMs = 0,
        .sendsLock = false,
        .closeBeforeReport = true,
    };
    return memoryTransfer(progress, main);
}

int APDownload(Progress& progress)
{
    static const TransferRule autopatch{
        .procedure = "APDownload",
        .errorText = "Error in downloading Autopatch data from controller",
        .path = APMemfile,
        .caption = "Downloading From Autopatch",
        .barMaximum = 10,
        .barTop = 9,
        .timeoutText = APTimeoutText,
        .overallTicks = 180,
        .namedSteps = false,
        .flush =
            [] {
                // Bounded: a device that never stops talking must not hold us here.
                for (int reads = 0; reads < 1000 && !port().input().empty(); ++reads) {}
            },
        .requestStep = "Send AP eram query command",
        .request = [] { Declarations::SendStr("1SendAPEram\r"); },
        .readWaitMs = 0,
        .complete = boardImageComplete,
        .pauseBeforeEndMs = 0,
        .endLine = "Complete",
        .record =
            [](std::string& chunk) {
                return !chunk.empty() && !chunk.starts_with("+SendA") && !chunk.starts_with("-");
            },
        .pauseAfterRecordMs = 0,
        .eventsAfterRecord = true,
        .ack = "o\r",
        .resendOnRefusal = false,
        .pollMs = 250,
        .sendsLock = true,
        .closeBeforeReport = false,
    };
    return memoryTransfer(progress, autopatch);
}

int RTCDownload(Progress& progress)
{
    static const TransferRule rtc{
        .procedure = "RTCDownload",
        .errorText = "Error in downloading RTC data from controller",
        .path = RTCMemfile,
        .caption = "Downloading From RTC",
        .barMaximum = 70,
        .barTop = 70,
        .timeoutText = RTCTimeoutText,
        .overallTicks = 180,
        .namedSteps = true,
        .flush = nullptr,
        .requestStep = "Send RTC eram query command",
        .request = [] { Declarations::SendStr("1SendRTCEram\r"); },
        .readWaitMs = 0,
        .complete = boardImageComplete,
        .pauseBeforeEndMs = 100,
        .endLine = "Complete",
        .record =
            [](std::string& chunk) {
                if (chunk.starts_with("+SENDR") || chunk.starts_with("+SendR"))
                    chunk.clear();
                return !chunk.empty() && !chunk.starts_with("T3C");
            },
        .pauseAfterRecordMs = 100,
        .eventsAfterRecord = false,
        .ack = "r\r",
        .resendOnRefusal = true,
        .pollMs = 100,
        .sendsLock = true,
        .closeBeforeReport = false,
    };
    return memoryTransfer(progress, rtc);
}

int VersionDownload()
{
    int result = TransferFailed;
    auto& store = Declarations::store;
    store.FirmwareVersion.clear();
    try {
        stepText = "Proc Begin";
        stepText = "Open Port";
        if (openPort()) {
            stepText = "Send version query command";
            // The reply may come in pieces: it is gathered until its "+", and
            // the controller is told "OK" between the reads.
            const Reply reply = AskVersion({.opening = {.openIfClosed = false, .moves = {{"\r", 0}, {"\r", 0}}},
                                            .pauseAfterLineMs = 100,
                                            .tickLimit = 4,
                                            .pollMs = 100,
                                            .complete = [](const std::string& r) { return EndsAnswer(r); },
                                            .acknowledge = true,
                                            .tickTest = TickTest::AfterEvents});
            if (reply) {
                Waits::Sleep(100);
                store.FirmwareVersion = VersionInReply(reply.text).value_or("");
                result = TransferDone;
            }
        }
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "VersionDownload", stepText, "Error in downloading version number");
        result = TransferFailed;
    }
    closing(true, nullptr, nullptr);
    return result;
}

} // namespace Link
