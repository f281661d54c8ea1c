#include "link/transfers.h"

#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/serial_control.h"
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

// What has arrived; when nothing has, waits up to ms for the first bytes.
std::string readChunk(int ms)
{
    std::string s = port().input();
    if (s.empty() && ms > 0 && port().waitForInput(ms))
        s = port().input();
    return s;
}

void startMemoryTransfer(Progress& progress, ImageFile& file, const std::string& path, const char* caption,
                         int maximum)
{
    file.open(path);
    progress.begin(caption, TransferStage, maximum);
    Waits::DoEvents();
    timers().enable1(true);
    timers().enable2(true);
    Declarations::SerialTimerTicks = 0;
    Declarations::SerialTimer2Ticks = 0;
}

// Opens the port unless it is open; false when it cannot be opened (the user
// has been told).
bool openPort()
{
    Declarations::PortOpenFailed = Declarations::False;
    return OpenPortIfClosed();
}

// The device vanished under the transfer: told once.
bool portLost(const char* title, const std::string& text)
{
    if (port().isOpen())
        return false;
    if (!PortFailureReported())
        Dialogs::MsgBox(text, Dialogs::OKOnly, title);
    return true;
}

bool cancelled(Progress& progress)
{
    if (!progress.cancelRequested())
        return false;
    Waits::Sleep(100);
    Dialogs::MsgBox("Download Canceled. Click OK to return to Verivi", Dialogs::OKOnly);
    progress.clearCancel();
    return true;
}

// Silence for 5 ticks, or the whole transfer longer than overall ticks.
bool timedOut(int overall, const std::string& text)
{
    if (Declarations::SerialTimerTicks >= 5) {
        Dialogs::MsgBox(text, Dialogs::OKOnly, "Serial Timeout");
        return true;
    }
    if (Declarations::SerialTimer2Ticks > overall) {
        Dialogs::MsgBox(text, Dialogs::OKOnly, "Serial 2 Timeout");
        return true;
    }
    return false;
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

void setBar(Progress& progress, int value, int maximum)
{
    if (value < maximum && value >= 0)
        progress.step(value);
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

std::optional<std::string> VersionInReply(const std::string& reply)
{
    size_t plus = reply.find('+');
    if (plus == std::string::npos)
        return std::nullopt;
    std::string version = reply.substr(0, plus);
    std::erase(version, '\r');
    std::erase(version, '\n');
    return version;
}

ProbeAnswer ReadProbeReply(const std::string& firstRead)
{
    std::string code = firstRead.substr(0, 3);
    size_t a = code.find_first_not_of(' ');
    code = a == std::string::npos ? std::string() : code.substr(a, code.find_last_not_of(' ') - a + 1);
    return {code, !firstRead.empty() && firstRead[0] == '+'};
}

const std::string& TransferStepText() { return stepText; }

int VU40Download(Progress& progress)
{
    int result = TransferFailed;
    ImageFile file;
    stepText.clear();
    try {
        if (openPort()) {
            constexpr int barMaximum = MainImageLineLimit - 1;
            startMemoryTransfer(progress, file, Memfile, "Downloading From VU40", barMaximum);

            stepText = "Flush buffer";
            Declarations::SendStr("OK\r");
            Waits::Sleep(50);
            port().input();
            MainImageLines lines;
            stepText = "Send eram query command";
            Declarations::SendStr("\r\r");
            Waits::Sleep(50);
            Declarations::SendStr("1SendEram\r");
            Waits::Sleep(100);

            for (;;) {
                stepText = "Get buffer contents";
                std::string chunk = readChunk(10);

                // Every complete line is written as it comes; an end marker
                // ends the transfer wherever it arrives and is not written.
                stepText = "Test buffer contents for end of data";
                if (!chunk.empty()) {
                    for (const std::string& line : lines.take(chunk)) {
                        file.line(line);
                        setBar(progress, lines.written() - 1, barMaximum);
                        Declarations::SerialTimerTicks = 0;
                    }
                    // Every read that brought text is acknowledged, the one
                    // that ends the image too.
                    Declarations::SendStr("OK\r");
                }
                const bool ended = lines.ended();
                if (ended) {
                    file.flush();
                    resetTicks();
                    result = TransferDone;
                    break;
                }
                Waits::DoEvents();
                if (portLost("Serial Timeout", MainTimeoutText))
                    break;
                if (timedOut(360, MainTimeoutText))
                    break;
                if (cancelled(progress))
                    break;
            }
        }
    } catch (...) {
        file.close();
        Declarations::ShowSystemError("VeriviMain", "VU40Download", stepText,
                                      "Error downloading settings from controller:");
        result = TransferFailed;
    }
    closing(false, &file, &progress);
    return result;
}

namespace {

// What tells one option board's transfer from the other's.
struct BoardRule {
    const char* procedure; // as the error report names it
    const char* errorText;
    const std::string& path;
    const char* caption;
    int barMaximum;
    const char* requestStep;
    const char* request;
    const char* timeoutText;
    // Empties what is waiting before the request.
    bool flushFirst;
    // Names every step of the loop for the error report.
    bool namedSteps;
    int pauseBeforeEndMs;
    // Whether a read is a record of the image; may clear it.
    bool (*record)(std::string& chunk);
    int pauseAfterRecordMs;
    bool eventsAfterRecord;
    const char* ack;
    // The bar shows its maximum too, not only the values below it.
    bool barReachesMaximum;
    // A refusal ("-") or "Timeout" sends the request again.
    bool resendOnRefusal;
    int pollMs;
};

int boardDownload(Progress& progress, const BoardRule& rule)
{
    int result = TransferFailed;
    ImageFile file;
    stepText.clear();
    auto step = [&rule](const char* text) {
        if (rule.namedSteps)
            stepText = text;
    };
    try {
        step("open port");
        if (openPort()) {
            step("open output file and set progress bar");
            file.open(rule.path);
            progress.begin(rule.caption, TransferStage, rule.barMaximum);
            Waits::DoEvents();
            step("set timers");
            timers().enable1(true);
            timers().enable2(true);
            resetTicks();

            if (rule.flushFirst) {
                stepText = "Flush buffer";
                // Bounded: a device that never stops talking must not hold us here.
                for (int reads = 0; reads < 1000 && !port().input().empty(); ++reads) {
                }
            }
            stepText = rule.requestStep;
            Declarations::SendStr(rule.request);
            int records = 0;
            BoardEnd end;

            for (;;) {
                stepText = "Get buffer contents";
                std::string chunk = port().input();

                stepText = "Test buffer contents for end of data";
                // The marker may come cut over reads.
                if (end.take(chunk)) {
                    if (rule.pauseBeforeEndMs)
                        Waits::Sleep(rule.pauseBeforeEndMs);
                    file.line("Complete");
                    file.flush();
                    resetTicks();
                    result = TransferDone;
                    break;
                }
                Waits::DoEvents();
                if (portLost("Serial Timeout", rule.timeoutText))
                    break;
                step("test download timer");
                step("test download timer2");
                if (timedOut(180, rule.timeoutText))
                    break;

                step("test buffer contents for data");
                if (rule.record(chunk)) {
                    file.line(chunk);
                    if (rule.pauseAfterRecordMs)
                        Waits::Sleep(rule.pauseAfterRecordMs);
                    Declarations::SerialTimerTicks = 0;
                    ++records;
                    if (rule.eventsAfterRecord)
                        Waits::DoEvents();
                    Declarations::SendStr(rule.ack);
                    if (records < rule.barMaximum || (rule.barReachesMaximum && records == rule.barMaximum))
                        progress.step(records);
                }
                step("test for - or timeout");
                if (rule.resendOnRefusal && (chunk.starts_with("-") || chunk == "Timeout"))
                    Declarations::SendStr(rule.request);
                step("test for cancel operation");
                if (cancelled(progress))
                    break;
                step("loop end");
                port().waitForInput(rule.pollMs);
            }
        }
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", rule.procedure, stepText, rule.errorText);
        result = TransferFailed;
    }
    closing(true, &file, &progress);
    return result;
}

} // namespace

int APDownload(Progress& progress)
{
    static const BoardRule autopatch{
        .procedure = "APDownload",
        .errorText = "Error in downloading Autopatch data from controller",
        .path = APMemfile,
        .caption = "Downloading From Autopatch",
        .barMaximum = 10,
        .requestStep = "Send AP eram query command",
        .request = "1SendAPEram\r",
        .timeoutText = APTimeoutText,
        .flushFirst = true,
        .namedSteps = false,
        .pauseBeforeEndMs = 0,
        .record = [](std::string& chunk) {
            return !chunk.empty() && !chunk.starts_with("+SendA") && !chunk.starts_with("-");
        },
        .pauseAfterRecordMs = 0,
        .eventsAfterRecord = true,
        .ack = "o\r",
        .barReachesMaximum = false,
        .resendOnRefusal = false,
        .pollMs = 250,
    };
    return boardDownload(progress, autopatch);
}

int RTCDownload(Progress& progress)
{
    static const BoardRule rtc{
        .procedure = "RTCDownload",
        .errorText = "Error in downloading RTC data from controller",
        .path = RTCMemfile,
        .caption = "Downloading From RTC",
        .barMaximum = 70,
        .requestStep = "Send RTC eram query command",
        .request = "1SendRTCEram\r",
        .timeoutText = RTCTimeoutText,
        .flushFirst = false,
        .namedSteps = true,
        .pauseBeforeEndMs = 100,
        .record = [](std::string& chunk) {
            if (chunk.starts_with("+SENDR") || chunk.starts_with("+SendR"))
                chunk.clear();
            return !chunk.empty() && !chunk.starts_with("T3C");
        },
        .pauseAfterRecordMs = 100,
        .eventsAfterRecord = false,
        .ack = "r\r",
        .barReachesMaximum = true,
        .resendOnRefusal = true,
        .pollMs = 100,
    };
    return boardDownload(progress, rtc);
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
            timers().enable1(true);
            Declarations::SerialTimerTicks = 0;
            stepText = "Send version query command";
            Declarations::SendStr("\r");
            Declarations::SendStr("\r");
            Declarations::SendStr("1GetVersion\r");
            Waits::Sleep(100);

            // The reply may come in pieces: it is gathered until its "+".
            std::string reply;
            for (;;) {
                stepText = "Get buffer contents";
                reply += port().input();
                stepText = "Test buffer contents";
                if (auto version = VersionInReply(reply)) {
                    Waits::Sleep(100);
                    store.FirmwareVersion = *version;
                    result = TransferDone;
                    break;
                }
                Waits::DoEvents();
                stepText = "Test download timer";
                if (Declarations::SerialTimerTicks >= 4 || !port().isOpen()) {
                    Declarations::SerialTimerTicks = 0;
                    break;
                }
                stepText = "ACK to controller";
                Declarations::SendStr("OK\r");
                port().waitForInput(100);
            }
        }
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "VersionDownload", stepText,
                                      "Error in downloading version number");
        result = TransferFailed;
    }
    closing(true, nullptr, nullptr);
    return result;
}

} // namespace Link
