/*
 * Implements the widgetless Logic Alarms/Remote Base editor on top of EditModel.
 * AlarmsRemoteFields builds the field table, in which the frequency and offset fields edit the
 * model's own frequency_ and offset_ arrays rather than store items. LoadWorkingCopy splits each
 * stored FreqString into those arrays, and AfterStore joins them back after Apply.
 * ShowWorkingCopy, Edited and the leave checks translate between shown text and working values:
 * "NONE" shows as an empty box and "0" as "No Prefix". ApplyCheck refuses a Yaesu radio without
 * its type, or a frequency without an offset, before warning about half-filled memories.
 */
#include "editors/automation/alarms_remote_model.h"

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "store/item_counts.h"
#include "tables/init_alarms_remote.h"
#include "tables/init_macros.h"
#include "tables/input_checks.h"
#include "tables/option_table.h"

#include <tuple>
#include <utility>
#include <vector>

namespace Alarms_Remote {

using namespace Editors;
using Declarations::Items;
using Declarations::Store;

namespace {

const char* const NoPrefix = "No Prefix";
const char* const CRLF = "\r\n";

// Heading put before each per-memory refusal; for example, m = 12 gives "Remote Base Memory 12"
// followed by CR LF.
std::string MemoryLine(int m) { return "Remote Base Memory " + std::to_string(m) + CRLF; }

} // namespace

// Used both for the length of the memory fields and for every loop over memories, so the two
// always cover the same memories.
int MemoryCount(const Store& store) { return Declarations::Counts::RemoteMemories(store); }

namespace {

// Each field's second argument is its element count: 5 for the alarm fields, n for the per-memory
// fields, and 0 for the setup fields, which the model reads at index 1. The frequency and offset
// fields bind to the arrays passed in, indexed from 1.
std::vector<Field> AlarmsRemoteFields(Store& store, std::array<std::string, 41>& frequency,
                                      std::array<std::string, 41>& offset)
{
    const int n = MemoryCount(store);
    // The macro list is filled according to the store's EEPROM flag, so which macro numbers are
    // offered depends on that flag.
    auto macros = [&store](Tables::ListTarget& list) { Init_Macros::FillMacroNumCombo(list, store.HasEEPROM); };
    // All five memory fields share this one change flag.
    const FlagRef memoryFlag = FlagOf(&Items::RemoteMemoryChanged);
    std::vector<Field> f;

    f.push_back(CheckBoxField("LogicAlarmEnabled", 5, ItemOf(&Items::Alarm), FlagOf(&Items::AlarmChanged)));
    // A macro that matches no row shows none.
    for (const auto& [control, item, flag] :
         {std::tuple{"UseLowMacroSet", &Items::AlarmLowMacroNum, &Items::AlarmLowMacroNumChanged},
          std::tuple{"UseHighMacroSet", &Items::AlarmHighMacroNum, &Items::AlarmHighMacroNumChanged}}) {
        f.push_back(ListField(control, 5, ItemOf(item), FlagOf(flag), macros, Form::TwoDigits));
        f.back().clearUnmatched = true;
    }

    // The Yaesu type is shown before the radio type, whose change may put
    // it back to "Non-Yaesu".
    f.push_back(ListField("YaesuType", 0, ItemOf(&Items::YaesuType), FlagOf(&Items::RemoteSetupChanged),
                          Init_Alarms_Remote::FillYaesuTypeCombo));
    f.push_back(ListField("RadioType", 0, ItemOf(&Items::RadioType), FlagOf(&Items::RemoteSetupChanged),
                          Init_Alarms_Remote::FillRadioTypeCombo));

    Field prefix = TextBoxField("RemoteBasePrefixSet", 0, ItemOf(&Items::RemoteBasePrefix),
                                FlagOf(&Items::RemoteBasePrefixChanged), Kind::Text, PrefixCode);
    // An emptied prefix falls back to "A7", the same text leavePrefix types into an empty box.
    prefix.blanks = Blanks::TrimUpper;
    prefix.emptyValue = "A7";
    f.push_back(prefix);

    // The binding ignores the store and returns the model's array element, so frequency edits stay
    // in frequency_ until AfterStore joins them into FreqString.
    f.push_back(TextBoxField(
        "OtherFreqStringSet", n, [&frequency](Store&, int m) -> std::string& { return frequency[m]; }, memoryFlag,
        Kind::Text, FrequencyCode));
    // The option values 1 to 3 are the single offset digit that AfterStore appends to the
    // frequency digits.
    f.push_back(OptionField("OtherOffset", n, [&offset](Store&, int m) -> std::string& { return offset[m]; },
                            memoryFlag, {{"- Minus", 1}, {"Simplex", 2}, {"+ Plus", 3}}));
    f.push_back(TextBoxField("OtherCTCSSSet", n, ItemOf(&Items::CTCSS), memoryFlag, Kind::Text, CTCSSCode));
    f.push_back(OptionField("OtherCTCSSMode", n, ItemOf(&Items::CTCSSMode), memoryFlag,
                            {{"Off", 0}, {"Encode", 1}, {"Decode", 2}}));
    f.push_back(OptionField("RadioModeSet", n, ItemOf(&Items::RadioMode), memoryFlag,
                            {{"LSB", 1}, {"USB", 2}, {"CW", 3}, {"FM", 4}, {"AM", 5}}));
    return f;
}

} // namespace

AlarmsRemoteModel::AlarmsRemoteModel(Store& store)
    : EditModel(store, store.Alarms_RemoteEditState, AlarmsRemoteFields(store, frequency_, offset_),
                {"This will cancel all Alarm/RemoteBase changes made since your last Alarm/Remote Base 'Apply' or "
                 "Alarm/Remote Base 'Cancel Changes'",
                 "ALARM/REMOTE BASE CANCEL CHANGES"}),
      memories_(MemoryCount(store)), enabled_(Find("LogicAlarmEnabled")), low_(Find("UseLowMacroSet")),
      high_(Find("UseHighMacroSet")), yaesu_(Find("YaesuType")), radio_(Find("RadioType")),
      prefix_(Find("RemoteBasePrefixSet")), freq_(Find("OtherFreqStringSet")), offsetField_(Find("OtherOffset")),
      ctcss_(Find("OtherCTCSSSet")), ctcssMode_(Find("OtherCTCSSMode")), radioMode_(Find("RadioModeSet"))
{
}

// This runs before EditModel::LoadWorkingCopy, so the fields bound to frequency_ and offset_
// already hold the split values when the base load runs.
void AlarmsRemoteModel::LoadWorkingCopy()
{
    for (int m = 1; m <= memories_; ++m) {
        const std::string& joined = store().FreqString[m];
        if (joined == "NONE") {
            frequency_[m] = "NONE";
            offset_[m] = "NONE";
        } else if (joined.empty()) {
            frequency_[m].clear();
            offset_[m].clear();
        } else {
            // The last character is the offset digit; for example, "1460002" splits into "146000"
            // and "2". A one-character string leaves an empty frequency.
            frequency_[m] = joined.substr(0, joined.size() - 1);
            offset_[m] = joined.substr(joined.size() - 1);
        }
    }
    EditModel::LoadWorkingCopy();
}

void AlarmsRemoteModel::ShowWorkingCopy()
{
    // The base shows every field first; the loops below then override the shown forms.
    EditModel::ShowWorkingCopy();
    // An option button is set only for its own text: "NONE" or any other
    // value (such as "01") sets none.
    for (int f : {offsetField_, ctcssMode_, radioMode_})
        for (int m = 1; m <= memories_; ++m) {
            // A row matches when its data, written in decimal, equals the working text. For
            // example, offset "2" matches "Simplex", while "02" matches no row, so Choose(f, m,
            // -1) clears the buttons.
            bool matched = false;
            for (const Row& r : Rows(f))
                matched = matched || Working(f, m) == std::to_string(r.data);
            if (!matched)
                Choose(f, m, -1);
        }
    // "NONE" shows as an empty box; "0" as "No Prefix".
    for (int m = 1; m <= memories_; ++m) {
        if (Working(freq_, m) == "NONE")
            Type(freq_, m, "");
        if (Working(ctcss_, m) == "NONE")
            Type(ctcss_, m, "");
    }
    // The prefix is a single value, so only index 1 is checked.
    if (Working(prefix_, 1) == "0")
        Type(prefix_, 1, NoPrefix);
}

// Every field except the Yaesu type is always enabled; the Yaesu type is enabled only while the
// radio type's value is 3.
bool AlarmsRemoteModel::Enabled(int f, int) const { return f != yaesu_ || Numbers::Val(Working(radio_, 1)) == 3; }

void AlarmsRemoteModel::Edited(int f, int i)
{
    // Showing a radio type other than a Yaesu shows "Non-Yaesu"; the shown
    // forms of the boxes are no values.
    if (Showing()) {
        // While Showing(), the changes come from ShowWorkingCopy's own Type and Choose calls, so
        // shown text is never turned back into a value. Only a chosen radio type other than 3
        // still resets the Yaesu type to row 0.
        if (f == radio_ && ChosenRow(f, i) >= 0 && Numbers::Val(Working(f, i)) != 3)
            Choose(yaesu_, 1, 0);
        return;
    }
    // Outside showing, an emptied frequency or CTCSS box becomes "NONE". The prefix is compared
    // with the upper-cased "No Prefix", since its text is trimmed and upper-cased, and that text
    // becomes "0".
    if ((f == freq_ || f == ctcss_) && Working(f, i).empty())
        SetWorking(f, i, "NONE");
    else if (f == prefix_ && Working(f, i) == Tables::UpperAscii(NoPrefix))
        SetWorking(f, i, "0");
    else if (f == radio_ && ChosenRow(f, i) >= 0 && Numbers::Val(Working(f, i)) != 3)
        Choose(yaesu_, 1, 0);
}

std::optional<Refusal> AlarmsRemoteModel::LeaveCheck(int f, int i)
{
    if (f == prefix_)
        return leavePrefix();
    if (f == freq_)
        return leaveFrequency(i);
    if (f == ctcss_)
        return leaveCTCSS(i);
    return EditModel::LeaveCheck(f, i);
}

std::optional<Refusal> AlarmsRemoteModel::leavePrefix()
{
    const std::string title = "Remote Base Prefix";
    // An empty prefix is retyped as "A7" before it is checked.
    if (Working(prefix_, 1).empty())
        Type(prefix_, 1, "A7");
    const std::string prefix = Working(prefix_, 1);
    // The value checked below is the one read just above, so a stored "0" is checked as "0" even
    // though the box shows "No Prefix".
    Type(prefix_, 1, prefix == "0" ? NoPrefix : prefix);
    if (Declarations::fCheckDTMFString(prefix, 1, 5) != 0)
        return Refusal{"Remote Base Setup: Remote Base Prefix is invalid.  Must be 1-5 valid DTMF characters", title};
    const std::string terminator = Tables::UpperAscii(store().Terminator);
    // The current terminator inside the prefix only warns, whereas the new terminator below
    // refuses the prefix.
    if (!terminator.empty() && prefix.find(terminator) != std::string::npos)
        Dialogs::MsgBox(std::string("*** WARNING  WARNING  WARNING ***") + CRLF
                            + "The Remote Base Prefix string contains the character that is presently defined as your "
                              "DTMF Terminator ('"
                            + terminator + "')" + CRLF + CRLF
                            + "Change the Terminator before trying to upload the new Remote Base Prefix or else change "
                              "the Remote Base Terminator"
                            + CRLF + "Failure to do so will result in loss of your new Remote Base Prefix",
                        Dialogs::OKOnly | Dialogs::Exclamation, title);
    const std::string newTerminator = Tables::UpperAscii(store().NewTerminator);
    if (!newTerminator.empty() && prefix.find(newTerminator) != std::string::npos)
        return Refusal{"The Remote Base Prefix string may not contain the character that is going to be uploaded to "
                       "the controller as your new Terminator Digit ('"
                           + newTerminator + "')",
                       title};
    return std::nullopt;
}

std::optional<Refusal> AlarmsRemoteModel::leaveFrequency(int m)
{
    const std::string title = "Remote Base Frequency";
    // The value is trimmed first, so a box of blanks counts the same as "NONE".
    const std::string value(Tables::TrimBlanks(Working(freq_, m)));
    if (value == "NONE") {
        // Memories 1 to 10 need a frequency; from memory 11 up, "NONE" is accepted.
        if (m <= 10)
            return Refusal{MemoryLine(m) + "Remote Base Memory: Frequency is required for Remote Base Memories 1-10",
                           title};
        return std::nullopt;
    }
    if (Init_Alarms_Remote::fCheckDigitsOnly(value, m) != 0)
        return Refusal{MemoryLine(m) + "Remote Base Memory: Frequency is invalid.  Must be numeric", title};
    // A short value is left-padded to six digits; for example, "1460" becomes "001460".
    if (value.size() < 6) {
        Type(freq_, m, std::string(6 - value.size(), '0') + value);
    } else if (value.size() > 6) {
        // A value longer than six digits gets an error box and the box is reset, but no refusal is
        // returned, so the field can still be left.
        Dialogs::MsgBox("Entered Frequency may only be a maximum of 6 digits. Please Re-enter",
                        Dialogs::OKOnly | Dialogs::Critical, "Error");
        // Back to the applied digits; an applied "NONE" shows as an empty box.
        Type(freq_, m, frequency_[m] == "NONE" ? std::string() : frequency_[m]);
    }
    return std::nullopt;
}

std::optional<Refusal> AlarmsRemoteModel::leaveCTCSS(int m)
{
    const std::string title = "Remote Base CTCSS";
    // Unlike the frequency, the CTCSS value is not trimmed before these checks.
    const std::string& value = Working(ctcss_, m);
    if (value == "NONE") {
        if (m <= 10)
            return Refusal{MemoryLine(m) + "Remote Base Memory: CTCSS is required for Remote Base Memories 1-10",
                           title};
        return std::nullopt;
    }
    if (Init_Alarms_Remote::fCheckMemoryCTCSSCode(value, m) != 0)
        return Refusal{MemoryLine(m)
                           + "Remote Base Memory: CTCSS code invalid, must be between numeric and must be valid for "
                             "the radio",
                       title};
    // A single digit is padded to two; for example, "5" becomes "05".
    if (value.size() < 2)
        Type(ctcss_, m, std::string(2 - value.size(), '0') + value);
    return std::nullopt;
}

std::optional<Refusal> AlarmsRemoteModel::ApplyCheck()
{
    // This compares the raw strings "3" and "0", whereas Enabled converts the radio type with
    // Numbers::Val.
    if (Working(radio_, 1) == "3" && Working(yaesu_, 1) == "0")
        return Refusal{"Yaesu Type required with Radio Type: Yaesu", "Yaesu Type", false};
    // A frequency stored without its offset digit would be read back as a
    // different frequency.
    for (int m = 1; m <= memories_; ++m) {
        const std::string& off = Working(offsetField_, m);
        if (Working(freq_, m) != "NONE" && off != "1" && off != "2" && off != "3")
            return Refusal{MemoryLine(m) + "Remote Base Memory: Offset is required with a Frequency",
                           "Remote Base Frequency"};
    }
    // The warning is reached only after every refusal has passed, and it never blocks Apply.
    warnInconsistent();
    return std::nullopt;
}

void AlarmsRemoteModel::warnInconsistent() const
{
    std::string list;
    std::string example;
    for (int m = 1; m <= memories_; ++m) {
        const std::string& off = Working(offsetField_, m);
        const std::string& freq = Working(freq_, m);
        const std::string& code = Working(ctcss_, m);
        const std::string& mode = Working(ctcssMode_, m);
        const std::string& radioMode = Working(radioMode_, m);
        // Counts how many of the five values are "NONE". A count of 0 or 5 is consistent; for
        // example, a frequency set with CTCSS "NONE" gives 1, so that memory is listed.
        const int none =
            (off == "NONE") + (freq == "NONE") + (code == "NONE") + (mode == "NONE") + (radioMode == "NONE");
        if (none == 0 || none == 5)
            continue;
        if (!list.empty())
            list += ", ";
        // The list collects the memory numbers as, for example, "3, 7", while example is
        // overwritten each time and keeps the last inconsistent memory.
        list += std::to_string(m);
        example = "Remote Base Memory = " + std::to_string(m) + CRLF + "  Freq = '" + freq + "'" + CRLF + "  Offset = '"
            + off + "'" + CRLF + "  CTCSS = '" + code + "'" + CRLF + "  CTCSS Mode = '" + mode + "'" + CRLF
            + "  Radio Mode = '" + radioMode + "'";
    }
    if (list.empty())
        return;
    Dialogs::MsgBox(std::string("WARNING") + CRLF + CRLF
                        + "Data for Remote Base Memories is inconsistent.  Some of the parameters for a memory have "
                          "been entered and some have not been entered (value of 'NONE')."
                        + CRLF + "For example: " + CRLF + example + CRLF + CRLF
                        + "Data for the following Remote Base Memories is inconsistent and data for these individual "
                          "memories will not be uploaded to the controller:"
                        + CRLF + list,
                    Dialogs::OKOnly | Dialogs::Exclamation, "Remote Base Error");
}

void AlarmsRemoteModel::AfterStore()
{
    for (int m = 1; m <= memories_; ++m) {
        // Joins the digits back; for example, "146000" and "2" give "1460002". A "NONE" frequency
        // stores "NONE" whatever the offset, and the store is written only where the joined value
        // differs.
        const std::string joined = frequency_[m] == "NONE" ? "NONE" : frequency_[m] + offset_[m];
        if (store().FreqString[m] != joined)
            store().FreqString[m] = joined;
    }
}

} // namespace Alarms_Remote
