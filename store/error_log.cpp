#include "store/error_log.h"

#include "platform/errors.h"
#include "platform/program_folder.h"
#include "store/store.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace Declarations {
namespace {
FILE* logFile = nullptr;

void put(const std::string& text)
{
    if (!logFile)
        Errors::raise(Errors::BadFileNameOrNumber, "error.log is not open");
    if (std::fwrite(text.data(), 1, text.size(), logFile) != text.size() || std::fflush(logFile) != 0)
        Errors::raise(Errors::PathFileAccessError, store.ErrorLogPath);
}

void openFresh()
{
    if (logFile)
        std::fclose(logFile);
    logFile = std::fopen(store.ErrorLogPath.c_str(), "wb");
    if (!logFile)
        Errors::raise(Errors::PathFileAccessError, store.ErrorLogPath);
}
} // namespace

void OpenErrorLog() { openFresh(); }

void CloseErrorLog()
{
    if (logFile)
        std::fclose(logFile);
    logFile = nullptr;
}

bool ErrorLogOpen() { return logFile != nullptr; }

void WriteErrorLogHeader()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d %H%M", &local);
    put("RESULTS OF dat EDIT/VALIDATION\r\n");
    put((store.LoadedFromDownload ? "Download from controller into file: " : "Load of file: ") + store.DatFilePath
        + "\r\n");
    put(std::string("Initiated at: ") + stamp + "\r\n");
}

void WriteErrorLog(const std::string& message, int kind)
{
    // A report removed while a load runs is started again.
    struct stat st{};
    if (::stat(ProgramFolder::file("error.log").c_str(), &st) != 0)
        openFresh();
    std::string entry = "\r\n" + std::string(42, '*') + "\r\n";
    if (kind == Warning)
        entry += "WARNING ONLY\r\n";
    entry += message + "\r\n";
    put(entry);
    if (kind == Error)
        store.LoadErrorsFound = true;
    else if (kind == Warning)
        store.LoadWarningsFound = true;
}

} // namespace Declarations
