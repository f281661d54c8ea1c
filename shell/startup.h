#pragma once
// Program initialisation: version texts and the option tables.

namespace Startup {

// Sets ProgramVersion and ProgramVersionPrefix and fills every option table,
// once, before the main window first clears the store.
void InitProgram();

} // namespace Startup
