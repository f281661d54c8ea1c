#pragma once
// The one procedure every DAT item goes through on loading: read the key,
// apply the silent fixes, check, on failure report and default, then put a
// good value into its normal form. Each item group describes its items as a
// table of rules and runs them through ReadItems.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Declarations::Dat {

// The text of a configuration item by its name: index 0 for a single item,
// 1..n for an array element. An unknown name is run-time error 51, an index
// outside the array error 9.
std::string& Item(std::string_view stem, int index = 0);
bool IsItem(std::string_view stem);

// "Stem" for a single item, "Stem(i)" for an array element.
std::string Key(std::string_view stem, int index);

// Value forms. The numeric value is the number a text begins with, 0 when it
// begins with none.
std::string TwoDigitForm(const std::string& value); // "5" -> "05", "NONE" -> "00"
std::string NumberForm(const std::string& value); // "0050" -> "50", "NONE" -> "0"
// In place, ASCII letters only (the desktop's language changes nothing).
void UpperCase(std::string& value);

// The three lines of a report entry, with these placeholders:
// {label} the item's label, {key} the key, {v} the value held when the check
// failed, {d} the default now held.
struct Wording {
    const char* line1;
    const char* line2;
    const char* line3;
};
inline constexpr Wording WordingA{"{label} not valid -- DAT item: {key}", "Value received was '{v}'",
                                  "Defaulted to {d}"};
inline constexpr Wording WordingB{"{label} not valid -- DAT item: {key}", "Value received is '{v}'",
                                  "Value has been defaulted to {d}"};
inline constexpr Wording WordingC{"{label} not valid -- DAT item: {key}", "Value received is {v}",
                                  "Value has been defaulted to {d}"};
constexpr Wording withLine3(Wording w, const char* line3) { return {w.line1, w.line2, line3}; }

// Replaces every placeholder of a template once; inserted texts are not scanned again.
std::string Expand(std::string_view text, std::string_view label, std::string_view key, std::string_view value,
                   std::string_view defaultValue, int index);
// The same, added to the end of out.
void AppendExpanded(std::string& out, std::string_view text, std::string_view label, std::string_view key,
                    std::string_view value, std::string_view defaultValue, int index);

struct ItemRule {
    // The key stem; its section comes from Counts::PlaceOf.
    const char* stem;
    // True for a good value. Null: every value is good.
    bool (*check)(const std::string& value, int index) = nullptr;
    // The default: fixed text, or computed from the index when given.
    const char* defaultText = "";
    std::string (*defaultOf)(int index) = nullptr;
    // The label; "{i}" stands for the index.
    const char* label = "";
    Wording wording = WordingB;
    // Silent fixes before the check: an exact text (the empty text included)
    // replaced by another, then any adjustment.
    std::array<std::pair<const char*, const char*>, 2> replace{};
    void (*adjust)(std::string& value) = nullptr;
    // Normal form of a good value; also applied to the default when asked.
    std::string (*normalise)(const std::string& value) = nullptr;
    bool normaliseDefault = false;
    // The change flag set when the default is put in place.
    int* (*flagOnDefault)(int index) = nullptr;
};

// The form the reader keeps of value as element index of the rule's item:
// the silent fixes, then the normal form of a good value. Nothing when the
// reader refuses it. An editor stores this form of what the user typed, so
// the next load reads back what was stored.
std::optional<std::string> HeldForm(const ItemRule& rule, int index, std::string value);

// Runs the procedure for one item; true when the item was defaulted.
bool ReadItem(const ItemRule& rule, int index);
// The same procedure on the value already held, for a value that did not
// come from its own key.
bool CheckItem(const ItemRule& rule, int index);

// A loop of the reader: for index first..last, every rule in order; a pass
// of single items has first = last = 0. lastOf, when given, is taken when the
// pass starts (bounds that depend on the equipment options or other items).
struct Pass {
    int first;
    int last;
    std::vector<ItemRule> rules;
    int (*lastOf)() = nullptr;
};
void ReadPasses(const std::vector<Pass>& passes);

// The rules of an item group (dat_groups.h), gathered for RuleOf.
using Rules = std::vector<const ItemRule*>;
void AddRules(Rules& rules, const std::vector<Pass>& passes);
// The rule the reader reads an item by; nullptr for the items it reads in
// a way of its own (macros, remote-base memories).
const ItemRule* RuleOf(std::string_view stem);

} // namespace Declarations::Dat
