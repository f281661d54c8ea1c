#pragma once
// The small window the DAT writer shows while it saves.
#include <QWidget>

class QLabel;

class PleaseWait : public QWidget {
    Q_OBJECT
public:
    explicit PleaseWait(QWidget* parent = nullptr);
    QString text() const;

private:
    QLabel* label_;
};

namespace Declarations {
// Makes the DAT writer show PleaseWait (one window, made on first use).
void InstallPleaseWaitWindow();
// The window in use, or null before the first save.
PleaseWait* PleaseWaitWindow();
} // namespace Declarations
