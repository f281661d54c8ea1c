/*
 * Builds the saving notice as a non-modal dialog-style window holding one centred label, shown or
 * hidden when the writer calls saving.
 */
#include "store/ui/please_wait.h"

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

void PleaseWait::saving(bool visible)
{
    if (visible) {
        show();
        raise();
        // Painting at once lets the message appear before the save goes on.
        repaint();
    } else {
        hide();
    }
}
