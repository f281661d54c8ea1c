#include "store/ui/desktop_viewer.h"

#include "store/viewer.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace Declarations {

void InstallDesktopViewer()
{
    ViewerHook = [](const std::string& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str())));
    };
}

} // namespace Declarations
