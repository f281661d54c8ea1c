/*
 * Builds the ID editor's sixteen fields, each held for ports 1 to 3, and tracks which word box and
 * pick list are active. The fields are three numbers, eight word boxes, three extras lists and two
 * switches. GotFocus records the focused word box as insert target and shows its kind's list.
 * Edited and LeaveCheck keep the word or character counter current, and LeaveCheck normalises the
 * box. A box that passes its check, whether left after an edit or untouched, switches its list
 * off. AfterStore walks every field and port and clears DataSaved while any flag is Changed.
 */
#include "editors/port/id_model.h"

#include "tables/init_ids.h"

namespace ID {

using namespace Editors;
using Declarations::Items;

namespace {

// The eight word boxes, in insert-target order: voice 1-6, then CW 1-2.
constexpr const char* VoiceBoxes[] = {"InitialID1Set", "InitialID2Set", "InitialID3Set",
                                      "PendingID1Set", "PendingID2Set", "PendingID3Set"};
// Insert targets are 1-based within VoiceBoxes or CWBoxes; both arrays share the numbering, so
// target 1 names InitialID1Set or CWID1Set depending on which list is asked.
constexpr const char* CWBoxes[] = {"CWID1Set", "CWID2Set"};

Field WordBox(const char* control, ItemRef item, FlagRef flag, int code, Check check, std::string message,
              std::string title)
{
    Field f = TextBoxField(control, 3, std::move(item), std::move(flag), Kind::Text, code, std::move(check),
                           Fixed(std::move(message)), Numbered(title + " Port "));
    // Word boxes are trimmed and upper-cased, and fall back to an empty string; number boxes get a
    // per-field fallback instead.
    f.blanks = Blanks::TrimUpper;
    f.emptyValue = "";
    return f;
}

Field NumberBox(const char* control, ItemRef item, FlagRef flag, int code, Check check, std::string message,
                std::string title, std::string empty)
{
    Field f = TextBoxField(control, 3, std::move(item), std::move(flag), Kind::Number, code, std::move(check),
                           Fixed(std::move(message)), Numbered(title + " Port "));
    f.emptyValue = std::move(empty);
    return f;
}

Field Extras(const char* control, ItemRef item, FlagRef flag)
{
    return ListField(control, 3, std::move(item), std::move(flag), Init_IDs::FillIDExtrasCombo);
}

Check Voice()
{
    return [](const EditModel&, const std::string& v, int) { return Init_IDs::fCheckVoiceID(v); };
}
Check CW()
{
    return [](const EditModel&, const std::string& v, int) { return Init_IDs::fCheckCWID(v); };
}

std::vector<Field> IDFields()
{
    const std::string voice1 = "Invalid Voice ID contents or contains more than 22 words";
    const std::string voice = "Invalid Voice ID Contents or contains more than 22 words";
    const std::string cw = "Invalid CW ID Contents or contains more than 15 characters";
    std::vector<Field> f;
    // In the order a port is shown: numbers, word boxes, extras, switches.
    f.push_back(NumberBox("CWSpeedSet", ItemOf(&Items::CWSpeed), FlagOf(&Items::CWSpeedChanged), CWSpeedCode,
                          NumberOrNone(5, 50), "Entry must be whole number between 5 and 50", "CW Speed", "5"));
    f.push_back(NumberBox("CWTone1Set", ItemOf(&Items::CWTone1), FlagOf(&Items::CWTone1Changed), CWTone1Code,
                          NumberOrNone(200, 3500), "Entry must be whole number between 200 and 3500", "CW Tone 1",
                          "200"));
    const Check tone = NumberOrNone(200, 3500);
    const Check zero = NumberOrNone(0, 0);
    f.push_back(NumberBox(
        "CwTone2Set", ItemOf(&Items::CWTone2), FlagOf(&Items::CWTone2Changed), CWTone2Code,
        [tone, zero](const EditModel& m, const std::string& v, int p) {
            // Accepts 200..3500 or exactly 0; any other value returns 8, and any nonzero result
            // refuses. For example, "0" passes through zero, and "150" fails both checks.
            return tone(m, v, p) == 0 || zero(m, v, p) == 0 ? 0 : 8;
        },
        "Entry must be whole number between 200 and 3500, or 0", "CW Tone 2", "0"));
    // Initial and Pending boxes share edit codes VoiceID1..3Code, so isVoice holds for all six.
    f.push_back(WordBox("InitialID1Set", ItemOf(&Items::InitialID1), FlagOf(&Items::InitialID1Changed), VoiceID1Code,
                        Voice(), voice1, "Voice ID1"));
    f.push_back(WordBox("InitialID2Set", ItemOf(&Items::InitialID2), FlagOf(&Items::InitialID2Changed), VoiceID2Code,
                        Voice(), voice, "Voice ID2"));
    f.push_back(WordBox("InitialID3Set", ItemOf(&Items::InitialID3), FlagOf(&Items::InitialID3Changed), VoiceID3Code,
                        Voice(), voice, "Voice ID3"));
    f.push_back(WordBox("PendingID1Set", ItemOf(&Items::PendingID1), FlagOf(&Items::PendingID1Changed), VoiceID1Code,
                        Voice(), voice1, "Voice ID1"));
    f.push_back(WordBox("PendingID2Set", ItemOf(&Items::PendingID2), FlagOf(&Items::PendingID2Changed), VoiceID2Code,
                        Voice(), voice, "Voice ID2"));
    f.push_back(WordBox("PendingID3Set", ItemOf(&Items::PendingID3), FlagOf(&Items::PendingID3Changed), VoiceID3Code,
                        Voice(), voice, "Voice ID3"));
    f.push_back(
        WordBox("CWID1Set", ItemOf(&Items::CWID1), FlagOf(&Items::CWID1Changed), CWID1Code, CW(), cw, "CW ID1"));
    f.push_back(
        WordBox("CWID2Set", ItemOf(&Items::CWID2), FlagOf(&Items::CWID2Changed), CWID2Code, CW(), cw, "CW ID2"));
    f.push_back(Extras("ID1ExtrasSet", ItemOf(&Items::ID1Extras), FlagOf(&Items::ID1ExtrasChanged)));
    f.push_back(Extras("ID2ExtrasSet", ItemOf(&Items::ID2Extras), FlagOf(&Items::ID2ExtrasChanged)));
    f.push_back(Extras("ID3ExtrasSet", ItemOf(&Items::ID3Extras), FlagOf(&Items::ID3ExtrasChanged)));
    f.push_back(CheckBoxField("SpeechEnabled", 3, ItemOf(&Items::SpeechEnable), FlagOf(&Items::SpeechEnableChanged)));
    f.push_back(CheckBoxField("ConstantIDSet", 3, ItemOf(&Items::ConstantID), FlagOf(&Items::ConstantIDChanged)));
    return f;
}

} // namespace

IDModel::IDModel(Declarations::Store& store)
    : EditModel(store, store.IDEditState, IDFields(),
                {"This will cancel all ID changes made to all ports since your last ID 'Apply' or 'Cancel'",
                 "ID CANCEL CHANGES"})
{
}

void IDModel::SetCurrentPort(int port)
{
    // Ports outside 1..3 are ignored and the current port stays.
    if (port >= 1 && port <= 3)
        currentPort_ = port;
}

bool IDModel::isVoice(int f) const
{
    const int code = field(f).editCode;
    // Only text fields with codes 1..3 are voice boxes; the CW ID boxes carry codes 4 and 5.
    return IsWordBox(f) && code >= VoiceID1Code && code <= VoiceID3Code;
}

// The f >= 0 test keeps a negative index from reaching field().
bool IDModel::IsWordBox(int f) const { return f >= 0 && field(f).kind == Kind::Text; }

void IDModel::GotFocus(int f, int p)
{
    if (!IsWordBox(f))
        return;
    const std::string& name = field(f).control;
    // The target is reset, then set from the control name: a voice box gets its position 1..6, a
    // CW box 1..2, so PendingID2Set gives 5.
    insertTarget_ = 0;
    for (int t = 0; t < 6; ++t)
        if (name == VoiceBoxes[t])
            insertTarget_ = t + 1;
    for (int t = 0; t < 2; ++t)
        if (name == CWBoxes[t])
            insertTarget_ = t + 1;
    // The shown list follows the box kind, and only that list is switched on.
    shown_ = isVoice(f) ? PickList::Vocabulary : PickList::CW;
    vocabOn_ = shown_ == PickList::Vocabulary;
    cwOn_ = !vocabOn_;
    counter_ = Init_IDs::fCountWords(Working(f, p));
    if (onChanged)
        onChanged(f, p);
}

int IDModel::InsertField(PickList list) const
{
    if (list == PickList::Vocabulary)
        return insertTarget_ >= 1 && insertTarget_ <= 6 ? Find(VoiceBoxes[insertTarget_ - 1]) : -1;
    return insertTarget_ >= 1 && insertTarget_ <= 2 ? Find(CWBoxes[insertTarget_ - 1]) : -1;
}

void IDModel::Edited(int f, int i)
{
    if (IsWordBox(f))
        counter_ = Init_IDs::fCountWords(Working(f, i));
}

std::optional<Refusal> IDModel::LeaveCheck(int f, int p)
{
    if (!IsWordBox(f))
        return EditModel::LeaveCheck(f, p);
    // The word list is normalised in the working copy before counting and checking, so both see
    // the stored form.
    Type(f, p, Init_IDs::fNormalizeWordList(Working(f, p)));
    counter_ = Init_IDs::fCountWords(Working(f, p));
    // A refusal leaves the list on; passing switches off the list matching the box kind and
    // reports the field.
    if (field(f).check(*this, Working(f, p), p) != 0)
        return Refusal{field(f).message(p), field(f).title(p)};
    (isVoice(f) ? vocabOn_ : cwOn_) = false;
    if (onChanged)
        onChanged(f, p);
    return std::nullopt;
}

void IDModel::LeftUntouched(int f, int p)
{
    // The working value is checked as it stands, without normalising, and a failing or non-word
    // box changes nothing.
    if (!IsWordBox(f) || field(f).check(*this, Working(f, p), p) != 0)
        return;
    (isVoice(f) ? vocabOn_ : cwOn_) = false;
    if (onChanged)
        onChanged(f, p);
}

// Every field is checked for ports 1..3; this only ever clears DataSaved.
void IDModel::AfterStore()
{
    // A flag still pending from an earlier Apply means the file lacks it too.
    for (int f = 0; f < FieldCount(); ++f)
        for (int p = 1; p <= 3; ++p)
            if (field(f).flag(store(), p) == Declarations::Changed)
                store().DataSaved = false;
}

} // namespace ID
