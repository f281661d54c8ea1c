/*
 * Shows a small titled window with a fixed wait message while a file is converted. QtWaitWindow
 * owns that window, creating it in show and destroying it in close. Each of its three calls runs
 * pending Qt events, so the window paints, and later disappears, without the caller returning to
 * the event loop.
 */
#include "converter/ui/wait.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

Wait::Wait(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("tarnex"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    label_ = new QLabel(QStringLiteral("Please wait while your      file is converted"), frame);
    label_->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(24, 24, 24, 24);
    inner->addWidget(label_);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
}

QString Wait::message() const { return label_->text(); }

QtWaitWindow::QtWaitWindow() = default;
QtWaitWindow::~QtWaitWindow() = default;

void QtWaitWindow::show()
{
    window_ = std::make_unique<Wait>();
    window_->show();
    window_->raise();
    QApplication::processEvents();
}

void QtWaitWindow::letEventsRun() { QApplication::processEvents(); }

void QtWaitWindow::close()
{
    if (window_)
        window_->close();
    // Calling close with no window shown only processes events.
    window_.reset();
    QApplication::processEvents();
}
