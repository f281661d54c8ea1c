/*
 * Builds a non-modal dialog with a centred phase label above a centred "Please Wait" label. begin
 * sets the title and phase text and shows it, end hides it, and step is ignored.
 */
#include "link/ui/decode_progress.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

DecodeProgressWindow::DecodeProgressWindow(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    phase_ = new QLabel(this);
    phase_->setObjectName("phase");
    auto* wait = new QLabel("Please Wait", this);
    wait->setObjectName("Label1");
    phase_->setAlignment(Qt::AlignCenter);
    wait->setAlignment(Qt::AlignCenter);
    layout->addWidget(phase_);
    layout->addWidget(wait);
}

// The total goes unused because this window has no bar, so only the caption and stage are shown.
void DecodeProgressWindow::begin(const std::string& caption, const std::string& stage, int)
{
    setWindowTitle(QString::fromStdString(caption));
    phase_->setText(QString::fromStdString(stage));
    show();
    // Let the window paint once; nothing else runs until the decode ends.
    QApplication::processEvents();
}

void DecodeProgressWindow::end() { hide(); }

QString DecodeProgressWindow::phaseText() const { return phase_->text(); }
