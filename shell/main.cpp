#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("verivi");
    Dialogs::setDefault(Dialogs::makeQtProvider());
    QMainWindow window;
    window.setWindowTitle("Verivi");
    window.show();
    return app.exec();
}
