#pragma once
// The program started in a scratch folder for a fuzz target that loads DAT
// files: every question gets the one answer, the version box gets 770, the
// version pause and the report viewer do nothing.
#include "fuzz_folder.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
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
