// Apply with nothing touched stores nothing. The DAT file holds forms the
// reader keeps as they are but the editors show in another form (a list's
// own digits, upper case, no blanks); every editor window is opened, walked
// through every element its selectors and tabs show, and applied. The
// store, every change flag, DataSaved and the saved file stay as they were.
#include "editors/automation/ui/alarms_remote_window.h"
#include "editors/automation/ui/analog_window.h"
#include "editors/automation/ui/macros_window.h"
#include "editors/automation/ui/message_macros_window.h"
#include "editors/automation/ui/scheduler_window.h"
#include "editors/automation/ui/special_codes_window.h"
#include "editors/port/ui/courtesy_window.h"
#include "editors/port/ui/dtmf_window.h"
#include "editors/port/ui/id_window.h"
#include "editors/port/ui/port_switches_window.h"
#include "editors/port/ui/timers_window.h"
#include "loaded_dat.h"

#include <QComboBox>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using Declarations::store;

namespace {

// Forms the reader keeps, each shown differently by its editor.
const std::vector<EditorTests::DatKey> forms = {
    // Timers: the reset point lists write "0" to "4".
    {"Timers", "TOTReset(1)", "NONE"},
    {"Timers", "TOTReset(2)", "04"},
    // Scheduler: a month to run "NONE" shows as EveryMonth ("0"); the DST
    // hours' list writes no leading zero.
    {"Scheduler", "MonthToRun(1)", "NONE"},
    {"Scheduler", "MonthToRun(40)", "NONE"},
    {"Scheduler", "DSTStartHour", "02"},
    {"Scheduler", "DSTEndHour", "03"},
    // Analog: the meter number lists write "1" to "8" and have no NONE.
    {"Analog", "MeterNum(1)", "NONE"},
    // Macros: the receiver macro lists write no leading zero.
    {"Macros", "RcvMacroActive(2)", "05"},
    {"Macros", "RcvMacroInactive(3)", "090"},
    // ID: the word boxes upper-case.
    {"ID", "CWID1(2)", "t z 2"},
    // Special Codes: autodial and toll entries are kept as the file has
    // them; the boxes trim and upper-case.
    {"Autopatch", "AutoDial(1)", "555 01a"},
    {"Autopatch", "AutoDial(7)", "b12"},
    {"Autopatch", "TollRestrict(2)", "1900  #"},
    // Remote base: an option set for none of its texts.
    {"Remote", "CTCSSMode(2)", "NONE"},
};

// The lines of b that a lacks, for a readable failure.
std::string newLines(const std::string& a, const std::string& b)
{
    std::istringstream before(a), after(b);
    std::vector<std::string> old;
    for (std::string line; std::getline(before, line);)
        old.push_back(line);
    std::string out;
    size_t k = 0;
    for (std::string line; std::getline(after, line); ++k)
        if (k >= old.size() || old[k] != line)
            out += line + "\n";
    return out;
}

class UntouchedApply : public EditorTests::LoadedDat {
protected:
    void SetUp() override
    {
        Load(forms);
        ASSERT_TRUE(Declarations::FileWrite());
        saved = dir.read("test.dat");
        // Each form is held as the file has it.
        const IniFile::Document held = IniFile::Document::parse(saved);
        for (const auto& k : forms)
            ASSERT_EQ(held.get(k.section, k.key).value_or("(missing)"), k.value) << k.key;
    }

    std::string saved;
};

// Every selector and tab of the window shows each of its elements in turn,
// as a user looking through them would; the bound controls stay untouched.
void LookThrough(Editors::EditorView& w)
{
    for (QComboBox* combo : w.findChildren<QComboBox*>()) {
        if (w.bind().Control(combo->objectName().section('_', 0, 0).toStdString(),
                             std::max(1, combo->objectName().section('_', 1, 1).toInt()))
            == combo)
            continue;
        for (int row = 0; row < combo->count(); ++row) {
            combo->setCurrentIndex(row);
            emit combo->activated(row);
        }
    }
    for (QTabWidget* tabs : w.findChildren<QTabWidget*>())
        for (int t = 0; t < tabs->count(); ++t)
            tabs->setCurrentIndex(t);
}

TEST_F(UntouchedApply, NoEditorStoresOrFlagsWhatTheUserDidNotTouch)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<Editors::EditorView>()>>> editors = {
        {"Timers", [] { return std::make_unique<TimersWindow>(); }},
        {"Courtesy", [] { return std::make_unique<CourtesyWindow>(); }},
        {"Macros", [] { return std::make_unique<MacrosWindow>(); }},
        {"Scheduler", [] { return std::make_unique<SchedulerWindow>(); }},
        {"Analog", [] { return std::make_unique<AnalogWindow>(); }},
        {"ID", [] { return std::make_unique<IDWindow>(); }},
        {"MessageMacros", [] { return std::make_unique<MessageMacrosWindow>(); }},
        {"DTMF", [] { return std::make_unique<DTMFWindow>(); }},
        {"Alarms_Remote", [] { return std::make_unique<AlarmsRemoteWindow>(); }},
        {"SpecialCodes", [] { return std::make_unique<SpecialCodesWindow>(); }},
        {"PortSwitches", [] { return std::make_unique<PortSwitchesWindow>(); }},
    };
    for (const auto& [name, make] : editors) {
        SCOPED_TRACE(name);
        const Declarations::Items before = store;
        ScriptedDialogs d; // no box
        std::unique_ptr<Editors::EditorView> w = make();
        LookThrough(*w);
        const Editors::EditModel& m = w->model();
        for (int f = 0; f < m.FieldCount(); ++f)
            for (int i = 1; i <= m.Count(f); ++i) {
                EXPECT_EQ(m.Working(f, i), m.Stored(f, i)) << m.ControlName(f, i) << " shows " << m.Text(f, i);
                EXPECT_FALSE(m.Marked(f, i)) << m.ControlName(f, i);
            }
        EXPECT_EQ(m.EditState(), Declarations::NoEdits);
        EXPECT_TRUE(w->DoApply());
        EXPECT_TRUE(static_cast<const Declarations::Items&>(store) == before) << "store items or flags changed";
        EXPECT_TRUE(store.DataSaved);
        w.reset();
        ASSERT_TRUE(Declarations::FileWrite());
        const std::string now = dir.read("test.dat");
        EXPECT_EQ(now, saved) << newLines(saved, now);
    }
}

} // namespace
