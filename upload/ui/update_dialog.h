#pragma once
// The "Send To VU40" dialog: its buttons, progress bar and labels over the
// rules of UpdateFlow, and its placement in section Update of verivi.ini.
#include "upload/update_flow.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Upload {

class UpdateDialog : public QDialog, public UpdateView {
    Q_OBJECT
public:
    explicit UpdateDialog(QWidget* parent = nullptr, const std::string& rtcVersion = {});

    UpdateFlow& flow() { return flow_; }

    // UpdateView
    void showProgress(bool shown) override;
    void progressChanged(const UploadProgress& progress) override;
    void setButtonsEnabled(bool enabled) override;
    void hideDialog() override { hide(); }
    void savePlacement() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    UpdateFlow flow_;
    QPushButton* complete_;
    QPushButton* update_;
    QPushButton* interrupt_;
    QPushButton* close_;
    QProgressBar* bar_;
    QLabel* progressLabel_;
    QLabel* percent_;
};

// Shows the dialog modally and unloads it when it is hidden; true when the
// controller reported a clock of its own during an upload.
bool ShowUpdateDialog(QWidget* parent, const std::string& rtcVersion);

} // namespace Upload
