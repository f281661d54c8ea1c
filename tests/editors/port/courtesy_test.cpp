// The Courtesy Tones editor: the sixteen boxes' refusals and bounds, edits
// of several tones side by side, one segment flag per changed segment, the
// DataSaved rule for segments still pending, and the preview through the
// sound output (what it plays, and a missing sound device).
#include "capture_sink.h"
#include "editors/port/courtesy_model.h"
#include "link/tones.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;

namespace {

// Port 1's ten courtesy tones are filled with known values, so every test starts from delays of 0,
// durations of 100 and DataSaved set.
class CourtesyFixture : public EditorTests::EditorFixture<Courtesy::CourtesyModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        auto& s = store;
        // Tone t gets the frequency 400 + 100·t on all eight tone slots. For example, tone 1 gets
        // 500, tone 5 gets 900 and tone 10 gets 1400, which are the numbers the cancel and preview
        // tests compare against.
        for (int t = 1; t <= 10; ++t) {
            for (auto* d : {&s.P1Delay1, &s.P1Delay2, &s.P1Delay3, &s.P1Delay4})
                (*d)[t] = "0";
            for (auto* d : {&s.P1Dur1, &s.P1Dur2, &s.P1Dur3, &s.P1Dur4})
                (*d)[t] = "100";
            for (auto* d :
                 {&s.P1Tone1, &s.P1Tone2, &s.P1Tone3, &s.P1Tone4, &s.P1Tone5, &s.P1Tone6, &s.P1Tone7, &s.P1Tone8})
                (*d)[t] = std::to_string(400 + 100 * t);
        }
        // Starting from true lets each test see whether Apply cleared DataSaved.
        s.DataSaved = true;
    }
    void TearDown() override { Declarations::ClearData(); }
    // Scans all four segment flags of each of the ten tones and reports any nonzero one. Tests
    // reset the flags they expect first, so a true result means some other segment was flagged.
    bool AnySegmentFlag() const
    {
        for (int t = 1; t <= 10; ++t)
            for (auto* flag : {&store.CourtesySeg1Changed, &store.CourtesySeg2Changed, &store.CourtesySeg3Changed,
                               &store.CourtesySeg4Changed})
                if ((*flag)[t] != 0)
                    return true;
        return false;
    }
};

using EditorTests::FieldCase;

class CourtesyCases : public CourtesyFixture, public ::testing::WithParamInterface<FieldCase> {};

// Each case goes through the shared runner, which finds the segment flag through the field's own
// table entry.
TEST_P(CourtesyCases, TypedTextIsRefusedOrStoredWithItsSegmentFlag) { EditorTests::RunFieldCase(load(), GetParam()); }

// Each bound is tested from both sides in the rows below: the limit itself is stored, and one more
// than the limit is refused with this text.
constexpr const char* BadDelay = "Delay invalid, must be between 0 and 2000";
constexpr const char* BadDuration = "Duration invalid, must be between 0 and 1000";
constexpr const char* BadTone = "Tone invalid, must be between 0 and 3500";

// Every row edits tone 6. Refusals carry the title "WhichPort 1: " plus the field's short name.
// "NONE" in a tone box and an empty duration or tone box are all stored as "0".
INSTANTIATE_TEST_SUITE_P(Segments, CourtesyCases,
                         ::testing::Values(FieldCase{"Delay2Set", 6, "2001", BadDelay, "WhichPort 1: Delay2"},
                                           FieldCase{"Delay4Set", 6, "2000", nullptr, "2000"},
                                           FieldCase{"Dur1Set", 6, "1001", BadDuration, "WhichPort 1: Dur1"},
                                           FieldCase{"Dur3Set", 6, "1000", nullptr, "1000"},
                                           FieldCase{"Tone1Set", 6, "3501", BadTone, "WhichPort 1: Tone1"},
                                           FieldCase{"Tone8Set", 6, "3500", nullptr, "3500"},
                                           FieldCase{"Tone5Set", 6, "NONE", nullptr, "0"},
                                           FieldCase{"Dur2Set", 6, "", nullptr, "0"},
                                           FieldCase{"Tone6Set", 6, "", nullptr, "0"}),
                         EditorTests::CaseName);

TEST_F(CourtesyFixture, EditsOfSeveralTonesStandSideBySideAndOneApplyStoresThemAll)
{
    auto& m = load();
    const int dur2 = F("Dur2Set");
    const int tone3 = F("Tone3Set");
    // Typing into tone 4's duration puts the edit state at 6. Picking another tone afterwards
    // leaves the state as it is, and the mark stays with tone 4 rather than with the tone on show.
    m.Type(dur2, 4, "250");
    EXPECT_EQ(store.CourtesyEditState, 6);
    m.SelectTone(3);
    EXPECT_EQ(store.CourtesyEditState, 6); // choosing a tone is no edit
    EXPECT_FALSE(m.Marked(dur2, 3));
    m.Type(tone3, 3, "1200");
    m.SelectTone(4);
    EXPECT_EQ(m.Text(dur2, 4), "250");
    EXPECT_TRUE(m.Marked(dur2, 4));

    // One Apply stores edits made on two different tones, while tone 4 is the one on show.
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.P1Dur2[4], "250");
    EXPECT_EQ(store.P1Tone3[3], "1200");
    EXPECT_EQ(store.CourtesySeg2Changed[4], -1); // duration 2 belongs to segment 2
    EXPECT_EQ(store.CourtesySeg2Changed[3], -1); // tones 3 and 4 too
    // The two expected flags are reset so that AnySegmentFlag can prove no other tone or segment
    // was flagged.
    store.CourtesySeg2Changed[4] = 0;
    store.CourtesySeg2Changed[3] = 0;
    EXPECT_FALSE(AnySegmentFlag());
    // After the Apply the edit state reads -1, and the tone on show is still the last one
    // selected.
    EXPECT_EQ(store.CourtesyEditState, -1);
    EXPECT_EQ(m.SelectedTone(), 4);
}

// Tone 2's delay is made invalid and then tone 7 is shown. Apply still checks tone 2, refuses with
// the delay text and APPLY FAIL, leaves the stored "0" in place and keeps 2 as the last index.
TEST_F(CourtesyFixture, ApplyRechecksTheToneThatWasEditedNotTheOneOnShow)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    m.Type(F("Delay3Set"), 2, "5000");
    m.SelectTone(7);
    EXPECT_FALSE(m.Apply());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, BadDelay);
    EXPECT_EQ(dialogs.messages()[0].title, "WhichPort 1: Delay3");
    EXPECT_EQ(dialogs.messages()[1].title, "APPLY FAIL");
    EXPECT_EQ(store.P1Delay3[2], "0");
    EXPECT_EQ(m.LastIndex(), 2);
}

TEST_F(CourtesyFixture, ApplyWithoutChangesClearsDataSavedOnlyWhileASegmentIsPending)
{
    auto& m = load();
    EXPECT_TRUE(m.Apply());
    EXPECT_TRUE(store.DataSaved);
    // A flag left at -1 from an earlier Apply (tone 9, segment 4) is enough for an Apply with no
    // edits to clear DataSaved.
    store.CourtesySeg4Changed[9] = -1;
    EXPECT_TRUE(m.Apply());
    EXPECT_FALSE(store.DataSaved);
}

TEST_F(CourtesyFixture, CancelChangesBringsBackEveryTone)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    m.Type(F("Tone1Set"), 1, "900");
    m.Type(F("Tone1Set"), 10, "901");
    // The answer must be scripted before CancelChanges, because the confirmation box is asked
    // inside that call. Yes lets the cancel go ahead.
    dialogs.answer(Dialogs::Yes);
    EXPECT_TRUE(m.CancelChanges());
    // Both edited tones return to the fixture's values: 400 + 100·1 = 500 and 400 + 100·10 = 1400.
    EXPECT_EQ(m.Working(F("Tone1Set"), 1), "500");
    EXPECT_EQ(m.Working(F("Tone1Set"), 10), "1400");
    EXPECT_FALSE(m.Marked(F("Tone1Set"), 10));
    EXPECT_EQ(dialogs.messages()[0].title, "COURTESY TONE CANCEL CHANGES");
    EXPECT_FALSE(AnySegmentFlag());
}

TEST_F(CourtesyFixture, PreviewPlaysTheWorkingSegmentsInOrder)
{
    auto& m = load();
    m.Type(F("Delay2Set"), 5, "30");
    m.Type(F("Dur3Set"), 5, "0"); // a segment of duration 0 plays nothing
    m.Type(F("Tone7Set"), 5, "NONE"); // plays as 0 Hz
    m.Type(F("Dur4Set"), 5, "99999"); // refused by its check: plays as 0
    m.Type(F("Dur1Set"), 5, "250");
    // The segments are built from the working values of tone 5, not the stored ones. Segment k
    // uses delay k, duration k and tones 2k−1 and 2k, so the NONE in Tone7 appears as the first
    // frequency of the fourth segment.
    const auto segments = m.PreviewSegments(5);
    EXPECT_EQ(segments[0], (Courtesy::Segment{0, 900, 900, 250}));
    EXPECT_EQ(segments[1], (Courtesy::Segment{30, 900, 900, 100}));
    EXPECT_EQ(segments[2], (Courtesy::Segment{0, 900, 900, 0}));
    EXPECT_EQ(segments[3], (Courtesy::Segment{0, 0, 900, 0}));

    CaptureSink sink;
    std::vector<long> slept;
    // Only the nonzero delay is slept (30 ms), and only the two segments with a nonzero duration
    // are played.
    EXPECT_TRUE(Courtesy::PlaySegments(segments, [&](long ms) { slept.push_back(ms); }));
    EXPECT_EQ(slept, std::vector<long>{30});
    ASSERT_EQ(sink.played().size(), 2u);
    std::string error;
    // The first sound must match a 900/900 Hz dual tone of 0.25 s, which is the 250 ms duration.
    // Its 2000 frames and the second sound's 800 frames for 100 ms both give 8000 frames per
    // second.
    EXPECT_EQ(sink.played()[0], *Sound::parseWav(modBox::DualToneImage(900, 900, 0.25), error));
    EXPECT_EQ(sink.played()[0].frames(), 2000u);
    EXPECT_EQ(sink.played()[1].frames(), 800u);
    EXPECT_EQ(store.CourtesyEditState, 5); // Dur1Set's code: the preview leaves it
}

TEST_F(CourtesyFixture, PreviewWithoutASoundDeviceStopsAtTheFirstTone)
{
    auto& m = load();
    CaptureSink sink;
    sink.failWith("no audio device");
    int sleeps = 0;
    // With the sink set to fail, PlaySegments returns false after a single play attempt and before
    // any sleep. The device's message stays readable through Sound::lastError.
    EXPECT_FALSE(Courtesy::PlaySegments(m.PreviewSegments(1), [&](long) { ++sleeps; }));
    EXPECT_EQ(sink.attempts(), 1);
    EXPECT_EQ(sleeps, 0);
    EXPECT_NE(Sound::lastError().find("no audio device"), std::string::npos) << Sound::lastError();
}

} // namespace
