/*
 * Gives each hook its default: ending the program exits the Qt event loop with the code, and the
 * unlock codes hook opens the unlock dialog.
 */
#include "shell/ui/shell_hooks.h"

#include "editors/port/ui/unlock_dialog.h"

#include <QCoreApplication>

namespace ShellHooks {

void QuitApplication(int exitCode) { QCoreApplication::exit(exitCode); }

std::function<void(int)> endProgram = QuitApplication;
std::function<void(QWidget*)> showUnlockCodes = UnlockDialog::ShowModal;

} // namespace ShellHooks
