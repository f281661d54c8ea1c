#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/ui/splash.h"
#include "shell/ui/verivi_main.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("verivi");
    Dialogs::setDefault(Dialogs::makeQtProvider());

    std::unique_ptr<VeriviMain> mainWindow;
    new Splash([&mainWindow] {
        mainWindow = std::make_unique<VeriviMain>(Shell::DatFileAccess{});
        mainWindow->showAsSaved();
    });
    return app.exec();
}
