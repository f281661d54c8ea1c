// The upload dialog's rules without its window: progress, the complete and
// selective uploads with their boxes and the controller reset, Interrupt and
// Cancel.
#include "upload/update_flow.h"

#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"
#include "store/store.h"
#include "upload/upload_plan.h"

#include "fake_controller.h"
#include "link_reset.h"
#include "radio_doubles.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Upload;
using FC = FakeController;

namespace {

// Counted steps, steps taken, and the percentage expected after them.
struct ProgressCase {
    int count;
    int steps;
    int percent;
};

// RecordingView stands in for the window. It keeps the last progress values and counts hides and
// saved placements, so the flow can be checked without widgets.
class RecordingView : public UpdateView {
public:
    bool progressShown = false;
    bool buttonsEnabled = true;
    int hides = 0;
    int placementsSaved = 0;
    int highestPercent = 0;
    int lastValue = -1;
    int lastMaximum = -1;
    std::string lastLabel;

    void showProgress(bool shown) override { progressShown = shown; }
    void progressChanged(const UploadProgress& p) override
    {
        // The maximum is kept so that a run reaching 100% is still seen after the progress is
        // hidden.
        highestPercent = std::max(highestPercent, p.percentage());
        lastValue = p.value();
        lastMaximum = p.maximum();
        lastLabel = p.label();
    }
    void setButtonsEnabled(bool enabled) override { buttonsEnabled = enabled; }
    void hideDialog() override { ++hides; }
    void savePlacement() override { ++placementsSaved; }
};

} // namespace

TEST(UploadProgressTest, PercentageOfTheStepsTakenHalvesToEven)
{
    // Halves round to even. 1/200 is 0.5 and gives 0, 3/200 is 1.5 and gives 2, and 5/200 is 2.5
    // and gives 2.
    for (const ProgressCase c : {ProgressCase{1100, 550, 50},
                                 {1100, 11, 1},
                                 {703, 4, 1},
                                 {703, 703, 100},
                                 {200, 1, 0},
                                 {200, 3, 2},
                                 {200, 5, 2}}) {
        UploadProgress p;
        p.start(c.count);
        for (int i = 0; i < c.steps; ++i)
            p.step();
        EXPECT_EQ(p.percentage(), c.percent) << c.count << " " << c.steps;
        EXPECT_EQ(p.label(), std::to_string(c.percent) + "% Complete");
        EXPECT_EQ(p.maximum(), c.count + 1);
    }
    // A progress that was never started does not move when stepped.
    UploadProgress idle;
    idle.step();
    EXPECT_EQ(idle.value(), 0);
    EXPECT_EQ(idle.label(), "0% Complete");
    // The bar never fills: more steps than counted stop one short of it.
    UploadProgress over;
    over.start(2);
    for (int i = 0; i < 5; ++i)
        over.step();
    // With a count of 2, five steps leave the value at 3, which is count plus one.
    EXPECT_EQ(over.value(), 3);
}

// Members are built in declaration order. The link wraps the fake controller, and view comes
// before flow because flow holds a reference to it.
class UpdateFlowTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;
    RecordingView view;
    UpdateFlow flow{view};

    void SetUp() override
    {
        // Each test starts from a fresh store with terminator D, lock 99 and unlock codes 123, 223
        // and 323 for ports 1 to 3. ComPort 1 selects the serial link, with no delay.
        Declarations::store = Declarations::Store();
        Declarations::store.Terminator = "D";
        Declarations::store.Lock = "99";
        for (int p = 1; p <= 3; ++p)
            Declarations::store.CurrentPortUnlock[p] = std::to_string(p) + "23";
        Declarations::store.DatFilePath = dir.file("c.dat");
        Declarations::ComPort = 1;
        Declarations::SerialDelay = 0;
        Declarations::PortOpenFailed = 0;
    }
    void TearDown() override
    {
        // The port is closed and the global settings are reset so that nothing carries into the
        // next test.
        Link::ClosePort();
        Declarations::ComPort = 0;
        Declarations::store = Declarations::Store();
    }
    // Every line of a complete upload acknowledged.
    void acknowledgeCompleteUpload()
    {
        // Each awaited line of the complete plan is counted, and that many "+" replies are
        // scripted, so a line sent twice is answered both times. Lines with Wait::None await no
        // answer and are skipped.
        std::map<std::string, int> copies;
        for (const Group& g : buildPlan(Context{Declarations::store, true}))
            for (const Item& item : g.items)
                for (const Line& line : item.lines)
                    if (line.wait != Wait::None)
                        ++copies[line.text];
        for (const auto& [line, n] : copies)
            fc.onLine(line, std::vector<FC::Reply>(size_t(n), FC::say("+")));
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (const ShownBox& b : dialogs.messages())
            t.push_back(b.title);
        return t;
    }
};

TEST_F(UpdateFlowTest, CompleteUploadAnsweredNoShowsTheProgressAndSendsNothing)
{
    // Answering No still shows the progress, at 0% with maximum CompleteUploadSteps()+1, then
    // hides the dialog once without sending anything.
    dialogs.answer(Dialogs::No);
    flow.Complete_Click();
    EXPECT_TRUE(view.progressShown);
    EXPECT_EQ(view.lastMaximum, CompleteUploadSteps() + 1);
    EXPECT_EQ(view.lastLabel, "0% Complete");
    EXPECT_EQ(view.hides, 1);
    EXPECT_EQ(titles(), std::vector<std::string>{"Send Complete Configuration"});
    EXPECT_EQ(fc.received(), "");
}

TEST_F(UpdateFlowTest, CompleteSerialUploadEndsAtOneHundredPercentAndResetsTheController)
{
    acknowledgeCompleteUpload();
    dialogs.answer(Dialogs::Yes);
    flow.Complete_Click();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Send Complete Configuration", "Complete Upload"}));
    EXPECT_EQ(dialogs.messages()[1].text,
              "Complete Upload Is Done. The VU40 will now reset.\r\n\r\nPLEASE WAIT UNTIL THE RESET IS COMPLETE");
    EXPECT_EQ(view.highestPercent, 100);
    EXPECT_FALSE(view.progressShown);
    EXPECT_FALSE(view.buttonsEnabled);
    EXPECT_EQ(view.hides, 1);
    // The reset lines await no answer: wait until the fake has them.
    for (int i = 0; i < 2 && fc.count("7*530801") == 0; ++i)
        ASSERT_TRUE(fc.waitForLines(fc.lines().size() + 1));
    const auto lines = fc.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "1*7*530801");
    EXPECT_EQ(lines.back(), "7*530801");
    EXPECT_FALSE(SerialControl::main().isOpen());
}

// DTMF: the reset after a complete upload finds the sound output gone; its
// box comes once the transmitter is released.
TEST_F(UpdateFlowTest, ASilentDtmfResetIsToldAfterTheRelease)
{
    // DTMF mode is set, with the PTT port at 2.
    ResetLinkSettings();
    Declarations::DTMFComPort = 2;
    // Without a month the daylight-saving rule and the setpoints are refused in tones.
    Declarations::store.DSTMonthStart = "3";
    Declarations::store.DSTMonthStop = "11";
    for (std::string& month : Declarations::store.MonthToRun)
        month = "0";
    radio_doubles::PttPort ptt;
    ptt.writable = true; // the upload's start
    radio_doubles::KeyedCapture sink{&ptt};
    radio_doubles::NotedBoxes boxes{ptt.events};
    // The sound output fails only when the "Complete Upload" box appears, so only the reset after
    // it meets the silent sink. The events after that box must show the port closed before the
    // error box.
    boxes.onBox = [&](const std::string& title) {
        if (title == "Complete Upload")
            sink.failWith("no sound device");
    };
    dialogs.answer(Dialogs::Yes);
    flow.Complete_Click();
    ResetLinkSettings();
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Send Complete Configuration", "Complete Upload", "Sound Output Error"}));
    const auto reset = std::find(ptt.events.begin(), ptt.events.end(), "box Complete Upload");
    EXPECT_EQ(std::vector<std::string>(reset, ptt.events.end()),
              (std::vector<std::string>{"box Complete Upload", "open", "close", "box Sound Output Error"}));
    EXPECT_FALSE(ptt.isOpen());
}

TEST_F(UpdateFlowTest, AFailedUploadShowsTheUpdateErrorBoxAndNoReset)
{
    // The changed item has no scripted reply, so its line goes unanswered. The flag stays -1, so
    // the item is still seen as changed.
    Declarations::store.DR1SelectChanged = -1;
    flow.Update_Click();
    EXPECT_EQ(titles(), (std::vector<std::string>{"VU40 Communications Error", "Update Error"}));
    EXPECT_EQ(dialogs.messages()[1].text,
              "An error occurred during the update.\r\n\r\nThe controller was not fully updated or was not updated "
              "at all.\r\n\r\nPlease save your file, after which you might want to try another update or you might "
              "want to download from the controller (if possible) to determine which updates were received.");
    EXPECT_EQ(fc.count("7*530801"), 0);
    EXPECT_EQ(Declarations::store.DR1SelectChanged, -1);
}

TEST_F(UpdateFlowTest, ChangesOnlyWithNothingChangedIsComplete)
{
    // With nothing changed, the fake controller receives only three carriage returns, and the
    // progress is never shown.
    flow.Update_Click();
    EXPECT_EQ(titles(), std::vector<std::string>{"Selective Update"});
    EXPECT_EQ(dialogs.messages()[0].text, "Update Complete");
    EXPECT_FALSE(view.progressShown);
    EXPECT_EQ(view.hides, 1);
    ASSERT_TRUE(fc.waitForLines(3));
    EXPECT_EQ(fc.received(), "\r\r\r");
}

TEST_F(UpdateFlowTest, InterruptAsksFirst)
{
    // Answering No leaves the upload running and the dialog shown. Answering Yes sets the
    // interrupt, shows the Wait box and hides the dialog.
    dialogs.answer(Dialogs::No);
    flow.Interrupt_Click();
    EXPECT_FALSE(flow.uploadInterrupted());
    EXPECT_EQ(view.hides, 0);

    dialogs.answer(Dialogs::Yes);
    flow.Interrupt_Click();
    EXPECT_TRUE(flow.uploadInterrupted());
    EXPECT_EQ(titles(), (std::vector<std::string>{"Interrupt Update", "Interrupt Update", "Wait"}));
    EXPECT_EQ(dialogs.messages()[2].text, "Please wait while I finish the current operation");
    EXPECT_EQ(view.hides, 1);
    EXPECT_EQ(view.lastLabel, "0% Complete");
}

TEST_F(UpdateFlowTest, InterruptDuringAnUploadStopsItAfterTheItemInProgress)
{
    Declarations::store.PatchMuteChanged = -1;
    Declarations::store.ISDSelectChanged = -1;
    // The user presses Interrupt while the first line waits for its answer.
    fc.onLine("1270", {FC::late(2, "+")});
    // Installing an empty hook returns the current one. The new hook calls it first, then presses
    // Interrupt once, after "1270" has arrived. The old hook is put back after the upload.
    Waits::Hook sync = Waits::setEventsHook({});
    bool pressed = false;
    Waits::setEventsHook([&] {
        sync();
        if (!pressed && fc.count("1270") == 1) {
            pressed = true;
            dialogs.answer(Dialogs::Yes);
            flow.Interrupt_Click();
        }
    });
    flow.Update_Click();
    Waits::setEventsHook(sync);
    EXPECT_TRUE(pressed);
    // The item in progress finishes and its flag is cleared. The next item is never sent and stays
    // -1, and the interrupt is cleared afterwards.
    EXPECT_EQ(Declarations::store.PatchMuteChanged, 0);
    EXPECT_EQ(Declarations::store.ISDSelectChanged, -1);
    EXPECT_EQ(fc.count("1*7007"), 0);
    EXPECT_EQ(titles().back(), "Update Error");
    EXPECT_FALSE(flow.uploadInterrupted());
}

TEST_F(UpdateFlowTest, CancelKeepsThePlacementOnlyAfterAPortThatOpened)
{
    // Each Cancel hides the dialog. The placement is saved only while PortOpenFailed is 0, so
    // after it is set to -1 the count stays at one.
    flow.CloseUpdate_Click();
    EXPECT_EQ(view.hides, 1);
    EXPECT_EQ(view.placementsSaved, 1);
    Declarations::PortOpenFailed = -1;
    flow.CloseUpdate_Click();
    EXPECT_EQ(view.placementsSaved, 1);
}
