#pragma once
// A table of item cases: store values in, the named item's exact serial
// lines and DTMF keys out. Keys are written as one text, separated by
// blanks ("11 2 0 8 6 5 D"); every case runs the whole plan, so an item in
// the wrong group or missing from it fails too.
#include "tables/init_ids.h"
#include "upload/upload_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace item_table {

inline Declarations::Store baseStore()
{
    Declarations::Store s;
    s.Terminator = "D";
    s.Lock = "99";
    for (int p = 1; p <= 3; ++p)
        s.CurrentPortUnlock[p] = std::to_string(p) + "23";
    return s;
}

inline const Upload::Item* find(const std::vector<Upload::Group>& plan, const std::string& name, int* group = nullptr)
{
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items)
            if (item.name == name) {
                if (group)
                    *group = g.number;
                return &item;
            }
    return nullptr;
}

inline std::vector<std::string> texts(const Upload::Item& item)
{
    std::vector<std::string> out;
    for (const Upload::Line& l : item.lines)
        out.push_back(l.text);
    return out;
}

inline Upload::Keys keys(const std::string& spaced)
{
    Upload::Keys out;
    std::istringstream in(spaced);
    for (std::string key; in >> key;)
        out.push_back(key);
    return out;
}

struct Case {
    const char* label;
    bool complete;
    std::function<void(Declarations::Store&)> set;
    const char* item;
    int group;
    std::vector<std::string> lines;
    const char* keys;
    size_t flags = 1;
};

// Each case: the item is selected in its group with these lines, keys and
// number of change flags.
inline void run(const std::vector<Case>& cases, const std::string& rtcFirmware = "")
{
    Init_IDs::InitSpeechVocabulary();
    Init_IDs::InitCWCharacters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Declarations::Store s = baseStore();
        c.set(s);
        const auto plan = Upload::buildPlan(Upload::Context{s, c.complete, rtcFirmware});
        int group = 0;
        const Upload::Item* item = find(plan, c.item, &group);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(group, c.group);
        EXPECT_TRUE(item->selected);
        EXPECT_EQ(texts(*item), c.lines);
        EXPECT_EQ(item->keys, keys(c.keys));
        EXPECT_EQ(item->flags.size(), c.flags);
    }
}

// Sets a change flag to "changed".
inline void changed(int& flag) { flag = Declarations::Changed; }

} // namespace item_table
