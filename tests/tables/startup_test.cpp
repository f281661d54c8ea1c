// Program initialisation: version texts and every table ready for use.
#include "table_fakes.h"

#include "tables/init_alarms_remote.h"
#include "tables/init_analog.h"
#include "tables/init_dtmf.h"
#include "tables/init_ids.h"
#include "tables/init_port_switches.h"
#include "tables/init_scheduler.h"
#include "tables/init_timers.h"
#include "tables/input_checks.h"

namespace {

// A plain TEST that calls InitProgram itself. The version texts are cleared first, so the checks
// show InitProgram sets them.
TEST(InitProgram, SetsVersionTextsAndFillsEveryTable)
{
    Declarations::store.ProgramVersion.clear();
    Declarations::store.ProgramVersionPrefix.clear();
    Startup::InitProgram();
    EXPECT_EQ(Declarations::store.ProgramVersion, "7.70");
    EXPECT_EQ(Declarations::store.ProgramVersionPrefix, "77");

    // One look-up per table shows it was filled.
    EXPECT_EQ(Init_Alarms_Remote::fRadioTypeIndex("9"), 8);
    // Each look-up would fail on an empty table, so one hit per table proves that table was
    // filled.
    EXPECT_EQ(Init_Alarms_Remote::fYaesuTypeIndex("5"), 6);
    EXPECT_EQ(Init_Analog::fMeterTypeIndex("6"), 7);
    EXPECT_EQ(Init_Analog::fMeterAlarmTypeIndex("2"), 3);
    EXPECT_EQ(Init_PortSwitches::fAccessModeIndex("1"), 2);
    EXPECT_EQ(Init_Timers::fTailMessageNumIndex("3"), 4);
    // The scheduler checks hold no table of their own here; 0 just shows they accept at start-up.
    EXPECT_EQ(Init_Scheduler::fCheckStartHour("23"), 0);
    EXPECT_EQ(Init_Scheduler::fCheckDayOfWeek("9"), 0);
    EXPECT_EQ(Init_Scheduler::fCheckMonth("00"), 0);
    EXPECT_EQ(Init_Scheduler::fCheckWeekOfMonth("5"), 0);
    EXPECT_EQ(Init_Macros::fPortSelectionIndex("99", 3), 9);
    EXPECT_EQ(Init_IDs::fVocabWordCode("DVR19"), "254");
    EXPECT_EQ(Init_IDs::fCWCharCode("?"), "20");
    EXPECT_EQ(Init_IDs::fIDExtrasIndex("11"), 12);
    EXPECT_EQ(Init_DTMF::fDTMFDigitCode("D"), 16);
    EXPECT_EQ(Declarations::fCheckDTMFString("D", 1, 1), 0);
    FakeList clock, tot;
    Init_Scheduler::FillDSTHourCombo(clock);
    Init_Timers::FillTOTResetCombo(tot);
    EXPECT_EQ(clock.ListCount(), 24);
    EXPECT_EQ(tot.ListCount(), 5);
    // The function look-up reads the working copy CopyFunctionTable builds, so it is built before
    // the index is asked.
    Init_Macros::CopyFunctionTable();
    EXPECT_EQ(Init_Macros::fFunctionIndex("1005"), 970);
}

// Running InitProgram twice must not append a second copy to any table. The list counts must equal
// those of one run: 256 vocabulary entries, 43 CW characters and 970 functions.
TEST(InitProgram, RunningItAgainKeepsEveryTableAsItWas)
{
    Startup::InitProgram();
    Startup::InitProgram();
    Init_Macros::CopyFunctionTable();
    FakeList vocab, cw, functions;
    Init_IDs::FillVocabList(vocab);
    Init_IDs::FillCwList(cw);
    Init_Macros::FillFunctionList(functions, true);
    EXPECT_EQ(vocab.ListCount(), 256);
    EXPECT_EQ(cw.ListCount(), 43);
    EXPECT_EQ(functions.ListCount(), 970);
}

} // namespace
