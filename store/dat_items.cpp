/*
 * Gives each configuration text a lookup by name and runs DAT items through the loading procedure.
 * accessors maps stems to store fields once, and Item and IsItem look through it. checkItem is the
 * core step: silent fixes, then the check or the held form of NONE, then on refusal a default, a
 * report and a flag. ReadItem feeds it a key's value and CheckItem the text already held. HeldForm
 * uses only its first half, ReadPasses drives ReadItem over rule tables, and RuleOf indexes the
 * groups' tables by stem.
 */
#include "store/dat_items.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "store/dat_groups.h"
#include "store/dat_load_file.h"
#include "store/error_log.h"
#include "store/item_counts.h"
#include "store/store.h"
#include "tables/option_table.h"

#include <cstdio>
#include <unordered_map>

namespace Declarations::Dat {
namespace {

using Accessor = std::string& (*)(int index);

// Built on the first call from store_items.def. TEXT and TEXTS become lambdas that return a
// reference into store. FLAG and FLAGS expand to nothing, so flag items cannot be reached through
// Item. A single item raises SubscriptOutOfRange for any nonzero index, and an array passes the
// index straight to store.n[i].
const std::unordered_map<std::string_view, Accessor>& accessors()
{
    static const std::unordered_map<std::string_view, Accessor> map = {
#define TEXT(n)                                                                                                        \
    {#n, [](int i) -> std::string& {                                                                                   \
         if (i != 0)                                                                                                   \
             Errors::raise(Errors::SubscriptOutOfRange, #n " is not an array");                                        \
         return store.n;                                                                                               \
     }},
#define TEXTS(n, c) {#n, [](int i) -> std::string& { return store.n[i]; }},
#define FLAG(n)
#define FLAGS(n, c)
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
    };
    return map;
}

std::string decimal(int64_t v) { return std::to_string(v); }

} // namespace

std::string& Item(std::string_view stem, int index)
{
    auto it = accessors().find(stem);
    if (it == accessors().end())
        Errors::raise(Errors::InternalError, "no configuration item " + std::string(stem));
    return it->second(index);
}

bool IsItem(std::string_view stem) { return accessors().count(stem) != 0; }

// Key("X", 3) gives "X(3)". Index 0 gives the bare stem, so a single item and element 0 of an
// array would share a key.
std::string Key(std::string_view stem, int index)
{
    std::string k(stem);
    if (index != 0)
        k += "(" + std::to_string(index) + ")";
    return k;
}

// The sign is removed before padding, so -5 becomes "-05". Only results shorter than two digits
// are padded, so 123 stays "123".
std::string TwoDigitForm(const std::string& value)
{
    int64_t v = Numbers::ValRounded(value);
    std::string s = decimal(v < 0 ? -v : v);
    if (s.size() < 2)
        s.insert(0, 2 - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

std::string NumberForm(const std::string& value) { return decimal(Numbers::ValRounded(value)); }

// Copies text up to each '{'. A brace with a closing '}' and a known name is replaced, and
// scanning resumes after the '}'. Otherwise only the '{' is copied and scanning resumes at the
// next character, so "{x}" or a lone "{" passes through unchanged.
void AppendExpanded(std::string& out, std::string_view text, std::string_view label, std::string_view key,
                    std::string_view value, std::string_view defaultValue, int index)
{
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        // When no '{' is left, open is npos and substr copies the rest of text.
        out.append(text.substr(i, open - i));
        if (open == std::string_view::npos)
            break;
        i = open;
        size_t end = text.find('}', i);
        if (end != std::string_view::npos) {
            std::string_view name = text.substr(i + 1, end - i - 1);
            bool known = true;
            if (name == "label")
                out += label;
            else if (name == "key")
                out += key;
            else if (name == "v")
                out += value;
            else if (name == "d")
                out += defaultValue;
            else if (name == "i")
                out += std::to_string(index);
            else
                known = false;
            if (known) {
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
}

void UpperCase(std::string& value)
{
    for (char& c : value)
        c = Tables::UpperAscii(c);
}

std::string Expand(std::string_view text, std::string_view label, std::string_view key, std::string_view value,
                   std::string_view defaultValue, int index)
{
    std::string out;
    AppendExpanded(out, text, label, key, value, defaultValue, index);
    return out;
}

namespace {
// Only the first matching pair applies. A null "when" marks an unused pair, because replace
// defaults to null pairs. adjust then runs on the text, replaced or not.
void silentFixes(const ItemRule& rule, std::string& item)
{
    for (const auto& [when, becomes] : rule.replace)
        if (when && item == when) {
            item = becomes;
            break;
        }
    if (rule.adjust)
        rule.adjust(item);
}

// The form the rule keeps of a "NONE" it accepts ("00" for a macro number)
// reads as "NONE" does, even where the check refuses that number: a file the
// program saved loads back as it was saved.
bool heldFormOfNone(const ItemRule& rule, int index, const std::string& item)
{
    // For example, with TwoDigitForm as the normal form, "00" equals normalise("NONE"). It is kept
    // when the check accepts "NONE", even if the check refuses "00".
    static const std::string none = "NONE";
    return rule.normalise && item != none && item == rule.normalise(none) && rule.check(none, index);
}

// A good value (the silent fixes done) in its normal form; false when the
// reader refuses it.
bool keep(const ItemRule& rule, int index, std::string& item)
{
    // Without a check every value is kept. normalise runs only on text that passed.
    if (!rule.check || rule.check(item, index)) {
        if (rule.normalise)
            item = rule.normalise(item);
        return true;
    }
    return heldFormOfNone(rule, index, item);
}

bool checkItem(const ItemRule& rule, int index, const std::string& key, std::string& item)
{
    silentFixes(rule, item);
    if (keep(rule, index, item))
        return false;

    // A damaged file reports some two thousand items: the texts of an entry
    // are built in buffers kept from one entry to the next.
    static std::string received, label, entry;
    // The refused text is copied before the default overwrites the item, so {v} can still show it.
    received.assign(item);
    // defaultOf wins over defaultText. normaliseDefault puts the default into the same form a good
    // value would take.
    if (rule.defaultOf)
        item = rule.defaultOf(index);
    else
        item.assign(rule.defaultText);
    if (rule.normalise && rule.normaliseDefault)
        item = rule.normalise(item);
    label.clear();
    // The label is expanded with only {i} filled in, then inserted as {label} in the three lines,
    // which are joined with CRLF.
    AppendExpanded(label, rule.label, "", "", "", "", index);
    const Wording& w = rule.wording;
    entry.clear();
    AppendExpanded(entry, w.line1, label, key, received, item, index);
    entry += "\r\n";
    AppendExpanded(entry, w.line2, label, key, received, item, index);
    entry += "\r\n";
    AppendExpanded(entry, w.line3, label, key, received, item, index);
    // The default is in place before the entry is written, so a report that
    // cannot be written leaves no bad value behind.
    if (rule.flagOnDefault)
        *rule.flagOnDefault(index) = Changed;
    WriteErrorLog(entry, Error);
    return true;
}
} // namespace

std::optional<std::string> HeldForm(const ItemRule& rule, int index, std::string value)
{
    silentFixes(rule, value);
    if (keep(rule, index, value))
        return value;
    return std::nullopt;
}

bool ReadItem(const ItemRule& rule, int index)
{
    // The section comes from Counts::SectionOf. The key's text replaces the held value before the
    // check, so a refused value ends as the default.
    const std::string key = Key(rule.stem, index);
    std::string value = ReadKey(Counts::SectionOf(rule.stem), key);
    std::string& item = Item(rule.stem, index);
    item = std::move(value);
    return checkItem(rule, index, key, item);
}

bool CheckItem(const ItemRule& rule, int index)
{
    return checkItem(rule, index, Key(rule.stem, index), Item(rule.stem, index));
}

void ReadPasses(const std::vector<Pass>& passes)
{
    for (const Pass& pass : passes) {
        // lastOf is called once, before the pass's loop. For each index from first to last
        // inclusive, every rule runs in order, so the rules of a pass interleave by index.
        int last = pass.lastOf ? pass.lastOf() : pass.last;
        for (int i = pass.first; i <= last; ++i)
            for (const ItemRule& rule : pass.rules)
                ReadItem(rule, i);
    }
}

void AddRules(Rules& rules, const std::vector<Pass>& passes)
{
    // The pointers refer into the passes' vectors, which must stay alive and unchanged while the
    // pointers are used.
    for (const Pass& pass : passes)
        for (const ItemRule& rule : pass.rules)
            rules.push_back(&rule);
}

const ItemRule* RuleOf(std::string_view stem)
{
    // Built once, on the first call. emplace keeps the first rule met for a stem, so the order of
    // the group list decides which rule wins when two share a stem.
    static const std::unordered_map<std::string_view, const ItemRule*> byStem = [] {
        Rules rules;
        for (void (*group)(Rules&) :
             {TimerRules, SchedulerRules, AnalogRules, RemoteRules, IdentifierRules, UnlockRules, SpecialCodeRules,
              MacroRules, CourtesyRules, RssiRules, DtmfRules, PortSwitchRules, VoiceRecorderRules})
            group(rules);
        std::unordered_map<std::string_view, const ItemRule*> map;
        for (const ItemRule* rule : rules)
            map.emplace(rule->stem, rule);
        return map;
    }();
    const auto it = byStem.find(stem);
    return it == byStem.end() ? nullptr : it->second;
}

} // namespace Declarations::Dat
