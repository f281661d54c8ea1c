/*
 * Builds the DTMF editor's fields and reacts to focus, edits and leaving a memory box. There is
 * one text field over memoryCount memories, plus single duration and delay number fields. GotFocus
 * clears the "NONE STORED" placeholder and counts digits, Edited recounts as the user types, and
 * LeaveCheck restores the placeholder, spaces the digits, checks the string, then tests it against
 * the current and the pending terminator. memories_ is looked up by control name once the base has
 * taken the fields, and every memory-specific branch compares against it.
 */
#include "editors/port/dtmf_model.h"

#include "platform/dialogs.h"
#include "store/item_counts.h"
#include "tables/init_dtmf.h"
#include "tables/option_table.h"

namespace DTMF {

using namespace Editors;
using Declarations::Items;

namespace {

Field Parameter(std::string control, std::string(Items::*item), int(Items::*flag), int code, std::string name)
{
    Field f = TextBoxField(std::move(control), 0, ItemOf(item), FlagOf(flag), Kind::Number, code, NumberOrNone(1, 255),
                           Fixed("DTMF Paramaters: " + name + " is invalid.  Must be integer number between 1 and 255"),
                           Fixed("DTMF Paramters: " + name));
    // "1" is the lowest value the 1..255 check accepts, so an emptied box falls back to a valid
    // number.
    f.emptyValue = "1";
    return f;
}

std::vector<Field> DTMFFields(int memoryCount)
{
    std::vector<Field> f;
    Field memory = TextBoxField(
        "DTMFSet", memoryCount, ItemOf(&Items::DTMF), FlagOf(&Items::DTMFMemoryChanged), Kind::Text, MemoryCode,
        [](const EditModel&, const std::string& value, int) { return Init_DTMF::fCheckDTMFMemory(value); },
        Fixed("Invalid DTMF String or DTMF String contains more characters than 10"), Numbered("DTMF Memory "));
    // "NONE STORED" is the placeholder that GotFocus clears and that LeaveCheck writes back and
    // accepts unchecked.
    memory.blanks = Blanks::TrimUpper;
    memory.emptyValue = "NONE STORED";
    f.push_back(memory);
    f.push_back(Parameter("DTMFDurSet", &Items::DTMFDur, &Items::DTMFDurChanged, DurationCode, "Duration"));
    f.push_back(Parameter("DTMFDelaySet", &Items::DTMFDelay, &Items::DTMFDelayChanged, DelayCode, "Delay"));
    return f;
}

} // namespace

DTMFModel::DTMFModel(Declarations::Store& store)
    : EditModel(store, store.DTMFEditState, DTMFFields(Declarations::Counts::DtmfMemories(store)),
                {"This will cancel all DTMF changes made since your last DTMF 'Apply' or DTMF 'Cancel Changes'",
                 "DTMF CANCEL CHANGES"}),
      memoryCount_(Declarations::Counts::DtmfMemories(store)), memories_(Find("DTMFSet"))
{
}

void DTMFModel::Edited(int f, int i)
{
    if (f == memories_)
        digitCounter_ = Init_DTMF::fCountDTMFDigits(Working(f, i));
}

void DTMFModel::GotFocus(int n)
{
    currentMemory_ = n;
    // The text is trimmed before comparing, so a padded placeholder is still recognised and
    // emptied.
    if (Tables::TrimBlanks(Text(memories_, n)) == "NONE STORED")
        Type(memories_, n, "");
    digitCounter_ = Init_DTMF::fCountDTMFDigits(Text(memories_, n));
    if (onChanged)
        onChanged(memories_, n);
}

std::optional<Refusal> DTMFModel::LeaveCheck(int f, int n)
{
    if (f != memories_)
        return EditModel::LeaveCheck(f, n);
    // An empty memory becomes the placeholder and is accepted without running the string check.
    if (Working(f, n).empty()) {
        Type(f, n, "NONE STORED");
        return std::nullopt;
    }
    if (Working(f, n) == "NONE STORED")
        return std::nullopt;
    // The digits are spaced in the working copy first, so the check and both terminator searches
    // see the spaced form.
    Type(f, n, Init_DTMF::fSpaceDTMFDigits(Working(f, n)));
    const std::string value = Working(f, n);
    if (Init_DTMF::fCheckDTMFMemory(value) != 0)
        return Refusal{field(f).message(n), field(f).title(n)};

    // No terminator (no file loaded) is in no string.
    const std::string terminator = Tables::UpperAscii(Tables::TrimBlanks(store().Terminator));
    // The current terminator only warns; execution falls through to the pending-terminator test
    // and the value stays.
    if (!terminator.empty() && value.find(terminator) != std::string::npos) {
        Dialogs::MsgBox("*** WARNING  WARNING  WARNING ***\r\nThe DTMF string contains the character that is "
                        "presently defined as your DTMF Terminator ('"
                            + terminator
                            + "')\r\n\r\nChange the Terminator before trying to upload the new DTMF strings or "
                              "else change the DTMF strings",
                        Dialogs::OKOnly | Dialogs::Exclamation, "DTMF Strings");
        if (onWarned)
            onWarned(f, n);
    }
    const std::string pending = Tables::UpperAscii(Tables::TrimBlanks(store().NewTerminator));
    // A pending terminator refuses the value, and the refusal message names the character.
    if (!pending.empty() && value.find(pending) != std::string::npos)
        return Refusal{"The DTMF string cannot contain '" + pending
                           + "', the character that is going to be uploaded to the controller as the new DTMF "
                             "Terminator",
                       field(f).title(n)};
    return std::nullopt;
}

} // namespace DTMF
