// What an editor stores, the next load reads back unchanged. Every field of
// every editor, taken from the editors' own field tables, is edited as its
// window does (focus in, text typed or pasted, a row chosen, a box ticked,
// then focus out) with numbers at and beyond the usual bounds, leading
// zeros, "NONE", lower case and blanks. A value the box refuses is refused
// again by Apply, which stores nothing; an accepted one is applied. After
// each round of edits the file is saved and loaded again: the store holds
// what Apply stored, the load reports nothing, and saving again writes the
// same bytes.
#include "editors/automation/alarms_remote_model.h"
#include "editors/automation/analog_model.h"
#include "editors/automation/macros_model.h"
#include "editors/automation/message_macros_model.h"
#include "editors/automation/scheduler_model.h"
#include "editors/automation/special_codes_model.h"
#include "editors/port/courtesy_model.h"
#include "editors/port/dtmf_model.h"
#include "editors/port/id_model.h"
#include "editors/port/port_switches_model.h"
#include "editors/port/timers_model.h"
#include "loaded_dat.h"
#include "store/dat_items.h"
#include "store/item_counts.h"
#include "store_items.h"

#include <functional>
#include <map>
#include <memory>

using Declarations::store;
using Editors::EditModel;
using Editors::Kind;

namespace {

// Typed or pasted into every text box, one text per round.
const char* const Texts[] = {"0",         "1",     "007",   "08",      "0100",     "02000", "000",  "NONE", "none",
                             " 12 ",      "",      "5",     "9",       "10",       "15",    "49",   "50",   "59",
                             "60",        "99",    "100",   "101",     "105",      "200",   "254",  "255",  "256",
                             "520",       "521",   "600",   "1000",    "2000",     "2001",  "3500", "3600", "15300",
                             "32000",     "32767", "32768", "35000",   "a5",       "A007",  "A59",  "a60",  "1234",
                             "123456789", "*#",    "abcd",  "t z 4 0", "one  two", "1 2 3", "12ab"};

struct Editor {
    const char* name;
    EditorTests::MakeModel make;
    // What the window tells the model when a box takes the focus.
    std::function<void(EditModel&, int f, int i)> focusIn = {};
};

const Editor editors[] = {
    {"Timers", EditorTests::ModelOf<Timers::TimersModel>()},
    {"Courtesy", EditorTests::ModelOf<Courtesy::CourtesyModel>()},
    {"Macros", EditorTests::ModelOf<Macros::MacrosModel>(),
     [](EditModel& m, int f, int i) { static_cast<Macros::MacrosModel&>(m).GotFocus(f, i); }},
    {"Scheduler", EditorTests::ModelOf<Scheduler::SchedulerModel>()},
    {"Analog", EditorTests::ModelOf<Analog::AnalogModel>()},
    {"ID", EditorTests::ModelOf<ID::IDModel>(),
     [](EditModel& m, int f, int i) { static_cast<ID::IDModel&>(m).GotFocus(f, i); }},
    {"MessageMacros", EditorTests::ModelOf<MessageMacros::MessageMacrosModel>(),
     [](EditModel& m, int, int i) { static_cast<MessageMacros::MessageMacrosModel&>(m).GotFocus(i); }},
    {"DTMF", EditorTests::ModelOf<DTMF::DTMFModel>(),
     [](EditModel& m, int f, int i) {
         if (f == m.Find("DTMFSet"))
             static_cast<DTMF::DTMFModel&>(m).GotFocus(i);
     }},
    {"AlarmsRemote", EditorTests::ModelOf<Alarms_Remote::AlarmsRemoteModel>()},
    {"SpecialCodes", EditorTests::ModelOf<SpecialCodes::SpecialCodesModel>()},
    {"PortSwitches", EditorTests::ModelOf<PortSwitches::PortSwitchesModel>()},
};

struct Trial {
    const Editor* editor;
    const char* fixture;
};

void PrintTo(const Trial& t, std::ostream* os) { *os << t.editor->name << " " << t.fixture; }

std::vector<Trial> trials()
{
    std::vector<Trial> all;
    for (const Editor& e : editors)
        for (const char* fixture : {"complete_options_on.dat", "complete_options_off.dat"})
            all.push_back({&e, fixture});
    return all;
}

// Every item text of the store, by key.
std::map<std::string, std::string> texts(const Declarations::Items& items)
{
    std::map<std::string, std::string> all;
    ForEachItem(items, [&](const std::string& key, const std::string& value) { all[key] = value; });
    return all;
}

class ApplyRoundTrip : public EditorTests::LoadedDat, public ::testing::WithParamInterface<Trial> {
protected:
    void SetUp() override { Load({}, GetParam().fixture); }

    // The indices a round edits: the first and the last of an array.
    static std::vector<int> Indices(const EditModel& m, int f)
    {
        return m.Count(f) > 1 ? std::vector<int>{1, m.Count(f)} : std::vector<int>{1};
    }

    // Whether the element is one the equipment uses: the windows offer no
    // other (macros 91 to 105 without external EEPROM).
    static bool InUse(const EditModel& m, int f, int i)
    {
        const auto name = Declarations::NameOf(store, m.Stored(f, i));
        return !name || Declarations::Counts::InUse(Declarations::Counts::PlaceOf(name->stem), store, name->index);
    }

    // Edits one control as its window does; true when its box accepted it.
    bool Edit(EditModel& m, int f, int i, int round)
    {
        const Editor& e = *GetParam().editor;
        if (e.focusIn)
            e.focusIn(m, f, i);
        const auto& rows = m.Rows(f);
        switch (m.field(f).kind) {
        case Kind::Text:
        case Kind::Number: m.Type(f, i, Texts[round]); break;
        case Kind::List:
        case Kind::Option: {
            if (rows.empty())
                return true;
            const int last = static_cast<int>(rows.size()) - 1;
            const int pick[] = {0, last, 1 % (last + 1), last / 2};
            m.Choose(f, i, pick[round % 4]);
            break;
        }
        case Kind::Check: m.Tick(f, i, round % 2 == 0); break;
        }
        return !m.Leave(f, i);
    }

    // Every element the editor holds is one the reader keeps as it is, with
    // the other items as they now stand: an Apply may not leave behind a pair
    // that the next load refuses together (a later edit of the round could
    // hide it from the load).
    static void ExpectReaderKeeps(const EditModel& m)
    {
        for (int f = 0; f < m.FieldCount(); ++f)
            for (int i = 1; i <= m.Count(f); ++i) {
                const auto name = Declarations::NameOf(store, m.Stored(f, i));
                const auto* rule = name ? Declarations::Dat::RuleOf(name->stem) : nullptr;
                if (!rule || !InUse(m, f, i))
                    continue;
                const std::string& stored = m.Stored(f, i);
                EXPECT_EQ(Declarations::Dat::HeldForm(*rule, name->index, stored), stored) << m.ControlName(f, i);
            }
    }

    // One round: every enabled control edited and applied, or refused by
    // its box and then by Apply, which leaves the store as it was.
    void EditRound(int round)
    {
        std::unique_ptr<EditModel> model = GetParam().editor->make();
        EditModel& m = *model;
        m.Load();
        for (int f = 0; f < m.FieldCount(); ++f)
            for (int i : Indices(m, f)) {
                if (!m.Enabled(f, i) || !InUse(m, f, i))
                    continue;
                SCOPED_TRACE(m.ControlName(f, i) + " \"" + Texts[round] + "\"");
                ScriptedDialogs dialogs;
                const bool accepted = Edit(m, f, i, round);
                const Declarations::Items before = store;
                dialogs.clear();
                const bool applied = m.Apply();
                if (!accepted) {
                    EXPECT_FALSE(applied) << "Apply stored what the box refused";
                    const auto boxes = dialogs.messages();
                    ASSERT_FALSE(boxes.empty());
                    EXPECT_EQ(boxes.back().title, "APPLY FAIL");
                }
                if (applied)
                    ExpectReaderKeeps(m);
                else {
                    EXPECT_TRUE(static_cast<const Declarations::Items&>(store) == before) << "the store changed";
                    dialogs.answer(Dialogs::Yes);
                    ASSERT_TRUE(m.CancelChanges());
                }
            }
    }

    // Saves, loads and saves again: the load reads back the store and
    // reports nothing, and the second save writes the first one's bytes.
    void RoundTrip(int round)
    {
        SCOPED_TRACE(std::string("round \"") + Texts[round] + "\"");
        const auto applied = texts(store);
        ScriptedDialogs dialogs;
        ASSERT_TRUE(Declarations::FileWrite());
        const std::string first = dir.read("test.dat");
        ASSERT_EQ(Declarations::FileLoad(), Declarations::LoadResult::Loaded);
        EXPECT_FALSE(store.LoadErrorsFound || store.LoadWarningsFound) << dir.read("error.log");
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shown().front().text;
        const auto loaded = texts(store);
        for (const auto& [key, value] : applied)
            EXPECT_EQ(loaded.at(key), value) << key;
        ASSERT_TRUE(Declarations::FileWrite());
        EXPECT_TRUE(dir.read("test.dat") == first) << "the second save differs from the first";
    }
};

TEST_P(ApplyRoundTrip, WhatApplyStoredLoadsBackUnchanged)
{
    for (int round = 0; round < static_cast<int>(std::size(Texts)); ++round) {
        // Each round edits the file as it came, so a round meets the values
        // the fixture pairs with its own (a speech time of 600 s).
        if (round > 0)
            Load({}, GetParam().fixture);
        if (HasFatalFailure())
            return;
        EditRound(round);
        if (HasFatalFailure())
            return;
        RoundTrip(round);
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEditor, ApplyRoundTrip, ::testing::ValuesIn(trials()), [](const ::testing::TestParamInfo<Trial>& info) {
        std::string name = info.param.editor->name;
        return name + (std::string(info.param.fixture).find("_on") != std::string::npos ? "_OptionsOn" : "_OptionsOff");
    });

} // namespace
