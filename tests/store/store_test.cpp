/*
 * Tests that ClearData empties the global store's items, flags and edit states while keeping its
 * file paths, versions and hardware options, and that an out-of-range subscript raises
 * SubscriptOutOfRange. fillEverything sets every part of a store to a non-default value. The clear
 * test then builds the expected store from the same fill, resetting only the parts that ClearData
 * may change.
 */
#include "store/store.h"

#include <gtest/gtest.h>

using namespace Declarations;

namespace {
void fillEverything(Store& s)
{
// Each entry in store_items.def expands through these macros into an assignment, so every listed
// item gets a non-empty value. The array forms fill every element, and their count argument is
// ignored.
#define TEXT(n) s.n = "v";
#define TEXTS(n, c) s.n.fill("v");
#define FLAG(n) s.n = Changed;
#define FLAGS(n, c) s.n.fill(Changed);
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
    // The aggregate of 3s replaces the whole EditStates base at once, so no edit state keeps its
    // default.
    static_cast<EditStates&>(s) = EditStates{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    s.DatFilePath = "/x/a.dat";
    s.PreviousDatFilePath = "/x/b.dat";
    s.DataSaved = false;
    s.LoadedFromDownload = true;
    s.FileLoaded = true;
    s.ErrorLogPath = "/x/error.log";
    s.LoadErrorsFound = s.LoadWarningsFound = s.OldVoiceIDKeyFound = s.LockTerminatorConflict = true;
    s.ProgramVersion = "7.70";
    s.ProgramVersionPrefix = "77";
    s.FirmwareVersion = "770";
    s.Converted = "770";
    s.HasRTC = s.HasEEPROM = s.HasZE7 = s.DVRWrite = true;
}
} // namespace

TEST(ClearData, EmptiesItemsFlagsAndEditStatesAndKeepsFileVersionAndOptions)
{
    fillEverything(store);
    ClearData();

    Store expected;
    fillEverything(expected);
    // Only these fields may differ from the filled store. Paths, version fields, load flags and
    // hardware options must all survive ClearData.
    static_cast<Items&>(expected) = Items{};
    static_cast<EditStates&>(expected) = EditStates{};
    expected.FirmwareVersion = "";
    expected.DataSaved = true;
    expected.FileLoaded = false;
    EXPECT_TRUE(store == expected);

    // Spot checks that the comparison really covers the far ends of the store.
    EXPECT_EQ(store.DVRSeconds[128], "");
    EXPECT_EQ(store.PortToAllowChanged[105], 0);
    EXPECT_EQ(store.PortSwitchesEditState, NoEdits);
    EXPECT_TRUE(store.HasZE7);
    EXPECT_EQ(store.Converted, "770");

    // Clearing an empty store changes nothing.
    Store before = store;
    // A second clear on the already-cleared store must be a no-op.
    ClearData();
    EXPECT_TRUE(store == before);
}

TEST(Indexed, IndexOutsideItsBoundsIsSubscriptOutOfRange)
{
    // Indices 0, 4 and -1 must each throw, so HangTime1's valid indices lie within 1 to 3.
    for (int bad : {0, 4, -1}) {
        try {
            (void)store.HangTime1[bad];
            FAIL() << bad;
        } catch (const VeriviError& e) {
            EXPECT_EQ(e.number(), Errors::SubscriptOutOfRange);
        }
    }
    // Index 200 must be inside AutoDial's bounds.
    EXPECT_NO_THROW((void)store.AutoDial[200]);
}
