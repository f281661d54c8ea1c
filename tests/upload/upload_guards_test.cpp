// An upload as the operator runs it (the upload command, then a button of
// the dialog) against the fake controller: values that may not go out stop
// it before its first byte, a port that vanishes ends it at once, and a
// controller that floods the line neither buries the box nor reaches the
// next command.
#include "upload/update_flow.h"
#include "upload/upload_command.h"

#include "link/controller_commands.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/store.h"

#include "fake_controller.h"
#include "radio_doubles.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

using namespace Declarations;
using FC = FakeController;

namespace {

// Every view call does nothing, so the flow runs with no window; only the dialogs and the fake
// record what happened.
struct QuietView : Upload::UpdateView {
    void showProgress(bool) override {}
    void progressChanged(const Upload::UploadProgress&) override {}
    void setButtonsEnabled(bool) override {}
    void hideDialog() override {}
    void savePlacement() override {}
};

// The lines the upload command sends before the dialog opens, in order. A refused upload must
// leave the fake with exactly these and nothing from the upload itself.
const std::vector<std::string> CommandLines{
    "", "", Upload::ProbeCode, "4*67786", "4*67786", "1GetVersion", "1GetVersion", "1GetRTCVersion"};

class UploadGuards : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;
    QuietView view;
    // The dialog's run, made as the dialog opens with the RTC board's firmware.
    std::optional<Upload::UpdateFlow> flow;
    std::function<void()> button; // the dialog's button the operator presses
    // Taken just before the button press, so tests count only the syncs of the upload run.
    long syncsAtButton = 0;
    // The fourth callback builds the flow and presses the test's button at once. The whole upload
    // therefore runs inside mnuVU40Upload_Click, before that call returns.
    Upload::UploadHost host{[] { return 0; },
                            [] {},
                            [] {},
                            [this](const std::string& rtcVersion) {
                                flow.emplace(view, rtcVersion);
                                syncsAtButton = link.syncs();
                                button();
                                return false;
                            },
                            {}};

    void SetUp() override
    {
        // A function-local static runs its initializer once per process, so InitProgram runs once
        // even though SetUp runs for every test.
        static const bool tables = [] {
            Startup::InitProgram();
            return true;
        }();
        (void)tables;
        // A complete file as a save writes it: it loads with no change flag set.
        std::ifstream fixture(std::string(VERIVI_SOURCE_DIR) + "/tests/store/fixtures/complete_options_off.dat",
                              std::ios::binary);
        dir.write("c.dat", std::string(std::istreambuf_iterator<char>(fixture), {}));
        // Cleared before the load so values left by an earlier test cannot survive into this one.
        ClearData();
        store.ProgramVersionPrefix = "77";
        store.DatFilePath = dir.file("c.dat");
        {
            // Scoped to the load only, so the boxes the tests check begin with the upload.
            ScriptedDialogs quiet;
            FileLoad();
        }
        ASSERT_TRUE(store.FileLoaded);
        ComPort = 1;
        SerialDelay = 0;
        // The replies the command needs, so every test reaches its button; the version reply
        // carries CR LF before the +.
        fc.onLine(Upload::ProbeCode, {FC::say("NO")});
        fc.onLine("1GetVersion", {FC::say("770\r\n+"), FC::say("770\r\n+")});
        fc.onLine("1GetRTCVersion", {FC::say("5.0+")});
    }
    void TearDown() override
    {
        Link::ClosePort();
        ComPort = 0;
        // Reset as well because the setpoint test switches to the tone port.
        DTMFComPort = 0;
        ClearData();
        store.FileLoaded = false;
    }

    // Box titles in the order they were shown.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (const ShownBox& b : dialogs.messages())
            out.push_back(b.title);
        return out;
    }
    // Every line the fake has received, once it has everything the program
    // sent: a marker CR from a fresh opening comes after all of it.
    std::vector<std::string> linesReceived()
    {
        // Lines go out asynchronously, so some may still be in flight when the upload returns.
        // Opening the port again queues a CR marker after everything sent before it.
        const size_t before = fc.lines().size();
        OpenSerialPort();
        // One line more than before means the marker, and so every earlier line, has arrived.
        EXPECT_TRUE(fc.waitForLines(before + 1));
        Link::ClosePort();
        std::vector<std::string> lines = fc.lines();
        // Drops the marker so only the program's own lines remain.
        lines.pop_back();
        return lines;
    }
};

struct RefusedCase {
    const char* name;
    // True presses Complete, which first asks for confirmation, so that test pre-answers Yes.
    bool complete;
    std::function<void(Store&)> set;
    const char* item;
    // Quoted verbatim from the refusal text, after " of " and the item name.
    const char* reason;
};
// Lets gtest print a case by name instead of its raw bytes and function object.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const char* const NotPrintable = "holds a control character or a character outside printable ASCII";
const char* const NotDtmf = "holds a character that is not a DTMF key (0-9, A-D, * and #)";

class RefusedValues : public UploadGuards, public ::testing::WithParamInterface<RefusedCase> {};

} // namespace

TEST_P(RefusedValues, AreNamedBeforeAnyLineGoesOutAndThePortIsClosed)
{
    const RefusedCase& c = GetParam();
    c.set(store);
    if (c.complete)
        dialogs.answer(Dialogs::Yes); // sure to send the complete configuration
    // c is captured by reference; that is safe here because the button runs inside the command
    // call below, while GetParam's value is still alive.
    button = [this, &c] { c.complete ? flow->Complete_Click() : flow->Update_Click(); };
    // A copy taken before the run, to show afterwards that nothing was marked as sent.
    const Store before = store;

    Upload::mnuVU40Upload_Click(host);

    EXPECT_FALSE(SerialControl::main().isOpen());
    // The confirmation box comes first in a complete upload, which is why the refusal text is
    // taken from index 1 there.
    std::vector<std::string> expected = {"Controller Update Error", "Update Error"};
    if (c.complete)
        expected.insert(expected.begin(), "Send Complete Configuration");
    ASSERT_EQ(titles(), expected);
    const std::string text = dialogs.messages()[c.complete ? 1 : 0].text;
    EXPECT_NE(text.find(std::string(" of ") + c.item + " " + c.reason), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing was sent."), std::string::npos) << text;
    // Only the command's own lines reached the fake; the refusal came before the upload's first
    // line.
    EXPECT_EQ(linesReceived(), CommandLines);
    // Nothing was taken as sent: flags and pending codes stay.
    EXPECT_EQ(store.ISDSelectChanged, before.ISDSelectChanged);
    // Both a changed item and the pending and current unlock codes keep their values and flags.
    EXPECT_EQ(store.AutoDialChanged[9], before.AutoDialChanged[9]);
    EXPECT_EQ(store.NewPortUnlock[2], before.NewPortUnlock[2]);
    EXPECT_EQ(store.CurrentPortUnlock[2], before.CurrentPortUnlock[2]);
}

INSTANTIATE_TEST_SUITE_P(Classes, RefusedValues,
                         ::testing::Values(RefusedCase{"ByteOutsidePrintableAscii", false,
                                                       [](Store& s) {
                                                           // A byte above printable ASCII in a changed item.
                                                           s.ISDSelect = "2\xe9";
                                                           s.ISDSelectChanged = Changed;
                                                       },
                                                       "ISDSelect", NotPrintable},
                                           RefusedCase{"ControlCharacter", false,
                                                       [](Store& s) {
                                                           // A CR inside the value, refused as a control
                                                           // character.
                                                           s.ISDSelect = "2\r1*9000";
                                                           s.ISDSelectChanged = Changed;
                                                       },
                                                       "ISDSelect", NotPrintable},
                                           RefusedCase{"PendingUnlockCode", true,
                                                       [](Store& s) { s.NewPortUnlock[2] = "12F4"; },
                                                       "NewPortUnlock(2)", NotDtmf},
                                           RefusedCase{"CurrentLockCodeAsSent", true,
                                                       [](Store& s) {
                                                           // With no pending lock code, the current one is what
                                                           // goes out, and it is still reported under NewLock.
                                                           s.NewLock.clear();
                                                           s.Lock = "9 9";
                                                       },
                                                       "NewLock", NotDtmf},
                                           RefusedCase{"Terminator", true, [](Store& s) { s.NewTerminator = "e"; },
                                                       "NewTerminator", NotDtmf},
                                           RefusedCase{"AutodialEntry", false,
                                                       [](Store& s) {
                                                           // The autopatch flag puts the autodial and toll
                                                           // items into the plan, which a selective upload then
                                                           // checks.
                                                           s.HasZE7 = true;
                                                           // The hyphen is not a DTMF key.
                                                           s.AutoDial[9] = "555-1212";
                                                           s.AutoDialChanged[9] = Changed;
                                                       },
                                                       "AutoDial(9)", NotDtmf},
                                           RefusedCase{"TollEntry", false,
                                                       [](Store& s) {
                                                           s.HasZE7 = true;
                                                           s.TollRestrict[4] = "1900\xb7";
                                                           s.TollRestrictChanged[4] = Changed;
                                                       },
                                                       "TollRestrict(4)", NotPrintable}),
                         [](const auto& info) { return std::string(info.param.name); });

// In tones: a setpoint without a month would run every month.
TEST_F(UploadGuards, ASetpointWithoutAMonthIsRefusedBeforeTheTransmitterIsKeyed)
{
    // Both "NONE" and an empty month count as no month.
    for (const char* month : {"NONE", ""}) {
        // Port 0 selects tones, sent through port 2, so the refusal must come before the
        // transmitter is keyed.
        ComPort = 0;
        DTMFComPort = 2;
        // Fresh doubles for each pass: the capture records what is played, and the PTT port
        // records each open and key.
        radio_doubles::PttPort ptt;
        radio_doubles::KeyedCapture sink{&ptt};
        store.MonthToRun[6] = month;
        store.SetPointChanged[6] = Changed;
        // A valid setpoint is also pending; it stays Changed, so the refusal stops the whole
        // upload rather than skipping the bad item.
        store.MonthToRun[7] = "3";
        store.SetPointChanged[7] = Changed;
        dialogs.clear();
        button = [this] { flow->Update_Click(); };

        Upload::mnuVU40Upload_Click(host);

        ASSERT_EQ(titles(), (std::vector<std::string>{"Controller Update Error", "Update Error"})) << month;
        EXPECT_NE(dialogs.messages()[0].text.find("The month of SetPoint(6) is not set."), std::string::npos)
            << dialogs.messages()[0].text;
        EXPECT_TRUE(sink.played().empty());
        EXPECT_TRUE(ptt.events.empty()); // never opened, never keyed
        EXPECT_EQ(store.SetPointChanged[6], Changed);
        EXPECT_EQ(store.SetPointChanged[7], Changed);
    }
    // Tone mode never writes to the serial fake.
    EXPECT_EQ(fc.received(), "");
}

TEST_F(UploadGuards, AVanishedPortEndsTheUploadAtOnceWithTheLinksBoxOnce)
{
    store.ISDSelect = "2";
    store.ISDSelectChanged = Changed;
    store.VoiceResponse = "1";
    store.VoiceResponseChanged = Changed;
    // The fake hangs up when this line arrives, as if the adapter were unplugged.
    fc.onLine("1*70072", {FC::hangUp()});
    button = [this] { flow->Update_Click(); };

    Upload::mnuVU40Upload_Click(host);

    ASSERT_EQ(titles(), (std::vector<std::string>{"VU40 Communications Error", "Update Error"}));
    // The box quotes the line that failed.
    EXPECT_NE(dialogs.messages()[0].text.find("The command string send was: \r\n1*70072\r\n"), std::string::npos);
    // Noticed before a single time-out (three ticks) could be counted, so
    // the line was never sent again.
    EXPECT_LE(link.syncs() - syncsAtButton, 2);
    // 1*70072 was sent once, and 1*21351 never went out; ISDSelect stays Changed because nothing
    // was acknowledged.
    EXPECT_EQ(fc.count("1*70072"), 1);
    EXPECT_EQ(fc.count("1*21351"), 0);
    EXPECT_EQ(store.ISDSelectChanged, Changed);
    EXPECT_FALSE(SerialControl::main().isOpen());

    // The adapter is back: the next command works.
    FakeController back{1};
    ControllerLink backLink{back};
    back.onLine("1GetVersion", {FC::say("771+")});
    dialogs.clear();
    Link::GetVersion();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The reply 771+ is shown with "7." in front, as 7.71+.
    EXPECT_EQ(dialogs.messages()[0].text, "The Firmware Version installed in this controller is 7.71+");
}

TEST_F(UploadGuards, AFloodIsQuotedInTwoHundredCharactersAndGoneBeforeTheNextCommand)
{
    store.ISDSelect = "2";
    store.ISDSelectChanged = Changed;
    // 200 a's followed by 20000 b's; only the a's may appear in the box.
    const std::string flood = std::string(200, 'a') + std::string(20000, 'b');
    // The answer to the last resend is still coming when the wait gives up.
    fc.onLine("1*70072",
              {FC::say(flood), FC::say(flood), FC::say(flood),
               FC::Reply{FC::Step{flood, 0, false}, FC::Step{"0.00\r\n+\r\n", 2, false}}});
    button = [this] { flow->Update_Click(); };

    Upload::mnuVU40Upload_Click(host);

    ASSERT_EQ(titles(), (std::vector<std::string>{"VU40 Communications Error", "Update Error"}));
    const std::string text = dialogs.messages()[0].text;
    EXPECT_NE(text.find("The last response from the VU40 was: \r\n" + std::string(200, 'a') + "\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find('b'), std::string::npos) << text;
    // The line goes out once and is resent three times, four sends in all, each answered by flood.
    EXPECT_EQ(fc.count("1*70072"), 4) << ::testing::PrintToString(fc.lines());

    // The rest of the flood reaches the line after the port closed.
    Waits::DoEvents();
    ASSERT_TRUE(fc.waitForOutbox());
    // The third "1GetVersion" (the upload command sent two).
    fc.onLine("1GetVersion", {FC::silence(), FC::silence(), FC::say("771+")});
    dialogs.clear();
    Link::GetVersion();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "The Firmware Version installed in this controller is 7.71+");
}
