// Unlock, lock and terminator codes; DTMF regeneration; autopatch; special
// prefixes, macro subset and the one-key selections.
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/store.h"
#include "tables/init_macros.h"
#include "tables/input_checks.h"

namespace Declarations::Dat {
namespace {

// Bounds are template arguments, so each instantiation is a plain function that fits
// ItemRule.check.
template <int min, int max> bool dtmf(const std::string& v, int) { return fCheckDTMFString(v, min, max) == 0; }
template <int min, int max> bool range(const std::string& v, int) { return fCheckNumberOrNone(v, min, max) == 0; }
bool flag(const std::string& v, int) { return fCheckFlag(v) == 0; }

// Every index maps to one shared flag. regen below keeps a separate flag for each port.
int* specialCodes(int) { return &store.SpecialCodesChanged; }
int* regen(int p) { return &store.DTMFRegenChanged[p]; }

// A pending code travels as held; it has no check of its own.
const ItemRule pendingUnlock{.stem = "NewPortUnlock", .adjust = UpperCase};
const ItemRule pendingLock{.stem = "NewLock", .adjust = UpperCase};
const ItemRule pendingTerminator{.stem = "NewTerminator", .adjust = UpperCase};

// The default depends on the port: port 2 gives "27064".
const ItemRule unlockCode{.stem = "CurrentPortUnlock",
                          .check = dtmf<1, 8>,
                          .defaultOf = [](int p) { return std::to_string(p) + "7064"; },
                          .label = "Special Codes/Autopatch: Unlock/Lock/Terminator: Port {i}",
                          .adjust = UpperCase};
const ItemRule lockCode{.stem = "Lock",
                        .check = dtmf<1, 4>,
                        .defaultText = "#",
                        .label = "Special Codes/Autopatch: Unlock/Lock/Terminator: Lock",
                        .adjust = UpperCase};
const ItemRule terminator{.stem = "Terminator",
                          .check = dtmf<1, 1>,
                          .defaultText = "D",
                          .label = "Special Codes/Autopatch: Unlock/Lock/Terminator: Terminator",
                          .adjust = UpperCase};

// Shows a critical OK-only dialog that warns that other changes cannot be uploaded until this code
// is corrected.
void badCode(const std::string& title, const std::string& first, const std::string& name)
{
    Dialogs::MsgBox(first + "\r\n\r\nIf that is not the " + name + ", you must correct the " + name
                        + " data before you can upload any other changes to the controller",
                    Dialogs::Critical | Dialogs::OKOnly, title);
}

// All four autopatch prefixes share one label. A default on any of them sets the single
// special-codes flag.
ItemRule prefix(const char* stem, const char* def)
{
    return {.stem = stem,
            .check = dtmf<1, 5>,
            .defaultText = def,
            .label = "Special Codes/Autopatch: Prefix",
            .flagOnDefault = specialCodes};
}

// Takes no replace argument, so a rule that needs one has to set it afterwards, as selectionPasses
// does.
ItemRule selection(const char* stem, bool (*check)(const std::string&, int), const char* def, const char* label,
                   int* (*changed)(int))
{
    return {.stem = stem, .check = check, .defaultText = def, .label = label, .flagOnDefault = changed};
}

// Without external EEPROM no macro above 90 exists.
void capSubset()
{
    // Holds two three-digit macro numbers at offsets 0 and 3. A value shorter than six characters
    // is left untouched.
    std::string& v = store.MacroSubset;
    if (v.size() < 6)
        return;
    auto cap = [&](size_t at) {
        // ValRounded reads the three characters, and any number above 90 is rewritten as "090".
        // For example, "001105" becomes "001090".
        if (Numbers::ValRounded(v.substr(at, 3)) > 90)
            v.replace(at, 3, "090");
    };
    cap(3);
    cap(0);
}

// Covers ports 1 to 3. The prefix default is p '#' characters, so port 3 gets "###". A defaulted
// item sets that port's own regen flag.
const std::vector<Pass>& regeneratePasses()
{
    static const std::vector<Pass> p = {
        {1,
         3,
         {{.stem = "DTMFRegenPrefix",
           .check = dtmf<1, 6>,
           .defaultOf = [](int p) { return std::string(static_cast<size_t>(p), '#'); },
           .label = "Special Codes/Autopatch: User DTMF Regenerate: User DTMF Prefix",
           .adjust = UpperCase,
           .flagOnDefault = regen},
          {.stem = "DTMFPort",
           .check = [](const std::string& v, int) { return Init_Macros::fPortSelectionIndex(v, 3) != -1; },
           .defaultText = "1",
           .label = "Special Codes/Autopatch: User DTMF Regenerate: Send To Port",
           .flagOnDefault = regen},
          {.stem = "DTMFSpeech",
           .check = range<0, 105>,
           .defaultText = "0",
           .label = "Special Codes/Autopatch: User DTMF Regenerate: Macro To Use",
           .wording = withLine3(WordingB, "Value has been defaulted to '0' (NONE)"),
           .normalise = TwoDigitForm,
           .normaliseDefault = true,
           .flagOnDefault = regen}}},
    };
    return p;
}

// AutoDial (1 to 200) and TollRestrict (1 to 100) carry only a stem, with no check, default or
// label.
const std::vector<Pass>& autopatchPasses()
{
    // clang-format off
    static const std::vector<Pass> p = {
        {0, 0,
         {prefix("APHangUpPrefix", "C0"), prefix("APOffHookPrefix", "C1"), prefix("APAutoDialPrefix", "C2"),
          prefix("APTimerExtendPrefix", "C3"),
          {.stem = "AnswerCode", .check = dtmf<1, 15>, .defaultText = "1234",
           .label = "Special Codes/Autopatch: Answer Code", .replace = {{{"", "1234"}}},
           .flagOnDefault = specialCodes}}},
        {1, 200, {{.stem = "AutoDial"}}},
        {1, 100, {{.stem = "TollRestrict"}}},
        {0, 0,
         {{.stem = "RingNumber", .check = range<1, 8>, .defaultText = "2",
           .label = "Special Codes/Autopatch: Number of Rings to Answer", .replace = {{{"", "2"}}},
           .normalise = NumberForm, .flagOnDefault = specialCodes},
          {.stem = "APTimeOut", .check = range<1, 32767>, .defaultText = "120",
           .label = "Special Codes/Autopatch: Timeout", .replace = {{{"", "120"}}}, .normalise = NumberForm,
           .flagOnDefault = specialCodes},
          {.stem = "EnablePatch",
           .check = [](const std::string& v, int) { return Init_Macros::fPortSelectionIndex(v, 2) != -1; },
           .defaultText = "1",
           .label = "Special Codes/Autopatch: Ports To Allow",
           .flagOnDefault = specialCodes},
          {.stem = "PatchMute", .check = flag, .defaultText = "1",
           .label = "Special Codes/Autopatch: Patch Muting", .flagOnDefault = specialCodes}}},
    };
    // clang-format on
    return p;
}

// MacroSubset maps an empty value, "0" and "NONE" to "001105". "NONE" is handled in adjust rather
// than in replace.
const std::vector<Pass>& specialPasses()
{
    // clang-format off
    static const std::vector<Pass> p = {
        {0, 0,
         {{.stem = "DTMFTestPrefix", .check = dtmf<1, 5>, .defaultText = "85",
           .label = "Special Codes/Autopatch: DTMF Pad Test: Prefix", .flagOnDefault = specialCodes},
          {.stem = "PreAccessPrefix", .check = dtmf<1, 3>, .defaultText = "0",
           .label = "Special Codes/Autopatch: Pre Access Code", .adjust = UpperCase, .flagOnDefault = specialCodes},
          {.stem = "PreProgramPrefix", .check = dtmf<1, 4>, .defaultText = "0",
           .label = "Special Codes/Autopatch: Pre Program Prefix", .replace = {{{"", "0"}}}, .adjust = UpperCase,
           .flagOnDefault = specialCodes},
          {.stem = "MacroSubset",
           .check = [](const std::string& v, int) { return Init_Macros::fCheckMacroSubsetRange(v) == 0; },
           .defaultText = "001105",
           .label = "Special Codes/Autopatch: Macro Subset: Range",
           .replace = {{{"", "001105"}, {"0", "001105"}}},
           .adjust = [](std::string& v) {
               // "NONE" is upper-case only, so this test depends on the exact spelling.
               if (v == "NONE")
                   v = "001105";
           }},
          {.stem = "MacroSubsetEnable", .check = flag, .defaultText = "0",
           .label = "Special Codes/Autopatch: Macro Subset: Enable"}}},
    };
    // clang-format on
    return p;
}

// Each selection points at its own changed flag in the store.
const std::vector<Pass>& selectionPasses()
{
    static const std::vector<Pass> p = {
        {0,
         0,
         {[] {
              // A lambda wraps this one so the replace of an empty value with "1" can be added
              // after selection builds the rule.
              ItemRule r =
                  selection("DTMFMuteDigitSelect", range<1, 2>, "1", "Special Codes/Autopatch: DTMF Mute Select",
                            [](int) { return &store.DTMFMuteDigitSelectChanged; });
              r.replace = {{{"", "1"}}};
              return r;
          }(),
          selection("WindDirectionSelect", range<0, 1>, "1", "Special Codes/Autopatch: Wind Direction Select",
                    [](int) { return &store.WindDirectionSelectChanged; }),
          selection("ISDSelect", range<0, 1>, "0", "Special Codes/Autopatch: ISD Select",
                    [](int) { return &store.ISDSelectChanged; }),
          selection("DR1Select", range<0, 1>, "0", "Special Codes/Autopatch: DR1Select",
                    [](int) { return &store.DR1SelectChanged; }),
          selection("VoiceResponse", range<0, 1>, "1", "Special Codes/Autopatch: Voice Response Select",
                    [](int) { return &store.VoiceResponseChanged; })}},
    };
    return p;
}

} // namespace

// For each port the current code is read before the pending one. After that come the lock pair and
// the terminator pair, the conflict test, and finally the regenerate passes.
void ReadUnlockItems()
{
    for (int p = 1; p <= 3; ++p) {
        // A true return from ReadItem is taken to mean the code was replaced by its default, so
        // the user is warned.
        if (ReadItem(unlockCode, p))
            badCode("INVALID UNLOCK CODE",
                    "The DAT file does not have a valid Unlock Code for Port " + std::to_string(p)
                        + " and will use the factory default unlock code as specified in the VU40 Operations "
                          "Manual",
                    "Unlock Code");
        ReadItem(pendingUnlock, p);
    }
    if (ReadItem(lockCode, 0))
        badCode("INVALID LOCK CODE",
                "The DAT file does not have a valid Lock Code and will use the factory default lock code as "
                "specified in the VU40 Operations Manual",
                "Lock Code");
    ReadItem(pendingLock, 0);
    if (ReadItem(terminator, 0))
        badCode("INVALID TERMINATOR CODE",
                "The DAT file does not have a valid Terminator Code and will use the factory default terminator "
                "code as specified in the VU40 Operations Manual",
                "Terminator Code");
    ReadItem(pendingTerminator, 0);
    // The comparison runs after any defaulting, so a defaulted lock and terminator are compared
    // too. The flag stays set for later steps to see.
    if (store.Lock == store.Terminator) {
        Dialogs::MsgBox("ERROR! Your Current Lock Code and Current Terminator Digit are the same. This is not "
                        "allowed! You must change one or the other before you proceed further",
                        Dialogs::OKOnly, "Error!");
        store.LockTerminatorConflict = true;
    }

    ReadPasses(regeneratePasses());
}

void ReadSpecialCodeItems()
{
    // Only a controller with the autopatch board has these; without it they
    // stay empty and the file keeps its own.
    if (store.HasZE7)
        ReadPasses(autopatchPasses());
    // Read even without the autopatch board.
    ReadPasses(specialPasses());
    // Runs after specialPasses, so the cap applies to the value read or defaulted there.
    if (!store.HasEEPROM)
        capSubset();
    ReadPasses(selectionPasses());
}

// The pending rules are listed alongside the current ones, so editors see all six.
void UnlockRules(Rules& rules)
{
    for (const ItemRule* rule : {&unlockCode, &pendingUnlock, &lockCode, &pendingLock, &terminator, &pendingTerminator})
        rules.push_back(rule);
    AddRules(rules, regeneratePasses());
}

// Autopatch rules are listed even when HasZE7 is false and the reader skips them.
void SpecialCodeRules(Rules& rules)
{
    AddRules(rules, autopatchPasses());
    AddRules(rules, specialPasses());
    AddRules(rules, selectionPasses());
}

} // namespace Declarations::Dat
