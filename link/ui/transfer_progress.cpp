/*
 * A non-modal dialog serves as a memory transfer's Progress. begin sets the title, stage and a bar
 * range from 0 to total, step moves the bar, end hides it, and the Escape button raises a cancel
 * flag.
 */
#include "link/ui/transfer_progress.h"

#include "link/transfers.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TransferProgressWindow::TransferProgressWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("ProgressBar");
    setModal(false);
    setWindowTitle("Download From TZ-40");
    auto* layout = new QVBoxLayout(this);
    auto* phase = new QLabel(Link::TransferStage, this);
    phase->setObjectName("lblDownloading");
    stage_ = phase;
    auto* wait = new QLabel("Please Wait", this);
    wait->setObjectName("Label1");
    phase->setAlignment(Qt::AlignCenter);
    wait->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar1");
    cancel_ = new QPushButton("&Escape", this);
    cancel_->setObjectName("Cancel");
    layout->addWidget(phase);
    layout->addWidget(bar_);
    layout->addWidget(wait);
    layout->addWidget(cancel_);
    // The click only sets the flag. The transfer notices it while polling and, when it ends as
    // cancelled, calls clearCancel.
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
}

void TransferProgressWindow::begin(const std::string& caption, const std::string& stage, int total)
{
    setWindowTitle(QString::fromStdString(caption));
    stage_->setText(QString::fromStdString(stage));
    // For the main transfer, total is MainImageLineLimit - 1 = 4546, so the bar spans 0 to 4546.
    bar_->setRange(0, total);
    bar_->setValue(0);
    show();
}

void TransferProgressWindow::step(int done) { bar_->setValue(done); }

void TransferProgressWindow::end() { hide(); }
