#include "store/ui/please_wait.h"

#include "store/dat_writer.h"

#include <QLabel>
#include <QVBoxLayout>

PleaseWait::PleaseWait(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName("PleaseWait");
    setWindowTitle("Saving Database");
    label_ = new QLabel("Please wait while your database is saved", this);
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    setWindowModality(Qt::NonModal);
}

QString PleaseWait::text() const { return label_->text(); }

namespace Declarations {
namespace {
PleaseWait* window = nullptr;
}

PleaseWait* PleaseWaitWindow() { return window; }

void InstallPleaseWaitWindow()
{
    PleaseWaitHook = [](bool visible) {
        if (!window)
            window = new PleaseWait; // no owner: lives as long as the program
        if (visible) {
            window->show();
            window->raise();
            window->repaint();
        } else {
            window->hide();
        }
    };
}

} // namespace Declarations
