#pragma once
// The program started in a scratch folder for a fuzz target that loads DAT
// files: every question gets the one answer, the version box gets 770, the
// version pause and the report viewer do nothing.
#include "fuzz_folder.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/store.h"
#include "store/viewer.h"

#include <string>

inline void StartProgramForLoads(Dialogs::Answer questions)
{
    ProgramFolder::setOverride(FuzzFolder());
    Startup::InitProgram();
    static Dialogs::FixedAnswers answers(questions, "770");
    Dialogs::install(&answers);
    Declarations::VersionCheckPause = [] {};
    Declarations::ViewerHook = [](const std::string&) { return true; };
}

// An empty store with every option off, as before the program's first load,
// so no option carries over from the last input.
inline void ClearForLoad()
{
    using namespace Declarations;
    ClearData();
    store.HasRTC = store.HasEEPROM = store.HasZE7 = store.DVRWrite = false;
    store.LockTerminatorConflict = false;
}
