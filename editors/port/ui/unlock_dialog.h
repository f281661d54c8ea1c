#pragma once
// The modal "Unlock, Lock, and Terminator" dialog (frmUnlock): the current
// codes, a box for each new code, and Send NOW, Save LATER, Record, Cancel
// Changes and Close. The rules live in Unlock::UnlockCodes. Opened by the
// special codes editor and by the main window after a load whose lock code
// equals the terminator, each time afresh from the store.
#include "editors/port/unlock_codes.h"

#include <QDialog>
#include <array>

class QLineEdit;

class UnlockDialog : public QDialog {
    Q_OBJECT
public:
    explicit UnlockDialog(QWidget* parent = nullptr, Unlock::UnlockCodes::ChannelMaker makeChannel = nullptr);

    // Shows the dialog modally and destroys it when it is closed.
    static void ShowModal(QWidget* parent);

    Unlock::UnlockCodes& codes() { return codes_; }

    void cmdSend_Click();
    void cmdSave_Click();
    void cmdRecord_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

public slots:
    // Escape and the window's close button ask as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCodes();
    void showBox(int box);
    void afterCommand();

    Unlock::UnlockCodes codes_;
    std::array<QLineEdit*, Unlock::BoxCount> current_{};
    std::array<QLineEdit*, Unlock::BoxCount> boxes_{};
    bool showing_ = false;
    bool checking_ = false;
};
