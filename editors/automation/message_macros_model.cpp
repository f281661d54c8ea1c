/*
 * Builds the single message field and keeps the box text and the current message in step with
 * focus changes. Field 0 holds one entry per message, numbered from 1. GotFocus, LostFocus,
 * LeaveCheck and LeftUntouched all set current_, which WordCount reads. Text that is only being
 * shown, not edited, is retyped under a ShowOnly guard.
 */
#include "editors/automation/message_macros_model.h"

#include "store/item_counts.h"
#include "tables/init_ids.h"

namespace MessageMacros {

using namespace Editors;
using Declarations::Items;

namespace {

const char* const NoneStored = "NONE STORED";

// The count comes from MessageCount, so the field's entries match messages_; any non-zero result
// of fCheckMessageMacro is refused with the one fixed message.
std::vector<Editors::Field> MessageFields(int count)
{
    Field f = TextBoxField(
        "MessageSet", count, ItemOf(&Items::MessageMacro), FlagOf(&Items::MessageMacroChanged), Kind::Text, MessageCode,
        [](const EditModel&, const std::string& value, int) { return Init_IDs::fCheckMessageMacro(value); },
        Fixed(std::string("Invalid Message Macro Contents or ")
              + "Message Macro contains 'DVR20' (not allowed in Message Macros) or "
              + "Message Macro contains more than " + std::to_string(9) + " words"),
        Numbered("Message Macro "));
    f.blanks = Blanks::TrimUpper;
    f.emptyValue = NoneStored;
    return {f};
}

} // namespace

int MessageCount(const Declarations::Store& store) { return Declarations::Counts::MessageMacros(store); }

MessageMacrosModel::MessageMacrosModel(Declarations::Store& store)
    : EditModel(store, store.MessageMacrosEditState, MessageFields(MessageCount(store)),
                {"This will cancel all Message Macro changes made since your last Message Macro 'Apply' or Message "
                 "Macro 'Cancel'",
                 "MESSAGE MACRO CANCEL CHANGES"}),
      messages_(MessageCount(store))
{
}

// Rewrites every working message 1..messages_ in its normalized word form.
void MessageMacrosModel::ShowWorkingCopy()
{
    for (int n = 1; n <= messages_; ++n)
        Type(0, n, Init_IDs::fNormalizeWordList(Working(0, n)));
}

// The box is rewritten first, to NoneStored when empty or to normalized words otherwise, and the
// check runs on that rewritten text.
std::optional<Refusal> MessageMacrosModel::LeaveCheck(int f, int n)
{
    const std::string& working = Working(f, n);
    Type(f, n, working.empty() ? std::string(NoneStored) : Init_IDs::fNormalizeWordList(working));
    current_ = n;
    if (Init_IDs::fCheckMessageMacro(Working(f, n)) == 0)
        return std::nullopt;
    return Refusal{field(f).message(n), field(f).title(n)};
}

void MessageMacrosModel::GotFocus(int n)
{
    // Emptying the box of an empty message is an edit; showing a message's
    // own text is not.
    const std::string working = Working(0, n);
    if (working == NoneStored)
        Type(0, n, std::string());
    else {
        // Retyping the same text under ShowOnly refreshes the box without counting as an edit.
        ShowOnly showing(*this);
        Type(0, n, working);
    }
    current_ = n;
}

void MessageMacrosModel::LostFocus(int n, bool tabChanged)
{
    // Only a tab change puts NoneStored back into an empty box here.
    if (tabChanged) {
        const std::string working = Working(0, n);
        if (working.empty())
            Type(0, n, NoneStored);
        else {
            ShowOnly showing(*this);
            Type(0, n, working);
        }
    }
    current_ = n;
}

int MessageMacrosModel::WordCount() const
{
    const std::string& working = Working(0, current_);
    // NoneStored counts as zero words.
    return working == NoneStored ? 0 : Init_IDs::fCountWords(working);
}

} // namespace MessageMacros
