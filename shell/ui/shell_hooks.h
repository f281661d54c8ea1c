#pragma once
// Points where the main window reaches outside itself. Each has a working
// default (or none, while the window it opens does not exist yet); tests
// replace them to see what the shell asks for.
#include <QWidget>
#include <functional>

namespace ShellHooks {

// Ends the program at once with the exit code given.
extern std::function<void(int)> endProgram;
// Shows the unlock, lock and terminator codes window modally.
extern std::function<void(QWidget* parent)> showUnlockCodes;
void QuitApplication(int exitCode);

} // namespace ShellHooks
