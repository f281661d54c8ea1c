#include "shell/ui/shell_hooks.h"

#include <QCoreApplication>

namespace ShellHooks {

void QuitApplication() { QCoreApplication::exit(0); }

std::function<void()> endProgram = QuitApplication;
std::function<void(QWidget*)> showUnlockCodes;

} // namespace ShellHooks
