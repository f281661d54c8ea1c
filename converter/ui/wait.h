#pragma once
// The small window shown while a copy is converted.
#include "converter/form1.h"

#include <QWidget>
#include <memory>

class QLabel;

class Wait : public QWidget {
    Q_OBJECT
public:
    explicit Wait(QWidget* parent = nullptr);
    QString message() const;

private:
    QLabel* label_ = nullptr;
};

// Creates the Wait window on show() and destroys it on close().
class QtWaitWindow : public WaitWindow {
public:
    QtWaitWindow();
    ~QtWaitWindow() override;
    void show() override;
    void letEventsRun() override;
    void close() override;
    // The window while it exists, else nullptr.
    Wait* window() const { return window_.get(); }

private:
    std::unique_ptr<Wait> window_;
};
