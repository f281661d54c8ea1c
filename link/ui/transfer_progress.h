#pragma once
// The small window shown while a memory transfer runs: its caption,
// "Downloading Data", the progress bar and the Escape button that cancels
// the transfer. It does not block the main window.
#include "link/progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TransferProgressWindow : public QDialog, public Link::Progress {
    Q_OBJECT
public:
    explicit TransferProgressWindow(QWidget* parent = nullptr);

    void begin(const std::string& caption, const std::string& stage, int total) override;
    void step(int done) override;
    void end() override;
    bool cancelRequested() const override { return cancelRequested_; }
    void clearCancel() override { cancelRequested_ = false; }

    QProgressBar* ProgressBar1() const { return bar_; }
    QPushButton* Cancel() const { return cancel_; }

    // The Escape key and the close button cancel as the Escape button does;
    // the window stays until the transfer ends.
    void reject() override { cancelRequested_ = true; }

private:
    QProgressBar* bar_;
    QPushButton* cancel_;
    QLabel* stage_;
    bool cancelRequested_ = false;
};
