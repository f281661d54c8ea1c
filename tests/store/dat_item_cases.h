#pragma once
// Table-driven item cases for the DAT reader: what the file holds, the
// report entries it gives, the value held after loading and the value the
// next save writes. Cases that touch different keys share one load.
#include "dat_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace DatTesting {

struct Setting {
    std::string section;
    std::string key;
    std::optional<std::string> value; // nullopt: the key is missing
};

struct ItemCase {
    std::vector<Setting> file; // the last setting names the item checked
    std::vector<std::string> entries; // each entry's lines joined by CR LF, in report order
    std::string held; // the checked item after loading
    std::optional<std::string> saved = {}; // what a save writes; the held value when not given
};

// An entry's three lines.
inline std::string lines(const std::string& a, const std::string& b, const std::string& c)
{
    return a + "\r\n" + b + "\r\n" + c;
}

// One key of one section.
inline ItemCase item(const std::string& section, const std::string& key, std::optional<std::string> stored,
                     std::vector<std::string> entries, const std::string& held,
                     std::optional<std::string> saved = std::nullopt)
{
    return {{{section, key, std::move(stored)}}, std::move(entries), held, std::move(saved)};
}

class DatItemTest : public DatTest {
protected:
    // Loads each round of cases from the baseline file and checks entries,
    // held values and saved values; no entry may come from elsewhere.
    void run(const std::vector<ItemCase>& cases);
};

} // namespace DatTesting
