#pragma once
// The two tools for talking to the controller by hand: the manual command
// window ("Manual Send Data To VU40") and the touch-tone pad ("DTMF
// Dialer"). Both are thin over their rules in upload/ and hold the link for
// as long as they are open, so no other link command starts meanwhile.
#include "upload/manual_send.h"
#include "upload/touch_tone_pad.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class ManualSendWindow : public QDialog {
    Q_OBJECT
public:
    explicit ManualSendWindow(QWidget* parent = nullptr);
    ~ManualSendWindow() override; // writes the placement again, as Close does

    QLineEdit* ManualSendData() const { return box_; }
    QPushButton* Send() const { return send_; }
    QPushButton* Close() const { return close_; }
    const Upload::ManualSend& rules() const { return rules_; }

    void Send_Click();
    void Close_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void savePlacement();
    Upload::ManualSend rules_;
    QLineEdit* box_;
    QPushButton* send_;
    QPushButton* close_;
};

class TouchTonePadWindow : public QDialog {
    Q_OBJECT
public:
    explicit TouchTonePadWindow(QWidget* parent = nullptr);

    QLineEdit* txtNum() const { return number_; }
    // The keypad button whose key code is index (0 to 16; 10 has none).
    QPushButton* cmdNum(int index) const;
    const Upload::TouchTonePad& rules() const { return pad_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Upload::TouchTonePad pad_;
    QLineEdit* number_;
    std::array<QPushButton*, 17> keys_{};
};

namespace Upload {

// Shows the window modally, then unloads it. Beeps and does nothing while
// another link operation runs.
void ShowManualSend(QWidget* parent);
void ShowTouchTonePad(QWidget* parent);

} // namespace Upload
