/*
 * Records every box the program shows and answers each one from a queue of scripted Steps. The
 * constructor installs this object as the dialog provider, and the destructor puts the previous
 * one back. Each box method builds a ShownBox and hands it to take(). take() logs the box in
 * shown_, then answers from the front of the script, from the OK-only rule, or with a failed test
 * and Cancel. A script is built with the chained answer/input/openFile/saveFile calls before the
 * code under test runs.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs() { previous_ = Dialogs::install(this); }

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(previous_);
    // Checked after the previous provider is back, so a scripted answer that no box ever took
    // fails the test that owns this object.
    EXPECT_TRUE(script_.empty()) << script_.size() << " scripted answer(s) were never asked for";
}

ScriptedDialogs& ScriptedDialogs::answer(int a)
{
    script_.push_back({ShownBox::Message, a, true, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::input(const std::string& t)
{
    script_.push_back({ShownBox::Input, 0, true, t});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::cancelInput()
{
    script_.push_back({ShownBox::Input, 0, false, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::openFile(const std::string& p)
{
    // An empty path becomes ok = false, which the openFile override turns into nullopt, the same
    // as a cancelled dialog.
    script_.push_back({ShownBox::OpenFile, 0, !p.empty(), p});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::saveFile(const std::string& p)
{
    script_.push_back({ShownBox::SaveFile, 0, !p.empty(), p});
    return *this;
}

std::vector<ShownBox> ScriptedDialogs::messages() const
{
    std::vector<ShownBox> out;
    for (const auto& b : shown_)
        if (b.kind == ShownBox::Message)
            out.push_back(b);
    return out;
}

int ScriptedDialogs::beeps() const
{
    // Each bool comparison adds 0 or 1, so this counts Beep entries; beep() only logs and never
    // uses a scripted step.
    int n = 0;
    for (const auto& b : shown_)
        n += b.kind == ShownBox::Beep;
    return n;
}

ScriptedDialogs::Step ScriptedDialogs::take(ShownBox::Kind kind, const ShownBox& box)
{
    shown_.push_back(box);
    // Only the front step is looked at. If its kind differs from the box's, the step stays queued
    // and the box falls through to the rules below, so scripted steps of different kinds must be
    // queued in the order their boxes appear.
    if (!script_.empty() && script_.front().kind == kind) {
        Step s = script_.front();
        script_.pop_front();
        return s;
    }
    // An OK-only message box with no matching scripted step is answered OK without using the
    // script while autoOk_ is set, which is the default.
    if (kind == ShownBox::Message && autoOk_ && Dialogs::buttonsOf(box.style) == Dialogs::OKOnly)
        return {kind, Dialogs::OK, true, {}};
    // The failure answer is Cancel with ok false, so an input box gets {false, ""} and the file
    // dialogs get nullopt.
    ADD_FAILURE() << "unexpected box: title \"" << box.title << "\" text \"" << box.text << "\"";
    return {kind, Dialogs::Cancel, false, {}};
}

int ScriptedDialogs::messageBox(const std::string& text, int style, const std::string& title)
{
    return take(ShownBox::Message, {ShownBox::Message, title, text, style, {}}).answer;
}

Dialogs::InputResult ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& d)
{
    // The program's default text is only logged in defaultText; the text returned always comes
    // from the scripted step.
    Step s = take(ShownBox::Input, {ShownBox::Input, title, prompt, 0, d});
    return {s.ok, s.text};
}

std::optional<std::string> ScriptedDialogs::openFile(const std::string& title, const std::string& folder,
                                                     const std::string&)
{
    Step s = take(ShownBox::OpenFile, {ShownBox::OpenFile, title, folder, 0, {}});
    if (!s.ok)
        return std::nullopt;
    return s.text;
}

std::optional<std::string> ScriptedDialogs::saveFile(const std::string& title, const std::string& folder,
                                                     const std::string& fileName, const std::string&)
{
    Step s = take(ShownBox::SaveFile, {ShownBox::SaveFile, title, folder, 0, fileName});
    if (!s.ok)
        return std::nullopt;
    return s.text;
}

void ScriptedDialogs::beep() { shown_.push_back({ShownBox::Beep, {}, {}, 0, {}}); }
