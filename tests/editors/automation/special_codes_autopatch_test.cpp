// The autopatch fields of the special codes editor: typed text, then the
// refusal or the stored value with its flag; the autodial memories, the
// toll-restriction list, and the window without the autopatch board.
#include "special_codes_fixture.h"

#include "scripted_dialogs.h"
#include "tests/editors/field_cases.h"

using Declarations::store;

namespace {

using EditorTests::FieldCase;

// Each case types text into one field and expects either its refusal text and title or its stored
// value.
class AutopatchFieldCases : public SpecialCodesFixture, public ::testing::WithParamInterface<FieldCase> {};

// Each case gets a fresh model from load(), handed with the case to RunFieldCase.
TEST_P(AutopatchFieldCases, TypedTextIsRefusedOrStoredWithItsFlag) { EditorTests::RunFieldCase(load(), GetParam()); }

// Shared by all four prefix fields. Their dialog title is "Autopatch Prefix".
const char* const PrefixRefusal = "Autopatch: Prefix invalid.  Must be between 1 and 5 DTMF characters";
const char* const RingsRefusal = "Autopatch: Number Of Rings To Answer invalid.  Must be between 1 and 8";
const char* const TimeOutRefusal = "Autopatch: Timeout invalid.  Must be between 1 and 32767";

// Prefixes are trimmed and upper-cased, and refused when empty, over 5 characters, or holding "-".
// The answer code allows 15 characters but not 16. Rings accept 1–8, a leading zero ("08" stores
// "8") and the exact word NONE (stored "0"), but not lower-case none, 9 or empty. The timeout
// accepts 1 to 32767.
INSTANTIATE_TEST_SUITE_P(
    Autopatch, AutopatchFieldCases,
    ::testing::Values(FieldCase{"APHangUpPrefixSet", 1, " c9 ", nullptr, "C9"},
                      FieldCase{"APOffHookPrefixSet", 1, "123456", PrefixRefusal, "Autopatch Prefix"},
                      FieldCase{"APAutoDialPrefixSet", 1, "", PrefixRefusal, "Autopatch Prefix"},
                      FieldCase{"APTimerExtendPrefixSet", 1, "1-2", PrefixRefusal, "Autopatch Prefix"},
                      FieldCase{"AnswerCodeSet", 1, "123456789012345", nullptr, "123456789012345"},
                      FieldCase{"AnswerCodeSet", 1, "1234567890123456",
                                "Autopatch: Answer Code invalid.  Must be between 1 and 15 DTMF characters",
                                "Answer Code"},
                      FieldCase{"RingNumberSet", 1, "none", RingsRefusal, "Ring Numbers"},
                      FieldCase{"RingNumberSet", 1, "NONE", nullptr, "0"},
                      FieldCase{"RingNumberSet", 1, "08", nullptr, "8"},
                      FieldCase{"RingNumberSet", 1, "9", RingsRefusal, "Ring Numbers"},
                      FieldCase{"RingNumberSet", 1, "", RingsRefusal, "Ring Numbers"},
                      FieldCase{"APTimeOutSet", 1, "0", TimeOutRefusal, "AP Timeout"},
                      FieldCase{"APTimeOutSet", 1, "32768", TimeOutRefusal, "AP Timeout"},
                      FieldCase{"APTimeOutSet", 1, "32767", nullptr, "32767"}),
    EditorTests::CaseName);

using Autopatch = SpecialCodesFixture;

// One box edits whichever autodial slot is current. Typing marks slot 1, choosing slot 3 shows its
// stored number, and clearing it stores an empty string. Apply flags slots 1 and 3 plus
// SpecialCodesChanged, leaves slot 2 unflagged, and returns the current slot to 1.
TEST_F(Autopatch, AutodialSlotsAreEditedThroughOneBox)
{
    store.AutoDial[3] = "5551212";
    auto& m = load();
    const int dial = F("AutoDialNumberSet");
    EXPECT_EQ(m.CurrentSlot(), 1);
    m.TypeNumber(" 555a ");
    EXPECT_EQ(m.Working(dial, 1), "555A");
    EXPECT_TRUE(m.Marked(dial, 1));
    m.ChooseSlot(3);
    EXPECT_EQ(m.Text(dial, 3), "5551212");
    m.TypeNumber("");
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.AutoDial[1], "555A");
    EXPECT_EQ(store.AutoDial[3], "");
    EXPECT_EQ(store.AutoDialChanged[1], -1);
    EXPECT_EQ(store.AutoDialChanged[3], -1);
    EXPECT_EQ(store.AutoDialChanged[2], 0);
    EXPECT_EQ(store.SpecialCodesChanged, -1);
    EXPECT_EQ(m.CurrentSlot(), 1);
}

// Choosing slots, including 200, leaves the edit state at -1.
TEST_F(Autopatch, BrowsingAutodialSlotsIsNoEdit)
{
    auto& m = load();
    m.ChooseSlot(2);
    m.ChooseSlot(200);
    EXPECT_EQ(m.EditState(), -1);
}

// A typed number with a dash is refused at Apply under the AutoDial title. The whole Apply then
// stores nothing, so the test prefix also stays "85". A dash already stored in slot 5 is not
// rechecked and survives a later successful Apply.
TEST_F(Autopatch, AutodialEntriesHoldDTMFKeysOnly)
{
    store.AutoDial[5] = "555-1212"; // brought in by the file: left alone
    auto& m = load();
    m.ChooseSlot(4);
    m.TypeNumber("555-1212");
    m.Type(F("DTMFTestPrefixSet"), 1, "1");
    {
        ScriptedDialogs dialogs;
        EXPECT_FALSE(m.Apply());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages()[0].title, "AutoDial");
    }
    EXPECT_EQ(store.AutoDial[4], "");
    EXPECT_EQ(store.DTMFTestPrefix, "85");
    m.ChooseSlot(4);
    m.TypeNumber("5551212*");
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.AutoDial[4], "5551212*");
    EXPECT_EQ(store.AutoDial[5], "555-1212");
}

// A blank entry adds nothing, returns no message and raises no edit. Ten entries, trimmed of their
// leading space, fill slots 1–10. Deleting row 4 frees slot 5, which the next add reuses, so the
// new last row shows "005 | 976". After Apply, row 4 holds slot 5 and the list is no longer
// marked.
TEST_F(Autopatch, TollListAddDeleteAndSlotReuse)
{
    auto& m = load();
    EXPECT_FALSE(m.TollAdd("   "));
    EXPECT_TRUE(m.TollRows().empty());
    EXPECT_EQ(m.EditState(), -1);
    for (int n = 1; n <= 10; ++n)
        ASSERT_FALSE(m.TollAdd(" 1900" + std::to_string(n)));
    EXPECT_TRUE(m.TollMarked());
    ASSERT_FALSE(m.TollDelete(4)); // slot 5
    EXPECT_FALSE(m.TollAdd("976"));
    ASSERT_EQ(m.TollRows().size(), 10u);
    EXPECT_EQ(m.TollRows().back(), 5);
    EXPECT_EQ(m.TollRowText(9), "005 | 976");
    EXPECT_EQ(m.EditState(), 0);

    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.TollRestrict[1], "19001");
    EXPECT_EQ(store.TollRestrict[5], "976");
    EXPECT_EQ(store.TollRestrictChanged[10], -1);
    EXPECT_EQ(store.SpecialCodesChanged, -1);
    EXPECT_EQ(m.TollRows()[4], 5);
    EXPECT_EQ(m.TollRowText(4), "005 | 976");
    EXPECT_FALSE(m.TollMarked());

    // A delete with -1, meaning no selection, returns a message instead of deleting.
    const auto none = m.TollDelete(-1);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text, "Nothing was selected for delete");
    EXPECT_EQ(none->title, "Toll Restrict");
}

// With all TollSlots filled, an add returns the full-list message. After one delete, an entry
// holding "|", which is not a DTMF key, is still refused, leaving 99 rows.
TEST_F(Autopatch, FullTollListRefusesAndNonDTMFEntriesAreRefused)
{
    for (int slot = 1; slot <= SpecialCodes::TollSlots; ++slot)
        store.TollRestrict[slot] = "1" + std::to_string(slot);
    auto& m = load();
    const auto full = m.TollAdd("900");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->text,
              "You have used all 100 of your Toll Restrictions (Blacklist).  You cannot enter additional "
              "restrictions until you delete one or more existing restrictions\r\n\r\n"
              "Toll restriction was NOT added");
    EXPECT_EQ(full->title, "Toll Restrict");
    EXPECT_EQ(m.TollRows().size(), 100u);

    ASSERT_FALSE(m.TollDelete(0));
    const auto bad = m.TollAdd("1|900");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->title, "Toll Restrict");
    EXPECT_EQ(m.TollRows().size(), 99u);
}

// With HasZE7 false and the autopatch items emptied, those controls are disabled and blank, and
// loading raises no edit. The DTMF test prefix stays enabled. Apply stores it but sets no
// autopatch flag, not even SpecialCodesChanged, and the emptied items stay empty.
TEST_F(Autopatch, WithoutTheBoardTheFieldsAreOffAndApplyStoresNoneOfThem)
{
    store.HasZE7 = false;
    for (auto* item :
         {&store.APHangUpPrefix, &store.APOffHookPrefix, &store.APAutoDialPrefix, &store.APTimerExtendPrefix,
          &store.AnswerCode, &store.RingNumber, &store.APTimeOut, &store.EnablePatch, &store.PatchMute})
        item->clear();
    auto& m = load();
    EXPECT_FALSE(m.HasBoard());
    for (const char* control :
         {"APHangUpPrefixSet", "AnswerCodeSet", "RingNumberSet", "APTimeOutSet", "EnablePatchSet", "PatchMuteSet"}) {
        EXPECT_FALSE(m.Enabled(F(control), 1)) << control;
        EXPECT_EQ(m.Text(F(control), 1), "") << control;
    }
    EXPECT_TRUE(m.Enabled(F("DTMFTestPrefixSet"), 1));
    EXPECT_EQ(m.EditState(), -1);

    m.Type(F("DTMFTestPrefixSet"), 1, "12");
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.DTMFTestPrefix, "12");
    for (int flag :
         {store.APHangUpPrefixChanged, store.AnswerCodeChanged, store.RingNumberChanged, store.APTimeOutChanged,
          store.EnablePatchChanged, store.PatchMuteChanged, store.SpecialCodesChanged})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(store.PatchMute, "");
    EXPECT_EQ(store.EnablePatch, "");
}

} // namespace
