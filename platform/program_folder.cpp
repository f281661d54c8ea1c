#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace ProgramFolder {
namespace {
std::string overrideFolder;
std::string resolved;
}

void setOverride(const std::string& folder) { overrideFolder = folder; }

std::string path()
{
    if (!overrideFolder.empty())
        return overrideFolder;
    if (!resolved.empty())
        return resolved;
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!exeDir.isEmpty() && ::access(QFile::encodeName(exeDir).constData(), W_OK) == 0) {
        resolved = QFile::encodeName(exeDir).toStdString();
        return resolved;
    }
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share/verivi";
    QDir().mkpath(data);
    resolved = QFile::encodeName(data).toStdString();
    return resolved;
}

std::string file(const std::string& name) { return path() + "/" + name; }

} // namespace ProgramFolder
