// A file holding a longer form of a number ("000", "01") uploads, once
// loaded, with every field of a line in its place: the remote-base memory
// line joins the tone code and its mode with no separator, and the tone
// form plays the meter number as one key.
#include "item_cases.h"

#include "platform/inifile.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/store.h"
#include "temp_folder.h"

#include <fstream>
#include <iterator>

using namespace Upload;
using namespace item_cases;

namespace {

struct DatKey {
    const char* section;
    const char* key;
    const char* value;
};

const DatKey longerForms[] = {
    {"Remote", "CTCSS(1)", "000"},   {"Remote", "CTCSSMode(1)", "01"},  {"Remote", "RadioMode(1)", "01"},
    {"Remote", "CTCSS(2)", "0049"},  {"Remote", "CTCSSMode(2)", "002"}, {"Remote", "RadioMode(2)", "005"},
    {"Analog", "MeterNum(1)", "01"}, {"Analog", "MeterNum(2)", "005"},
};

class LoadedForms : public ::testing::Test {
protected:
    TempFolder dir;

    void SetUp() override
    {
        using namespace Declarations;
        static const bool tables = [] {
            Startup::InitProgram();
            return true;
        }();
        (void)tables;
        std::ifstream fixture(std::string(VERIVI_SOURCE_DIR) + "/tests/store/fixtures/complete_options_off.dat",
                              std::ios::binary);
        IniFile::Document doc = IniFile::Document::parse(std::string(std::istreambuf_iterator<char>(fixture), {}));
        for (const DatKey& k : longerForms)
            doc.set(k.section, k.key, k.value);
        dir.write("forms.dat", doc.serialize());
        ClearData();
        store.ProgramVersionPrefix = "77";
        store.DatFilePath = dir.file("forms.dat");
        ScriptedDialogs quiet; // a report would ask whether to see it
        FileLoad();
        ASSERT_TRUE(store.FileLoaded);
        ASSERT_FALSE(store.LoadErrorsFound || store.LoadWarningsFound) << dir.read("error.log");
    }
    void TearDown() override
    {
        Declarations::ClearData();
        Declarations::store.FileLoaded = false;
    }
};

} // namespace

TEST_F(LoadedForms, EveryFieldOfALineIsInItsPlaceOnTheLineAndInTones)
{
    struct Expected {
        const char* item;
        std::vector<std::string> lines;
        Keys keys;
    };
    // The fixture's remote-base prefix is "B7#", its terminator "C".
    const Expected expected[] = {
        {"RemoteMemory(1)",
         {"1**22211400072", "1**2222001", "1**22231", "1*20861"},
         K("B7# 1 1400072 C B7# 2 001 C B7# 3 1 C *2086 1 C")},
        {"RemoteMemory(2)",
         {"1**22211400143", "1**2222492", "1**22235", "1*20862"},
         K("B7# 1 1400143 C B7# 2 492 C B7# 3 5 C *2086 2 C")},
        {"MeterAlarm(1)", {"1*20661*1*1*A1000*01*"}, K("*2066 1 * {1} * {1} * A1000 * 01 * C")},
        {"MeterAlarm(2)", {"1*20662*5*2*8000*02*"}, K("*2066 2 * {5} * {2} * 8000 * 02 * C")},
    };
    const auto plan = buildPlan(Context{Declarations::store, true, ""});
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item);
        const Item* item = find(plan, e.item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->selected);
        EXPECT_EQ(texts(*item), e.lines);
        EXPECT_EQ(item->keys, e.keys);
    }
}
