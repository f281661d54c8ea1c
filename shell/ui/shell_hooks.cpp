#include "shell/ui/shell_hooks.h"

#include "shell/recent_files.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace ShellHooks {

bool DesktopViewer(const std::string& path)
{
    // The path goes to the viewer as one argument: no shell, no quoting.
    if (!Shell::IsExistingFile(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

void QuitApplication() { QCoreApplication::exit(0); }

std::function<bool(const std::string&)> openInViewer = DesktopViewer;
std::function<void()> endProgram = QuitApplication;
std::function<void(QWidget*)> showUnlockCodes;
std::function<void(QWidget*)> showManualSend;
std::function<void(QWidget*)> showTouchTonePad;
std::function<void()> setClock;
std::function<void()> closeSerialPort;

} // namespace ShellHooks
