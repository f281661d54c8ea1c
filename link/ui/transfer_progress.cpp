#include "link/ui/transfer_progress.h"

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
    auto* phase = new QLabel("Downloading Data", this);
    phase->setObjectName("lblDownloading");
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
    connect(cancel_, &QPushButton::clicked, this, [] { Link::DownloadCancel = true; });
    previous_ = Link::setTransferProgressSink(this);
}

TransferProgressWindow::~TransferProgressWindow() { Link::setTransferProgressSink(previous_); }

void TransferProgressWindow::begin(const std::string& caption, int maximum)
{
    setWindowTitle(QString::fromStdString(caption));
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    show();
}

void TransferProgressWindow::setValue(int value) { bar_->setValue(value); }

void TransferProgressWindow::end() { hide(); }
