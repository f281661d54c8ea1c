/*
 * Starts the Qt application with Qt dialogs and the desktop viewer, then shows a splash whose
 * callback builds the main window with the store's DAT reader and writer.
 */
#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/ui/splash.h"
#include "shell/ui/verivi_main.h"
#include "store/ui/desktop_viewer.h"
#include "store/ui/please_wait.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("verivi");
    Dialogs::setDefault(Dialogs::makeQtProvider());
    Declarations::InstallDesktopViewer();

    PleaseWait pleaseWait; // shown while the DAT file is saved
    std::unique_ptr<VeriviMain> mainWindow;
    // mainWindow lives in main until app.exec returns, so the window built in the callback
    // outlives it; the Splash is not deleted here.
    new Splash([&mainWindow, &pleaseWait] {
        mainWindow = std::make_unique<VeriviMain>(Shell::StoreDatFile(&pleaseWait), &pleaseWait);
        mainWindow->showAsSaved();
    });
    return app.exec();
}
