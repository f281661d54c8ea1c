#pragma once
// The small window shown while a memory transfer runs: its caption,
// "Downloading Data", the progress bar and the Escape button that cancels
// the transfer. It does not block the main window.
#include "link/transfers.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

class TransferProgressWindow : public QDialog, public Link::TransferProgressSink {
    Q_OBJECT
public:
    // Installs itself as the transfers' progress sink while it lives.
    explicit TransferProgressWindow(QWidget* parent = nullptr);
    ~TransferProgressWindow() override;

    void begin(const std::string& caption, int maximum) override;
    void setValue(int value) override;
    void end() override;

    QProgressBar* ProgressBar1() const { return bar_; }
    QPushButton* Cancel() const { return cancel_; }

private:
    QProgressBar* bar_;
    QPushButton* cancel_;
    Link::TransferProgressSink* previous_;
};
