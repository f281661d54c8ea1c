#pragma once
// The typed-text cases of editor fields, run one way for every editor: a
// case types a text into a field and leaves it. Refused, the box shows the
// case's text and title, and Apply then shows the same box and "APPLY FAIL"
// and stores nothing. Accepted, Apply stores the expected value; the flag
// is set and DataSaved cleared only when the stored value changed.
#include "editors/edit_model.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace EditorTests {

struct FieldCase {
    const char* control;
    int index;
    std::string typed;
    const char* refusal; // nullptr: accepted
    std::string expected; // the refusal's title, or the value Apply stores
};

inline void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.control << "_" << c.index << " \"" << c.typed << "\"";
}

// A case's test name: its control, its index and its place in the table.
inline std::string CaseName(const ::testing::TestParamInfo<FieldCase>& info)
{
    return std::string(info.param.control) + std::to_string(info.param.index) + "_" + std::to_string(info.index);
}

// Where a case looks for the stored value and its flag, when not through
// the field's own table entry (an item the field holds only part of, or a
// flag the test names itself).
struct StoredAt {
    Editors::ItemRef item;
    Editors::FlagRef flag;
};

// One case on a loaded model. A test with checks of its own between the
// steps calls them itself; RunFieldCase runs both.
class FieldCaseRun {
public:
    FieldCaseRun(Editors::EditModel& m, FieldCase c, StoredAt at = {})
        : m_(m), c_(std::move(c)), f_(m.Find(c_.control)), at_(std::move(at))
    {
        if (f_ < 0)
            return;
        if (!at_.item)
            at_.item = m_.field(f_).item;
        if (!at_.flag)
            at_.flag = m_.field(f_).flag;
        before_ = item();
        flagBefore_ = flag();
        savedBefore_ = m_.store().DataSaved;
    }

    int field() const { return f_; }

    // Types and leaves: the refusal the case expects, or none.
    void TypeAndLeave()
    {
        SCOPED_TRACE(Trace());
        ASSERT_GE(f_, 0) << "no field";
        m_.Type(f_, c_.index, c_.typed);
        const auto refusal = m_.Leave(f_, c_.index);
        if (!c_.refusal) {
            ASSERT_FALSE(refusal) << refusal->text;
            return;
        }
        ASSERT_TRUE(refusal) << "accepted";
        EXPECT_EQ(refusal->text, c_.refusal);
        EXPECT_EQ(refusal->title, c_.expected);
    }

    // Apply after the case was left.
    void Apply()
    {
        SCOPED_TRACE(Trace());
        ASSERT_GE(f_, 0) << "no field";
        if (c_.refusal) {
            ScriptedDialogs dialogs;
            EXPECT_FALSE(m_.Apply());
            const auto boxes = dialogs.messages();
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].text, c_.refusal);
            EXPECT_EQ(boxes[0].title, c_.expected);
            EXPECT_EQ(boxes[1].title, "APPLY FAIL");
            EXPECT_EQ(item(), before_);
            EXPECT_EQ(flag(), flagBefore_);
            EXPECT_EQ(m_.store().DataSaved, savedBefore_);
            return;
        }
        ASSERT_TRUE(m_.Apply());
        EXPECT_EQ(item(), c_.expected);
        const bool changed = before_ != c_.expected;
        EXPECT_EQ(flag(), changed ? -1 : flagBefore_);
        EXPECT_EQ(m_.store().DataSaved, changed ? false : savedBefore_);
    }

private:
    std::string Trace() const
    {
        return std::string(c_.control) + "_" + std::to_string(c_.index) + " \"" + c_.typed + "\"";
    }
    std::string& item() const { return at_.item(m_.store(), c_.index); }
    int& flag() const { return at_.flag(m_.store(), c_.index); }

    Editors::EditModel& m_;
    FieldCase c_;
    int f_;
    StoredAt at_;
    std::string before_;
    int flagBefore_ = 0;
    bool savedBefore_ = false;
};

inline void RunFieldCase(Editors::EditModel& m, const FieldCase& c, StoredAt at = {})
{
    FieldCaseRun run(m, c, std::move(at));
    run.TypeAndLeave();
    if (::testing::Test::HasFatalFailure())
        return;
    run.Apply();
}

} // namespace EditorTests
