#pragma once
// One-load cases for the DAT item groups: the baseline file with a few keys
// changed, the exact report entries of the whole load, and the values held
// afterwards.
#include "dat_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace DatTesting {

struct Change {
    std::string section;
    std::string key;
    std::optional<std::string> value; // nullopt: the key is removed
};

struct Held {
    std::string stem;
    int index;
    std::string value;
};

struct LoadCase {
    const char* name;
    std::vector<Change> file;
    std::vector<std::string> entries; // every entry of the load, in report order
    std::vector<Held> held = {};
};

inline std::string entry(const std::string& a, const std::string& b, const std::string& c)
{
    return a + "\r\n" + b + "\r\n" + c;
}

class DatGroupTest : public DatTest {
protected:
    // Loads the baseline with the case's changes, answering No to the
    // summary box when one is expected (after okBoxes notices); every box
    // shown is kept in boxes.
    void load(const std::vector<Change>& changes, bool summary, int okBoxes = 0)
    {
        std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> keys;
        for (const Change& c : changes)
            keys.emplace_back(c.section, c.key, c.value);
        ResetProgramState();
        Declarations::store.DatFilePath = dir.file("test.dat");
        writeBaseline(keys);
        ScriptedDialogs d;
        for (int i = 0; i < okBoxes; ++i)
            d.answer(Dialogs::OK);
        if (summary)
            d.answer(Dialogs::No);
        Declarations::FileLoad();
        boxes = d.messages();
    }

    void run(const std::vector<LoadCase>& cases)
    {
        for (const LoadCase& c : cases) {
            SCOPED_TRACE(c.name);
            load(c.file, !c.entries.empty());
            ASSERT_TRUE(Declarations::store.FileLoaded);
            EXPECT_EQ(entries(), c.entries);
            for (const Held& h : c.held)
                EXPECT_EQ(Declarations::Dat::Item(h.stem, h.index), h.value) << h.stem << "(" << h.index << ")";
        }
    }

    std::vector<ShownBox> boxes;
};

} // namespace DatTesting
