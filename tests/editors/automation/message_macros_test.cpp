// The Message Macros editor: typed words, then the refusal's text and title
// or the message Apply stores with its flag; the empty message around the
// focus; and the messages beyond the count without the clock board.
#include "editors/automation/message_macros_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;

namespace {

// The refusal text that every rejected case expects. One text covers an unknown word, the word
// DVR20 and a tenth word, so a case cannot tell which rule refused it.
const char* const Refused = "Invalid Message Macro Contents or Message Macro contains 'DVR20' (not allowed in Message "
                            "Macros) or Message Macro contains more than 9 words";

// Each test starts from a cleared store with no clock board. All 70 slots hold the placeholder
// text, slot 1 holds HELLO, and DataSaved is true, so later checks on DataSaved start from a known
// value.
class MessageMacrosFixture : public EditorTests::EditorFixture<MessageMacros::MessageMacrosModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        store.HasRTC = false;
        for (int n = 1; n <= 70; ++n)
            store.MessageMacro[n] = "NONE STORED";
        store.MessageMacro[1] = "HELLO";
        store.DataSaved = true;
    }
    void TearDown() override
    {
        Declarations::ClearData();
        store.HasRTC = false;
    }
};

using EditorTests::FieldCase;

class MessageCases : public MessageMacrosFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(MessageCases, TypedWordsAreRefusedOrStoredWithTheFlag)
{
    const FieldCase& c = GetParam();
    // This is set before load() because without it the editor counts only 40 messages (see the
    // clock-board test below), and the case for message 70 would be out of reach.
    store.HasRTC = true;
    auto& m = load();
    // The run is told which store item receives the message and which flag array should show it
    // changed.
    EditorTests::FieldCaseRun run(m, c,
                                  {Editors::ItemOf(&Declarations::Items::MessageMacro),
                                   Editors::FlagOf(&Declarations::Items::MessageMacroChanged)});
    run.TypeAndLeave();
    // A fatal failure inside TypeAndLeave stops the case before the on-screen text is compared.
    if (HasFatalFailure())
        return;
    if (c.refusal) {
        EXPECT_EQ(m.Text(0, c.index), m.Working(0, c.index)); // the refused text stays
    } else {
        EXPECT_EQ(m.Text(0, c.index), c.expected);
    }
    run.Apply();
}

// A non-null stored text makes an accepted case with that expected result. A null one makes a
// refusal whose dialog title carries the message number, so Message(5, ...) expects the title
// "Message Macro 5".
FieldCase Message(int n, const char* typed, const char* stored)
{
    return stored ? FieldCase{"MessageSet", n, typed, nullptr, stored}
                  : FieldCase{"MessageSet", n, typed, Refused, "Message Macro " + std::to_string(n)};
}

// Spaces are trimmed and collapsed and letters upper-cased, so " hello  help " becomes "HELLO
// HELP". Empty input gives the placeholder. DVR1 and DVR19 pass. Nine words pass and ten are
// refused. An unknown word and DVR20 are refused.
INSTANTIATE_TEST_SUITE_P(Words, MessageCases,
                         ::testing::Values(Message(2, " hello  help ", "HELLO HELP"), Message(1, "", "NONE STORED"),
                                           Message(70, "dvr1 dvr19", "DVR1 DVR19"),
                                           Message(3, "GO GO GO GO GO GO GO GO GO", "GO GO GO GO GO GO GO GO GO"),
                                           Message(4, "GO GO GO GO GO GO GO GO GO GO", nullptr),
                                           Message(5, "HELLO XYZZY", nullptr), Message(6, "HELLO DVR20", nullptr)));

// While a message holding the placeholder has the focus, the box is empty and counts zero words.
// Leaving it restores the placeholder without marking the message edited.
TEST_F(MessageMacrosFixture, AnEmptyMessageIsAnEmptyBoxWhileItHasTheFocus)
{
    auto& m = load();
    EXPECT_EQ(m.Text(0, 2), "NONE STORED");
    m.GotFocus(2);
    EXPECT_EQ(m.Text(0, 2), "");
    EXPECT_EQ(m.Current(), 2);
    EXPECT_EQ(m.WordCount(), 0);
    // Left through another control: the check puts it back.
    EXPECT_FALSE(m.Leave(0, 2));
    EXPECT_EQ(m.Text(0, 2), "NONE STORED");
    EXPECT_EQ(m.EditState(), MessageMacros::MessageCode);
    EXPECT_FALSE(m.Marked(0, 2));

    // Left by choosing another tab: the same.
    m.GotFocus(3);
    // Both the shown text and the working copy must get the placeholder back, not only the screen.
    m.LostFocus(3, true);
    EXPECT_EQ(m.Text(0, 3), "NONE STORED");
    EXPECT_EQ(m.Working(0, 3), "NONE STORED");

    // A real message keeps its text on focus and counts its single word.
    m.GotFocus(1);
    EXPECT_EQ(m.Text(0, 1), "HELLO");
    EXPECT_EQ(m.WordCount(), 1);
}

// Without the clock board only 40 messages are editable. Apply writes message 40 but leaves slot
// 41's existing text and its change flag untouched.
TEST_F(MessageMacrosFixture, WithoutTheClockBoardMessagesBeyondFortyStayUntouched)
{
    store.MessageMacro[41] = "junk";
    auto& m = load();
    EXPECT_EQ(m.Count(0), 40);
    m.Type(0, 40, "help");
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.MessageMacro[40], "HELP");
    EXPECT_EQ(store.MessageMacro[41], "junk");
    EXPECT_EQ(store.MessageMacroChanged[41], 0);
}

// Apply checks the edited message again even though the box was never left. It shows the message's
// own refusal box, titled with its number, then an APPLY FAIL box, and stores nothing.
TEST_F(MessageMacrosFixture, ApplyRechecksTheEditedMessage)
{
    auto& m = load();
    m.Type(0, 7, "HELLO XYZZY");
    ScriptedDialogs dialogs;
    EXPECT_FALSE(m.Apply());
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Message Macro 7");
    EXPECT_EQ(boxes[1].title, "APPLY FAIL");
    EXPECT_EQ(store.MessageMacro[7], "NONE STORED");
}

} // namespace
