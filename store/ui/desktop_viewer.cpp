#include "store/ui/desktop_viewer.h"

#include "store/viewer.h"

#include <QCoreApplication>
#include <QProcess>

namespace Declarations {

void InstallDesktopViewer(const QString& opener)
{
    ViewerHook = [opener](const std::string& path) {
        // Owned by the application, not by the command: xdg-open may stay
        // until the viewer it started is closed.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        process->setArguments({QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()))});
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, path, opener](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             // An opener still running when the program ends is stopped; that is no failure.
                             if ((status == QProcess::NormalExit && code == 0) || QCoreApplication::closingDown())
                                 return;
                             std::string reason = "The desktop's opener (" + opener.toStdString() + ") ";
                             reason += status == QProcess::NormalExit
                                 ? "found no program to show it (it ended with code " + std::to_string(code) + ")."
                                 : "stopped before it could show it.";
                             ReportViewerFailure(path, reason);
                         });
        process->start();
        if (!process->waitForStarted(10000)) {
            delete process;
            return false;
        }
        return true;
    };
}

} // namespace Declarations
