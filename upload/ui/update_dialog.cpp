/*
 * Builds the "Send To VU40" dialog and serves as UpdateFlow's view. The buttons call the flow's
 * click handlers. The flow calls back through the UpdateView overrides to show progress, enable
 * buttons, save the placement and hide the dialog. Hiding ends the modal run in ShowUpdateDialog,
 * after which the flow's clock result is read.
 */
#include "upload/ui/update_dialog.h"

#include "platform/program_folder.h"
#include "upload/ui/placement_apply.h"
#include "upload/window_placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace Upload {

namespace {

const char* const Section = "Update";

std::string iniFile() { return ProgramFolder::file("verivi.ini"); }

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// flow_ is handed the dialog itself as its view before any widget exists.
UpdateDialog::UpdateDialog(QWidget* parent, const std::string& rtcVersion) : QDialog(parent), flow_(*this, rtcVersion)
{
    setObjectName("Update");
    setWindowTitle("Send To VU40");
    complete_ = button(this, "Complete", "&Send Complete Config");
    update_ = button(this, "Update", "&Update Changes Only");
    interrupt_ = button(this, "Interrupt", "&Interrupt Upload");
    // The Cancel button; closing the window and Escape both test whether it is enabled.
    close_ = button(this, "CloseUpdate", "&Cancel");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar1");
    bar_->setTextVisible(false);
    progressLabel_ = label(this, "ProgressLabel", "Upload Progress");
    percent_ = label(this, "PercentProgress", "0% Complete");
    progressLabel_->setBuddy(bar_);
    auto* reset1 = label(this, "lblReset1", "Controller Resetting");
    auto* reset2 = label(this, "lblReset2", "Please Wait");

    auto* grid = new QGridLayout(this);
    grid->addWidget(complete_, 0, 0);
    grid->addWidget(update_, 0, 1);
    grid->addWidget(interrupt_, 1, 0);
    grid->addWidget(close_, 1, 1);
    grid->addWidget(progressLabel_, 2, 0, 1, 2);
    grid->addWidget(bar_, 3, 0, 1, 2);
    grid->addWidget(percent_, 4, 0, 1, 2);
    grid->addWidget(reset1, 5, 0);
    grid->addWidget(reset2, 5, 1);

    connect(complete_, &QPushButton::clicked, this, [this] { flow_.Complete_Click(); });
    connect(update_, &QPushButton::clicked, this, [this] { flow_.Update_Click(); });
    connect(interrupt_, &QPushButton::clicked, this, [this] { flow_.Interrupt_Click(); });
    connect(close_, &QPushButton::clicked, this, [this] { flow_.CloseUpdate_Click(); });

    // Progress stays hidden until a complete upload shows it.
    showProgress(false);
    reset1->hide();
    reset2->hide();
    setButtonsEnabled(true);
    // Missing or unreadable keys (the first run) leave the default: centred
    // over the main window.
    ApplyPlacement(this, ReadPlacement(Section, iniFile()));
}

void UpdateDialog::showProgress(bool shown)
{
    bar_->setVisible(shown);
    progressLabel_->setVisible(shown);
    percent_->setVisible(shown);
}

void UpdateDialog::progressChanged(const UploadProgress& progress)
{
    // The maximum is set before the value, so the new value fits the new range.
    bar_->setMaximum(progress.maximum());
    bar_->setValue(progress.value());
    percent_->setText(QString::fromStdString(progress.label()));
}

void UpdateDialog::setButtonsEnabled(bool enabled)
{
    complete_->setEnabled(enabled);
    update_->setEnabled(enabled);
    // Interrupt is left alone, so it stays usable while the others are disabled during an upload.
    close_->setEnabled(enabled);
}

void UpdateDialog::savePlacement() { WritePlacement(Section, iniFile(), PlacementOf(this)); }

// Closing the window or Escape acts as Cancel, never in the middle of an
// upload (Cancel is disabled then).
void UpdateDialog::closeEvent(QCloseEvent* e)
{
    // Always ignored: the dialog closes only by being hidden, through CloseUpdate_Click.
    e->ignore();
    if (close_->isEnabled())
        flow_.CloseUpdate_Click();
}

void UpdateDialog::reject()
{
    // The base reject is never called, so Escape during an upload does nothing.
    if (close_->isEnabled())
        flow_.CloseUpdate_Click();
}

bool ShowUpdateDialog(QWidget* parent, const std::string& rtcVersion)
{
    UpdateDialog dialog(parent, rtcVersion);
    // Returns once the flow hides the dialog.
    dialog.exec();
    // Read after the modal run, while the dialog still exists.
    return dialog.flow().controllerHasClock();
}

} // namespace Upload
