#include "store/error_log.h"

#include "platform/errors.h"
#include "platform/program_folder.h"
#include "store/store.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Declarations {
namespace {
// The report's text reaches the file in a few large writes, not one per
// entry: a load of a damaged file writes some two thousand entries.
int logFd = -1;
bool countsLinks = false; // the report's file system keeps its link count
std::string held;
constexpr size_t heldLimit = 64 * 1024;

// Writes what is held; false when the file did not take it all.
bool writeHeld()
{
    size_t done = 0;
    while (done < held.size()) {
        ssize_t n = ::write(logFd, held.data() + done, held.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    const bool whole = done == held.size();
    held.clear();
    return whole;
}

// The text the next lines go into.
std::string& text()
{
    if (logFd < 0)
        Errors::raise(Errors::BadFileNameOrNumber, "error.log is not open");
    return held;
}

void added()
{
    if (held.size() >= heldLimit && !writeHeld())
        Errors::raise(Errors::PathFileAccessError, store.ErrorLogPath);
}

// Whether the report is still there. The open report is asked through its
// descriptor: a look-up of its path for every entry was a third of a load.
// A file system that shows no link count for an open file cannot tell, and
// its report is kept.
bool reportPresent()
{
    struct stat st {};
    if (logFd >= 0)
        return !countsLinks || ::fstat(logFd, &st) != 0 || st.st_nlink > 0;
    return ::stat(ProgramFolder::file("error.log").c_str(), &st) == 0;
}

void openFresh()
{
    if (logFd >= 0)
        ::close(logFd);
    held.clear();
    const std::string& path = store.ErrorLogPath;
    // A report of the last load is removed and made anew rather than
    // truncated: on ext4 the close of a truncated file starts its writeback,
    // and the next truncation waits for it, some milliseconds every load.
    // A report that could not be rewritten (read-only, not a plain file) is
    // left to the open below, which fails as it did.
    struct stat old {};
    const bool replace = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_nlink == 1
        && ::access(path.c_str(), W_OK) == 0 && ::unlink(path.c_str()) == 0;
    logFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (logFd < 0)
        Errors::raise(Errors::PathFileAccessError, path);
    if (replace)
        ::fchmod(logFd, old.st_mode & 07777);
    struct stat opened {};
    countsLinks = ::fstat(logFd, &opened) == 0 && opened.st_nlink > 0;
}
} // namespace

void OpenErrorLog() { openFresh(); }

void FlushErrorLog()
{
    if (logFd >= 0 && !writeHeld())
        Errors::raise(Errors::PathFileAccessError, store.ErrorLogPath);
}

void CloseErrorLog()
{
    if (logFd < 0)
        return;
    writeHeld();
    ::close(logFd);
    logFd = -1;
}

bool ErrorLogOpen() { return logFd >= 0; }

void WriteErrorLogHeader()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d %H%M", &local);
    text()
        .append("RESULTS OF dat EDIT/VALIDATION\r\n")
        .append(store.LoadedFromDownload ? "Download from controller into file: " : "Load of file: ")
        .append(store.DatFilePath)
        .append("\r\nInitiated at: ")
        .append(stamp)
        .append("\r\n");
    added();
}

void WriteErrorLog(const std::string& message, int kind)
{
    // A report removed while a load runs is started again; what was held for
    // the removed one goes with it.
    if (!reportPresent())
        openFresh();
    text().append("\r\n").append(42, '*').append(kind == Warning ? "\r\nWARNING ONLY\r\n" : "\r\n");
    held.append(message).append("\r\n");
    added();
    if (kind == Error)
        store.LoadErrorsFound = true;
    else if (kind == Warning)
        store.LoadWarningsFound = true;
}

} // namespace Declarations
