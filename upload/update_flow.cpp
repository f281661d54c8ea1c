/*
 * Drives the Send To VU40 uploads through an UpdateView. A click runs SendUpdate over a serial or
 * DTMF channel chosen by the link mode, while UploadProgress counts the plan's steps for the bar.
 * The outcome picks the message box, and a complete upload then resets the controller and closes
 * the link. The Complete and Update handlers clear interrupted_ before and after each run and end
 * by hiding the dialog.
 */
#include "upload/update_flow.h"

#include "link/keying.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "store/system_error.h"
#include "upload/items.h"
#include "upload/key_player.h"
#include "upload/upload_command.h"
#include "upload/upload_plan.h"

#include <cmath>

namespace Upload {

namespace {

const char* const UpdateErrorText =
    "An error occurred during the update.\r\n\r\n"
    "The controller was not fully updated or was not updated at all.\r\n\r\n"
    "Please save your file, after which you might want to try another update or you might want to download from "
    "the controller (if possible) to determine which updates were received.";

void updateErrorBox() { Dialogs::MsgBox(UpdateErrorText, Dialogs::Exclamation, "Update Error"); }

} // namespace

Context UpdateFlow::runContext(bool complete) const { return Context{Declarations::store, complete, rtcVersion_}; }

void UploadProgress::start(int stepCount)
{
    stepCount_ = stepCount;
    reset();
}

void UploadProgress::stop()
{
    // A zero count makes step and stepTo do nothing.
    stepCount_ = 0;
    reset();
}

void UploadProgress::reset()
{
    value_ = 0;
    percent_ = 0;
}

void UploadProgress::step()
{
    if (stepCount_ == 0)
        return;
    if (maximum() > value_)
        ++value_;
    // Percent of the count: 50 of 200 steps gives 50 / 2.0 = 25.
    percent_ = int(std::nearbyint(value_ / (stepCount_ / 100.0)));
}

int CompleteUploadSteps(const std::string& rtcVersion)
{
    // Builds the complete plan only to count its steps.
    return totalSteps(buildPlan(Context{Declarations::store, true, rtcVersion}));
}

void UploadProgress::stepTo(int done)
{
    // Advances one step at a time from the current value up to done, and stops at once if the
    // count is zero.
    for (int taken = value_; taken < done && stepCount_; ++taken)
        step();
}

void UpdateFlow::step(int done)
{
    // Nothing is drawn while the count is zero, as after stop.
    if (!progress_.stepCount())
        return;
    progress_.stepTo(done);
    view_.progressChanged(progress_);
}

Outcome UpdateFlow::run(bool complete)
{
    Outcome outcome = Outcome::Failed;
    if (Link::SerialMode()) {
        SerialChannel channel;
        outcome = SendUpdate(runContext(complete), channel, *this);
    } else {
        DtmfChannel channel;
        outcome = SendUpdate(runContext(complete), channel, *this);
    }
    // A refusal (an RTC report included) takes the progress down.
    if (outcome == Outcome::Refused || outcome == Outcome::ClockRefused)
        progress_.stop();
    // ShowUpdateDialog returns this flag.
    if (outcome == Outcome::ClockRefused)
        controllerHasClock_ = true;
    return outcome;
}

void UpdateFlow::Complete_Click()
{
    std::string stepText;
    try {
        interrupted_ = false;
        // Progress starts before the question, so the bar shows 0% behind it.
        progress_.start(CompleteUploadSteps(rtcVersion_));
        view_.showProgress(true);
        view_.progressChanged(progress_);
        if (Dialogs::MsgBox("Are you sure you want to update your complete configuration? It could take some time",
                            Dialogs::YesNo | Dialogs::Question, "Send Complete Configuration")
            == Dialogs::Yes) {
            // Disabled only after Yes. A No leaves the buttons enabled, and the dialog is hidden
            // below.
            view_.setButtonsEnabled(false);
            const Outcome outcome = run(true);
            interrupted_ = false;
            if (outcome != Outcome::Done) {
                updateErrorBox();
            } else {
                Dialogs::MsgBox("Complete Upload Is Done. The VU40 will now reset.\r\n\r\n"
                                "PLEASE WAIT UNTIL THE RESET IS COMPLETE",
                                Dialogs::Information, "Complete Upload");
                progress_.stop();
                view_.progressChanged(progress_);
                view_.showProgress(false);
                // stepText names the step for the error box, should the reset or the close throw.
                stepText = "Controller Reset";
                const bool played = resetController();
                stepText = "Port Close";
                if (Link::SerialMode())
                    Link::ClosePort();
                else
                    Declarations::KeyTransmitter(false);
                // Told only now, so no box holds the transmitter keyed.
                if (!played)
                    ReportSoundFailure();
            }
        }
    } catch (...) {
        // Any exception shows the system error box naming the step, if any, and re-enables the
        // buttons.
        Declarations::ShowSystemError("Update", "Complete_Click", stepText, "");
        view_.setButtonsEnabled(true);
    }
    // Reached on every path, No and exceptions included: the progress stops and the dialog hides.
    progress_.stop();
    view_.hideDialog();
}

bool UpdateFlow::resetController()
{
    if (Link::SerialMode()) {
        Link::OpenPortIfClosed();
        // Two serial commands 100 ms apart, each ended by a carriage return.
        Declarations::SendStr("1*7*530801\r");
        Waits::Sleep(100);
        Declarations::SendStr(std::string(Declarations::RestartCommand) + "\r");
        return true;
    }
    Declarations::KeyTransmitter(true);
    // When keying failed, nothing plays and true comes back, so no sound failure is reported.
    if (Declarations::PortOpenFailed)
        return true;
    Waits::Sleep(Declarations::TxTemp);
    // No lock code after it: the controller restarts.
    bool played = Declarations::SendUnlockCode("1");
    for (const std::string& key : Items::resetKeys(runContext(true)))
        played = played && Declarations::PlayDTMFDigit(key);
    return played;
}

void UpdateFlow::Update_Click()
{
    try {
        view_.setButtonsEnabled(false);
        interrupted_ = false;
        // A selective update shows no progress bar.
        view_.showProgress(false);
        progress_.reset();
        const Outcome outcome = run(false);
        interrupted_ = false;
        if (outcome != Outcome::Done)
            updateErrorBox();
        else
            Dialogs::MsgBox("Update Complete", Dialogs::Information, "Selective Update");
    } catch (...) {
        Declarations::ShowSystemError("Update", "Update_Click", "", "");
        view_.setButtonsEnabled(true);
    }
    view_.hideDialog();
}

void UpdateFlow::Interrupt_Click()
{
    if (Dialogs::MsgBox("Are you sure you want to interrupt the update?", Dialogs::YesNo, "Interrupt Update")
        != Dialogs::Yes)
        return;
    Dialogs::MsgBox("Please wait while I finish the current operation", Dialogs::OKOnly, "Wait");
    // Only sets the flag, hides the dialog and zeroes the bar. Answering No changes nothing.
    interrupted_ = true;
    view_.hideDialog();
    progress_.reset();
    view_.progressChanged(progress_);
}

void UpdateFlow::CloseUpdate_Click()
{
    view_.hideDialog();
    interrupted_ = false;
    // The placement is saved only when the last port open did not fail, and the port is closed
    // either way.
    if (!Declarations::PortOpenFailed)
        view_.savePlacement();
    Link::ClosePort();
}

} // namespace Upload
