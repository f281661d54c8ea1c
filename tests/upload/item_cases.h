#pragma once
// A table of item cases: a store change, the item it concerns, and the
// serial lines and DTMF keys that item must carry. Keys are written as the
// keypad shows them: each character one key, "*" the star key ("11"), and a
// braced entry taken whole ("{~250}" a pause, "{10}" a one-key value).
#include "upload/upload_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace item_cases {

inline Upload::Keys K(const std::string& text)
{
    Upload::Keys keys;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ' ')
            continue;
        if (c == '{') {
            const size_t end = text.find('}', at);
            keys.push_back(text.substr(at + 1, end - at - 1));
            at = end;
        } else {
            keys.push_back(c == '*' ? std::string("11") : std::string(1, c));
        }
    }
    return keys;
}

inline const Upload::Item* find(const std::vector<Upload::Group>& plan, const std::string& name)
{
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items)
            if (item.name == name)
                return &item;
    return nullptr;
}

inline const Upload::Group* group(const std::vector<Upload::Group>& plan, int number)
{
    for (const Upload::Group& g : plan)
        if (g.number == number)
            return &g;
    return nullptr;
}

inline std::vector<std::string> texts(const Upload::Item& item)
{
    std::vector<std::string> out;
    for (const Upload::Line& l : item.lines)
        out.push_back(l.text);
    return out;
}

// Names of the selected items of a plan, in order.
inline std::vector<std::string> selected(const std::vector<Upload::Group>& plan)
{
    std::vector<std::string> out;
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items)
            if (item.selected)
                out.push_back(item.name);
    return out;
}

struct Case {
    const char* label;
    bool complete;
    std::function<void(Declarations::Store&)> set;
    const char* item;
    std::vector<std::string> lines;
    Upload::Keys keys;
};

// Each case from a store with terminator "D", built into a whole plan.
inline void check(const Case& c)
{
    SCOPED_TRACE(c.label);
    Declarations::Store s;
    s.Terminator = "D";
    c.set(s);
    const auto plan = Upload::buildPlan(Upload::Context{s, c.complete, ""});
    const Upload::Item* item = find(plan, c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->selected);
    EXPECT_EQ(texts(*item), c.lines);
    EXPECT_EQ(item->keys, c.keys);
}

} // namespace item_cases
