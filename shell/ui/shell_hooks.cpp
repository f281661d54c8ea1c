#include "shell/ui/shell_hooks.h"

#include "editors/port/ui/unlock_dialog.h"

#include <QCoreApplication>

namespace ShellHooks {

void QuitApplication() { QCoreApplication::exit(0); }

std::function<void()> endProgram = QuitApplication;
std::function<void(QWidget*)> showUnlockCodes = UnlockDialog::ShowModal;

} // namespace ShellHooks
