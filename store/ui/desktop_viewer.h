#pragma once
#include <QString>

namespace Declarations {
// Makes OpenInViewer hand files to the desktop's opener: the program opener,
// run with the path as its one argument. The opener may start a viewer and
// still fail afterwards (no program for the file type): its ending is
// watched without blocking, and a failure gives the viewer warning box.
void InstallDesktopViewer(const QString& opener = QStringLiteral("xdg-open"));
} // namespace Declarations
