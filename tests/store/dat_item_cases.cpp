/*
 * Runs table-driven item cases against the DAT reader in as few loads as it can. Cases are packed
 * into rounds in which no section/key pair (compared in upper case) appears twice, and each round
 * gets one baseline file carrying all its changes. After the load, the round's entries are split
 * among its cases by the key each entry's first line ends with, and each case's held value is
 * checked. After a save, each checked key's written value is compared too.
 */
#include "dat_item_cases.h"

#include "platform/text.h"

#include <algorithm>
#include <set>

namespace DatTesting {
namespace {

std::pair<std::string, int> stemAndIndex(const std::string& key)
{
    // A key with no '(' gives index 0; for "P1Delay3(7)" the result is {"P1Delay3", 7}, with
    // std::stoi stopping at the ')'.
    size_t open = key.find('(');
    if (open == std::string::npos)
        return {key, 0};
    return {key.substr(0, open), std::stoi(key.substr(open + 1))};
}

bool namesKey(const std::string& entry, const std::string& key)
{
    std::string first = entry.substr(0, entry.find("\r\n"));
    // The blank before the key keeps an entry for a longer key that merely ends in the same text
    // from being claimed.
    return first.ends_with(" " + key);
}

std::string describe(const ItemCase& c)
{
    std::string s;
    for (const Setting& f : c.file)
        s += f.section + "/" + f.key + "=" + (f.value ? "'" + *f.value + "'" : "(missing)") + " ";
    return s;
}

} // namespace

void DatItemTest::run(const std::vector<ItemCase>& cases)
{
    std::vector<std::vector<const ItemCase*>> rounds;
    std::vector<std::set<std::string>> taken;
    for (const ItemCase& c : cases) {
        std::set<std::string> keys;
        for (const Setting& f : c.file)
            keys.insert(Text::UpperAscii(f.section + "/" + f.key));
        size_t r = 0;
        // First fit: a case goes into the earliest round whose taken keys it doesn't share. Two
        // cases for DTMF(3) land in different rounds, while DTMF(3) and DTMFDur can share one.
        while (r < rounds.size()
               && std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return taken[r].count(k); }))
            ++r;
        if (r == rounds.size()) {
            rounds.emplace_back();
            taken.emplace_back();
        }
        rounds[r].push_back(&c);
        taken[r].insert(keys.begin(), keys.end());
    }

    for (const auto& round : rounds) {
        std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> changes;
        size_t expectedEntries = 0;
        for (const ItemCase* c : round) {
            for (const Setting& f : c->file)
                changes.emplace_back(f.section, f.key, f.value);
            expectedEntries += c->entries.size();
        }
        ResetProgramState();
        Declarations::store.DatFilePath = dir.file("test.dat");
        writeBaseline(changes);
        {
            ScriptedDialogs d;
            if (expectedEntries)
                d.answer(Dialogs::No);
            Declarations::FileLoad();
        }
        ASSERT_TRUE(Declarations::store.FileLoaded);
        std::vector<std::string> all = entries();
        EXPECT_EQ(all.size(), expectedEntries);
        for (const ItemCase* c : round) {
            SCOPED_TRACE(describe(*c));
            std::vector<std::string> mine;
            for (const std::string& e : all)
                if (std::any_of(c->file.begin(), c->file.end(), [&](const Setting& f) { return namesKey(e, f.key); }))
                    mine.push_back(e);
            EXPECT_EQ(mine, c->entries);
            auto [stem, index] = stemAndIndex(c->file.back().key);
            EXPECT_EQ(Declarations::Dat::Item(stem, index), c->held);
        }
        ASSERT_TRUE(Declarations::FileWrite());
        for (const ItemCase* c : round) {
            SCOPED_TRACE(describe(*c));
            const Setting& f = c->file.back();
            EXPECT_EQ(fileValue(f.section, f.key), c->saved.value_or(c->held));
        }
    }
}

} // namespace DatTesting
