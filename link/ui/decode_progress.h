#pragma once
// The small window shown while a memory image is decoded: the decoder's
// caption, the phase it is in and "Please Wait". It only shows progress;
// the decoders run without it when none is given.
#include "link/progress.h"

#include <QDialog>

class QLabel;

class DecodeProgressWindow : public QDialog, public Link::Progress {
    Q_OBJECT
public:
    explicit DecodeProgressWindow(QWidget* parent = nullptr);

    void begin(const std::string& caption, const std::string& stage, int total) override;
    void step(int) override {}
    void end() override;
    // A decode cannot be cancelled.
    bool cancelRequested() const override { return false; }
    void clearCancel() override {}

    QString phaseText() const;

private:
    QLabel* phase_;
};
