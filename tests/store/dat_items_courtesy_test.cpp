/*
 * Checks how the reader handles the Courtesy section's segment delays, tones and durations, first
 * one at a time through the shared item runner and then with the whole set of keys removed.
 */
#include "dat_item_cases.h"

using namespace Declarations;
using namespace DatTesting;
using DatCourtesyItems = DatItemTest;

namespace {
const char* const C = "Courtesy";
std::string entry(const std::string& labelTail, const std::string& key, const std::string& value,
                  const std::string& line3)
{
    // Eight tone keys map onto four segments of two tones each: P1Tone6 is Segment 3 Tone 2 and
    // P1Tone7 is Segment 4 Tone 1. The third line is passed whole because its wording of the
    // default differs between items.
    return lines("Courtesy Tones: Port 1: Courtesy Tone " + labelTail + " not valid -- DAT item: " + key,
                 "Value received is '" + value + "'", line3);
}
} // namespace

TEST_F(DatCourtesyItems, SegmentValues)
{
    // A duration of 0100 is held as 100 and NONE as 0 with no entry, while a missing duration is
    // reported with an empty received value.
    run({
        item(C, "P1Delay3(7)", "2500",
             {entry("7: Segment 3: Delay to This Segment", "P1Delay3(7)", "2500", "Value has been defaulted to 250")},
             "250"),
        item(C, "P1Delay1(1)", "2000", {}, "2000"),
        item(C, "P1Tone6(1)", "4000",
             {entry("1: Segment 3: Tone 2", "P1Tone6(1)", "4000", "Value has been defaulted to '0'")}, "0"),
        item(C, "P1Tone2(1)", "4000",
             {entry("1: Segment 1: Tone 2", "P1Tone2(1)", "4000", "Value has been defaulted to 0")}, "0"),
        item(C, "P1Tone8(10)", "3500", {}, "3500"),
        item(C, "P1Dur1(10)", "0100", {}, "100"),
        item(C, "P1Dur1(10)", "NONE", {}, "0"),
        item(C, "P1Dur1(10)", "12.5",
             {entry("10: Segment 1: Duration", "P1Dur1(10)", "12.5", "Value has been defaulted to 250")}, "250"),
        item(C, "P1Dur4(2)", std::nullopt,
             {entry("2: Segment 4: Duration", "P1Dur4(2)", "", "Value has been defaulted to 250")}, "250"),
        item(C, "P1Tone7(3)", "-1",
             {entry("3: Segment 4: Tone 1", "P1Tone7(3)", "-1", "Value has been defaulted to '0'")}, "0"),
    });
}

TEST_F(DatCourtesyItems, AMissingSectionDefaultsEveryValue)
{
    IniFile::Document doc = IniFile::Document::parse(BaselineDat());
    for (int t = 1; t <= 10; ++t)
        for (const char* stem :
             {"P1Delay1", "P1Delay2", "P1Delay3", "P1Delay4", "P1Dur1", "P1Dur2", "P1Dur3", "P1Dur4", "P1Tone1",
              "P1Tone2", "P1Tone3", "P1Tone4", "P1Tone5", "P1Tone6", "P1Tone7", "P1Tone8"})
            doc.remove("Courtesy", Dat::Key(stem, t));
    writeDat(doc.serialize());
    ScriptedDialogs d;
    d.answer(Dialogs::No);
    FileLoad();
    // There are sixteen stems for each of ten tones, so each of the 160 missing keys gives one
    // entry.
    EXPECT_EQ(entries().size(), 160u);
    for (int t = 1; t <= 10; ++t) {
        EXPECT_EQ(store.P1Delay4[t], "250");
        EXPECT_EQ(store.P1Dur2[t], "250");
        EXPECT_EQ(store.P1Tone1[t], "0");
        EXPECT_EQ(store.P1Tone8[t], "0");
        // Defaulting every value still leaves the segment change flag unset.
        EXPECT_EQ(store.CourtesySeg1Changed[t], 0);
    }
}
