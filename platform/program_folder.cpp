/*
 * Picks the folder that holds the program's files. An override set by setOverride wins; otherwise
 * the first path() call resolves the choice between the executable's folder and a per-user data
 * folder and caches it. file() joins a name onto whatever path() returns at that moment.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace ProgramFolder {
namespace {
// Empty means no override is set.
std::string overrideFolder;
// Set once by the first path() call without an override and never reset, so the choice stays fixed
// for the process.
std::string resolved;

bool isFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

std::string setOverride(const std::string& folder) { return std::exchange(overrideFolder, folder); }

std::string choose(const std::string& exeDir, const std::string& dataDir)
{
    // verivi.ini must be a regular file, and the folder must be writable; access() checks this for
    // the real user.
    if (!exeDir.empty() && isFile(exeDir + "/verivi.ini") && ::access(exeDir.c_str(), W_OK) == 0)
        return exeDir;
    // A failed mkpath is ignored; dataDir is returned either way.
    QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(dataDir)));
    return dataDir;
}

std::string path()
{
    if (!overrideFolder.empty())
        return overrideFolder;
    if (!resolved.empty())
        return resolved;
    // Without an application object, exeDir stays empty and choose goes straight to the data
    // folder.
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // Named here rather than by the application's name, so every program of
    // the set shares it.
    QString share = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (share.isEmpty())
        share = QDir::homePath() + "/.local/share";
    resolved = choose(QFile::encodeName(exeDir).toStdString(), QFile::encodeName(share + "/verivi").toStdString());
    return resolved;
}

std::string file(const std::string& name) { return path() + "/" + name; }

} // namespace ProgramFolder
