#pragma once
// The small window shown while a memory image is decoded: the decoder's
// caption, the phase it is in and "Please Wait". It only shows progress;
// the decoders run without it when none is installed.
#include "link/load_eram.h"

#include <QDialog>

class QLabel;

class DecodeProgressWindow : public QDialog, public LoadEram::ProgressSink {
    Q_OBJECT
public:
    // Installs itself as the decoders' progress sink while it lives.
    explicit DecodeProgressWindow(QWidget* parent = nullptr);
    ~DecodeProgressWindow() override;

    void begin(const std::string& caption, LoadEram::Phase phase) override;
    void end() override;

    QString phaseText() const;

private:
    QLabel* phase_;
    LoadEram::ProgressSink* previous_;
};
