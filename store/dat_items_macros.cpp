// Macros, macro codes, port permissions, receiver macros and message macros;
// the conversion of macro lists saved in the old three-digit format.
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/dat_load_file.h"
#include "store/error_log.h"
#include "store/item_counts.h"
#include "store/store.h"
#include "tables/init_ids.h"
#include "tables/init_macros.h"
#include "tables/input_checks.h"

#include <QCoreApplication>

namespace Declarations::Dat {
namespace {

const char* const noneStored = "NONE STORED";

void letWindowsRepaint()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Old files wrote every function number with three digits ("001 045 123").
// The value is cut by position, every fourth character, and up to two
// leading zeros are dropped from each piece. True when a zero was dropped.
bool convertOldFormat(std::string& v)
{
    bool dropped = false;
    std::string result;
    for (size_t at = 0; at < v.size(); at += 4) {
        std::string piece = v.substr(at, 3);
        for (int k = 0; k < 2 && !piece.empty() && piece[0] == '0'; ++k) {
            piece.erase(0, 1);
            dropped = true;
        }
        result += piece + " ";
        letWindowsRepaint();
    }
    v = result;
    return dropped;
}

struct MacroList {
    const char* stem;
    const char* codeStem;
    int count;
    int firstNumber; // macro number of element 1, less one
    int slotLimit;
    const char* range; // as the conversion box names the list
};

const MacroList macros{"Macro", "MacroCode", 40, 0, 15, "1-40"};
const MacroList shortMacros{"ShortMacro", "ShortMacroCode", 50, 40, 6, "41-90"};
const MacroList extendedMacros{"ExtendedMacro", "ExtendedMacroCode", 15, 90, 20, "91-105"};

void entry(const std::string& first, const std::string& secondLine, const std::string& def)
{
    WriteErrorLog(first + "\r\n" + secondLine + "\r\nValue has been defaulted to " + def, Error);
}

// One macro text; true when the old-format conversion dropped a zero.
bool readMacro(const MacroList& list, int i)
{
    const std::string key = Key(list.stem, i);
    std::string& v = Item(list.stem, i);
    v = ReadKey("Macros", key);
    UpperCase(v);
    if (&list == &extendedMacros && v.empty())
        v = noneStored;
    if (v == noneStored)
        return false;
    v = Init_Macros::fNormalizeMacro(v);
    bool converted = false;
    if (Numbers::Val(store.Converted) < 738) {
        converted = convertOldFormat(v);
        // In normal form at once, so that a save and the next load agree.
        v = Init_Macros::fNormalizeMacro(v);
    }
    // The short and extended lists number their invalid-functions entry
    // differently from their slot-limit entry.
    const int listed = &list == &macros ? i : list.firstNumber + i;
    const std::string head = "Macros: Macro Number ";
    if (Init_Macros::fCheckMacroFunctions(v) != 0) {
        entry(head + std::to_string(&list == &shortMacros ? i : listed)
                  + ": Contains invalid macro functions -- DAT item: " + key,
              "Value received is " + v, noneStored);
        v = noneStored;
    } else if (Init_Macros::fMacroSlotCount(v) > list.slotLimit) {
        entry(head + std::to_string(i) + ": Exceeds allowed number of macro functions -- DAT item: " + key,
              "Value received is " + v, noneStored);
        v = noneStored;
    }
    return converted;
}

void readCode(const MacroList& list, int i)
{
    const std::string key = Key(list.codeStem, i);
    std::string& v = Item(list.codeStem, i);
    v = ReadKey("Macros", key);
    UpperCase(v);
    if (fCheckDTMFString(v, 1, 8) == 0)
        return;
    const int number = list.firstNumber + i;
    const std::string def = "1090" + std::to_string(number);
    if (&list == &shortMacros)
        entry("Macros: Macro Number " + std::to_string(number) + " (Short Macro " + std::to_string(i)
                  + "): Code not valid -- DAT item: " + key,
              "Value received is '" + v + "'", def);
    else
        entry("Macros: Macro Number " + std::to_string(number) + ": Code not valid -- DAT item: " + key,
              "Value received is " + v, def);
    v = def;
}

void readList(const MacroList& list)
{
    bool converted = false;
    for (int i = 1; i <= list.count; ++i) {
        converted = readMacro(list, i) || converted;
        readCode(list, i);
    }
    if (converted)
        Dialogs::MsgBox(std::string("Verivi has automatically updated Macro Functions ") + list.range
                            + " to the new format\r\n\r\n" + std::string(10, ' ')
                            + "PLEASE SAVE YOUR DAT FILE TO WRITE THESE UPDATED FUNCTIONS" + std::string(37, ' ')
                            + "NUMBERS BEFORE PROCEEDING",
                        Dialogs::OKOnly);
}

const ItemRule portsAllowed{
    .stem = "PortToAllow",
    .check = [](const std::string& v, int) { return Init_Macros::fPortSelectionIndex(v, 1) != -1; },
    .defaultText = "123",
    .label = "Macros: Port Restrictions: Port {i}"};

ItemRule receiverMacro(const char* stem, const char* label, int* (*changed)(int))
{
    return {.stem = stem,
            .check = [](const std::string& v, int) { return fCheckNumberOrNone(v, 1, 105) == 0; },
            .defaultText = "90",
            .label = label,
            .replace = {{{"", "90"}}},
            .flagOnDefault = changed};
}

const ItemRule receiverActive = receiverMacro("RcvMacroActive", "Macros: Port {i} RcvMacroActive",
                                              [](int p) { return &store.RcvMacroActiveChanged[p]; });
const ItemRule receiverInactive = receiverMacro("RcvMacroInactive", "Macros: Port {i} RcvMacroInactive",
                                                [](int p) { return &store.RcvMacroInactiveChanged[p]; });

// An empty receiver macro takes macro 90 and is marked for sending.
void readReceiverMacro(const ItemRule& rule, int p)
{
    if (ReadKey("Macros", Key(rule.stem, p)).empty())
        *rule.flagOnDefault(p) = Changed;
    ReadItem(rule, p);
}

// Messages 41 to 70 (RTC board only) may be empty: they hold nothing.
const ItemRule message{
    .stem = "MessageMacro",
    .check = [](const std::string& v, int n) { return (n > 40 && v.empty()) || Init_IDs::fCheckMessageMacro(v) == 0; },
    .defaultText = "NONE STORED",
    .label = "Message: Number {i}",
    .adjust =
        [](std::string& v) {
            UpperCase(v);
            v = Init_IDs::fNormalizeWordList(v);
        },
    .normalise = [](const std::string& v) { return v.empty() ? std::string(noneStored) : v; }};

} // namespace

void MacroRules(Rules& rules)
{
    for (const ItemRule* rule : {&portsAllowed, &receiverActive, &receiverInactive, &message})
        rules.push_back(rule);
}

void ReadMacroItems()
{
    readList(macros);
    readList(shortMacros);
    if (store.HasEEPROM)
        readList(extendedMacros);
    const int restricted = Counts::Macros(store);
    for (int m = 1; m <= restricted; ++m)
        ReadItem(portsAllowed, m);
    for (int p = 1; p <= 3; ++p) {
        readReceiverMacro(receiverActive, p);
        readReceiverMacro(receiverInactive, p);
    }
    const int messages = Counts::MessageMacros(store);
    for (int n = 1; n <= messages; ++n)
        ReadItem(message, n);
}

} // namespace Declarations::Dat
