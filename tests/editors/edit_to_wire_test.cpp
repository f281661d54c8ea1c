// A value typed into an editor reaches the controller in the form the DAT
// file holds and the next load reads, not as it was typed: the changes-only
// upload after Apply sends the reader's form.
#include "editors/automation/analog_model.h"
#include "editors/automation/scheduler_model.h"
#include "editors/automation/special_codes_model.h"
#include "editors/port/port_switches_model.h"
#include "editors/port/timers_model.h"
#include "loaded_dat.h"
#include "upload/upload_plan.h"

#include <functional>
#include <memory>

using Declarations::store;

namespace {

// One edit: the model to build, the control and index to type into, the text typed, and a serial
// line that the upload plan must hold for the named item.
struct WireCase {
    EditorTests::MakeModel make;
    const char* control;
    int index;
    const char* typed;
    const char* item; // the upload item
    const char* line; // one of its serial lines
};

class EditToWire : public EditorTests::LoadedDat {};

TEST_F(EditToWire, TheChangesOnlyUploadSendsTheFormTheFileHolds)
{
    // Each line ends in the form that is read back, not the form typed. For example, "a5" goes out
    // as "A5" and "A007" as "A7".
    const WireCase cases[] = {
        {EditorTests::ModelOf<Scheduler::SchedulerModel>(), "ClockCorrectionSet", 1, "a5", "ClockCorrection",
         "1*5105A5"},
        {EditorTests::ModelOf<Scheduler::SchedulerModel>(), "ClockCorrectionSet", 1, "A007", "ClockCorrection",
         "1*5105A7"},
        {EditorTests::ModelOf<Timers::TimersModel>(), "AuxTimer", 2, "007", "AuxTime(2)", "1*10147"},
        {EditorTests::ModelOf<Timers::TimersModel>(), "AuxTimer", 3, "NONE", "AuxTime(3)", "1*10150"},
        {EditorTests::ModelOf<PortSwitches::PortSwitchesModel>(), "RSSILowSet", 1, "0100", "RSSI(1)", "1*21301100"},
        {EditorTests::ModelOf<PortSwitches::PortSwitchesModel>(), "RSSIHighSet", 2, "none", "RSSI(2)", "2*213020"},
        {EditorTests::ModelOf<SpecialCodes::SpecialCodesModel>(), "RingNumberSet", 1, "08", "RingNumber", "1*10258"},
        {EditorTests::ModelOf<Analog::AnalogModel>(), "MeterSetPointSet", 1, "a5", "MeterAlarm(1)",
         "1*20661*8*1*A5*01*"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " \"" + c.typed + "\"");
        // Each case reloads the DAT, so an earlier case's applied change does not carry over into
        // its plan.
        Load({{"Version", "HasRTC", "0"}});
        std::unique_ptr<Editors::EditModel> m = c.make();
        m->Load();
        const int f = m->Find(c.control);
        ASSERT_GE(f, 0);
        m->Type(f, c.index, c.typed);
        // Leave must accept the typed value, and Apply must succeed with any box answered quietly,
        // before the plan is built.
        ASSERT_FALSE(m->Leave(f, c.index));
        ScriptedDialogs quiet;
        ASSERT_TRUE(m->Apply());

        const Upload::Context ctx(store);
        std::vector<std::string> sent;
        // Only lines of selected items with the case's upload name are gathered, so an unchanged
        // item cannot satisfy the check.
        for (const Upload::Group& g : Upload::buildPlan(ctx))
            for (const Upload::Item& item : g.items)
                if (item.selected && item.name == c.item)
                    for (const Upload::Line& line : item.lines)
                        sent.push_back(line.text);
        // On failure the message shows the first line that was sent, or "nothing" if no line was
        // sent.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.line), sent.end())
            << "sent: " << (sent.empty() ? std::string("nothing") : sent.front());
    }
}

} // namespace
