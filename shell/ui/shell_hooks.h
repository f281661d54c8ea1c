#pragma once
// Points where the main window reaches outside itself. Each has a working
// default (or none, while the window it opens does not exist yet); tests
// replace them to see what the shell asks for.
#include <QWidget>
#include <functional>
#include <string>

namespace ShellHooks {

// Opens a file with the desktop's viewer; false when it could not be started.
extern std::function<bool(const std::string& path)> openInViewer;
// Ends the program at once.
extern std::function<void()> endProgram;
// Shows the unlock, lock and terminator codes window modally.
extern std::function<void(QWidget* parent)> showUnlockCodes;
// The manual command window and the touch-tone pad, shown modally.
extern std::function<void(QWidget* parent)> showManualSend;
extern std::function<void(QWidget* parent)> showTouchTonePad;
// Sets the controller's clock (the Scheduler editor's Set Clock).
extern std::function<void()> setClock;
// Closes the serial port when it is open.
extern std::function<void()> closeSerialPort;

bool DesktopViewer(const std::string& path);
void QuitApplication();

} // namespace ShellHooks
