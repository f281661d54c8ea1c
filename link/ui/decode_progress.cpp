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
    previous_ = LoadEram::setProgressSink(this);
}

DecodeProgressWindow::~DecodeProgressWindow() { LoadEram::setProgressSink(previous_); }

void DecodeProgressWindow::begin(const std::string& caption, LoadEram::Phase phase)
{
    setWindowTitle(QString::fromStdString(caption));
    switch (phase) {
    case LoadEram::Phase::DecodeController: phase_->setText("Decoding Controller Data"); break;
    case LoadEram::Phase::DecodeAP: phase_->setText("Decoding Autopatch Data"); break;
    case LoadEram::Phase::DecodeRTC: phase_->setText("Decoding RTC Data"); break;
    }
    show();
    // Let the window paint once; nothing else runs until the decode ends.
    QApplication::processEvents();
}

void DecodeProgressWindow::end() { hide(); }

QString DecodeProgressWindow::phaseText() const { return phase_->text(); }
