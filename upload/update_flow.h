#pragma once
// The rules of the "Send To VU40" dialog without its widgets: the complete
// upload with its question, progress and controller reset, the upload of
// changed items only, Interrupt with its question, and Cancel. The window
// implements UpdateView and forwards its buttons here.
#include "upload/engine.h"

#include <string>

namespace Upload {

// The progress display of a complete upload. The bar's maximum is one more
// than the step count, so the bar never fills while the percentage reaches
// 100 on the last step.
class UploadProgress {
public:
    void start(int stepCount);
    void stop();
    // One step; nothing while no complete upload runs (step count 0).
    void step();
    // Up to `done` steps, one by one.
    void stepTo(int done);
    void reset(); // value back to the minimum, "0% Complete"
    int stepCount() const { return stepCount_; }
    int value() const { return value_; }
    int maximum() const { return stepCount_ + 1; }
    int percentage() const { return percent_; }
    std::string label() const { return std::to_string(percent_) + "% Complete"; }

private:
    int stepCount_ = 0;
    int value_ = 0;
    int percent_ = 0;
};

class UpdateView {
public:
    virtual ~UpdateView() = default;
    virtual void showProgress(bool shown) = 0;
    virtual void progressChanged(const UploadProgress& progress) = 0;
    // Complete, Update and CloseUpdate.
    virtual void setButtonsEnabled(bool enabled) = 0;
    virtual void hideDialog() = 0;
    // Cancel after a port that opened: the window keeps its placement.
    virtual void savePlacement() = 0;
};

class UpdateFlow : public Link::Progress {
public:
    // rtcVersion: the RTC board's firmware read before the dialog opened.
    explicit UpdateFlow(UpdateView& view, std::string rtcVersion = {}) : view_(view), rtcVersion_(std::move(rtcVersion))
    {
    }

    void Complete_Click();
    void Update_Click();
    void Interrupt_Click();
    void CloseUpdate_Click();

    const UploadProgress& progress() const { return progress_; }
    bool uploadInterrupted() const { return interrupted_; }
    // The controller answered that it has a clock, so its correction factor
    // is "0": for the Scheduler editor once the dialog is closed.
    bool controllerHasClock() const { return controllerHasClock_; }

    // Link::Progress: the bar is set up by the buttons, before the
    // confirmation, so a stage's begin and end change nothing here.
    void begin(const std::string&, const std::string&, int) override {}
    void step(int done) override;
    void end() override {}
    bool cancelRequested() const override { return interrupted_; }
    void clearCancel() override { interrupted_ = false; }

private:
    Outcome run(bool complete);
    // False when the sound output failed (not yet reported).
    bool resetController();

    Context runContext(bool complete) const;

    UpdateView& view_;
    std::string rtcVersion_;
    UploadProgress progress_;
    bool interrupted_ = false;
    bool controllerHasClock_ = false;
};

// The steps of a complete upload with the store's options, counted from the
// groups of the order.
int CompleteUploadSteps(const std::string& rtcVersion = {});

} // namespace Upload
