/*
 * Builds the program's version texts in the store, then fills the option tables used by the
 * timers, alarms, scheduler, macros, analog, ID, DTMF and port switch editors. It does this by
 * calling each table's initialiser in a fixed sequence.
 */
#include "shell/startup.h"

#include "shell/version.h"
#include "store/store.h"
#include "tables/init_alarms_remote.h"
#include "tables/init_analog.h"
#include "tables/init_dtmf.h"
#include "tables/init_ids.h"
#include "tables/init_macros.h"
#include "tables/init_port_switches.h"
#include "tables/init_scheduler.h"
#include "tables/init_timers.h"

#include <string>

namespace Startup {

void InitProgram()
{
    // The revision follows the minor number directly: 7.7 revision 0 is "7.70".
    using namespace Version;
    Declarations::store.ProgramVersion = std::to_string(Major) + "." + std::to_string(Minor) + std::to_string(Revision);
    // The prefix joins major and minor with no dot, so 7.7 gives "77".
    Declarations::store.ProgramVersionPrefix = std::to_string(Major) + std::to_string(Minor);

    // A throw from any initialiser skips every call after it and leaves InitProgram; MDIForm_Load
    // catches it, reports a system error and carries on with start-up.
    Init_Timers::InitTOTResetPoints();
    Init_Alarms_Remote::InitRadioTypes();
    Init_Scheduler::InitStartHours();
    Init_Scheduler::InitDaysOfWeek();
    Init_Scheduler::InitMonthsToRun();
    Init_Scheduler::InitDSTMonths();
    Init_Scheduler::InitDSTWeeks();
    Init_Scheduler::InitClockHours();
    Init_Scheduler::InitWeeksOfMonth();
    Init_Macros::InitFunctionTable();
    Init_Macros::InitPortSelections();
    Init_Analog::InitMeterTypes();
    Init_Analog::InitMeterAlarmTypes();
    Init_IDs::InitSpeechVocabulary();
    Init_IDs::InitCWCharacters();
    Init_IDs::InitIDExtras();
    Init_DTMF::InitDTMFDigits();
    Init_PortSwitches::InitAccessModes();
    Init_Timers::InitTailMessageNums();
}

} // namespace Startup
