#pragma once
// The one way a long operation (a memory transfer, a decode, the upload)
// shows how far it has come and learns that the user asked it to stop. The
// operation takes it from its caller: a window implements it, tests record
// it, NoProgress() shows nothing and never asks to stop.
#include <string>

namespace Link {

class Progress {
public:
    virtual ~Progress() = default;
    // A stage starts: the window caption, what is being done and the steps
    // it takes (0 when they are not counted).
    virtual void begin(const std::string& caption, const std::string& stage, int total) = 0;
    // Steps done so far in the stage.
    virtual void step(int done) = 0;
    // The stage ended, however it ended.
    virtual void end() = 0;
    // Set by the user (Cancel, Interrupt) and held until cleared: the
    // operation that stops on it clears it, so a request made after one
    // operation ended stops the next one at its first look.
    virtual bool cancelRequested() const = 0;
    virtual void clearCancel() = 0;
};

// Shows nothing; never cancelled.
Progress& NoProgress();

} // namespace Link
