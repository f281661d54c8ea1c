// tarnex: converts DAT files of older firmware to the current macro
// function numbering. Takes no arguments; everything is asked in boxes.
#include "converter/form1.h"
#include "converter/ui/tarnex_dialogs.h"
#include "converter/ui/wait.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnex"));
    Dialogs::setDefault(tarnex::makeDialogs());
    QtWaitWindow wait;
    Form1 form(wait);
    form.Form_Load();
    return 0;
}
