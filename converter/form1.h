#pragma once
// The converter's whole run: pick a DAT file, copy it, renumber the macros of
// the copy, and offer another file. The window itself is never shown; every
// box goes through Dialogs.
#include "converter/tarnex.h"

#include <string>

// The "please wait" window shown while a copy is rewritten.
class WaitWindow {
public:
    virtual ~WaitWindow() = default;
    virtual void show() = 0;
    // Lets pending window events run so the window stays drawn.
    virtual void letEventsRun() = 0;
    virtual void close() = 0;
};

class Form1 {
public:
    explicit Form1(WaitWindow& wait) : wait_(wait) {}
    // Runs until the user stops or a step fails; the program ends afterwards.
    void Form_Load();

private:
    // False when the copy could not be made or written (already reported).
    bool convertCopy();

    WaitWindow& wait_;
    std::string currentFile_;
    std::string copyName_;
    std::string marker_;
    tarnex::MacroLists lists_;
};
