// Voice and CW identifiers, identifier settings and ID extras.
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/dat_load_file.h"
#include "store/store.h"
#include "tables/init_ids.h"
#include "tables/input_checks.h"

namespace Declarations::Dat {
namespace {

void wordList(std::string& v)
{
    UpperCase(v);
    v = Init_IDs::fNormalizeWordList(v);
}

ItemRule voiceID(const char* stem, const char* label)
{
    return {.stem = stem,
            .check = [](const std::string& v, int) { return Init_IDs::fCheckVoiceID(v) == 0; },
            .defaultText = "T Z FORTY",
            .label = label,
            .adjust = wordList};
}

ItemRule cwID(const char* stem, const char* label)
{
    return {.stem = stem,
            .check = [](const std::string& v, int) { return Init_IDs::fCheckCWID(v) == 0; },
            .defaultText = "T Z 4 0",
            .label = label,
            .adjust = [](std::string& v) { v = Init_IDs::fNormalizeWordList(v); }};
}

template <int min, int max> bool range(const std::string& v, int) { return fCheckNumberOrNone(v, min, max) == 0; }
bool flag(const std::string& v, int) { return fCheckFlag(v) == 0; }
bool extras(const std::string& v, int) { return Init_IDs::fIDExtrasIndex(v) != -1; }

const ItemRule initialIDs[3] = {
    voiceID("InitialID1", "IDs: Port {i}: Voice ID 1"),
    voiceID("InitialID2", "IDs: Port {i}: Voice ID 2"),
    voiceID("InitialID3", "IDs: Port {i}: Voice ID 3"),
};

// The writer saves the initial identifiers under VoiceIDn(p); the reader
// takes them from InitialIDn(p). A VoiceIDn(p) key found in the file is moved
// onto InitialIDn(p) first and wins over what that key held. The moved key
// keeps its line (the writer moves it back the same way), so a saved file
// loads and saves back unchanged.
void moveOldKey(int n, int p)
{
    const std::string oldKey = Key("VoiceID" + std::to_string(n), p);
    store.OldVoiceIDKeyFound = KeyInFile("ID", oldKey);
    if (!store.OldVoiceIDKeyFound)
        return;
    const ItemRule& rule = initialIDs[n - 1];
    std::string& held = Item(rule.stem, p);
    held = ReadKey("ID", oldKey);
    wordList(held);
    ReplaceKey("ID", oldKey, Key(rule.stem, p), held);
}

const std::vector<Pass>& passes()
{
    static const std::vector<Pass> p = {
        {1,
         3,
         {voiceID("PendingID1", "IDs: Port {i}: Voice ID 1"), voiceID("PendingID2", "IDs: Port {i}: Voice ID 2"),
          voiceID("PendingID3", "IDs: Port {i}: Voice ID 3")}},
        {1,
         3,
         {cwID("CWID1", "IDs: Port {i}: CW ID 1"),
          cwID("CWID2", "IDs: Port {i}: CW ID 2"),
          {.stem = "CWSpeed", .check = range<5, 50>, .defaultText = "20", .label = "IDs: Port {i}: CW Speed"},
          {.stem = "CWTone1", .check = range<200, 3500>, .defaultText = "500", .label = "IDs: Port {i}: CW Tone 1"},
          // "0" is no second tone.
          {.stem = "CWTone2",
           .check = [](const std::string& v, int i) { return range<200, 3500>(v, i) || range<0, 0>(v, i); },
           .defaultText = "500",
           .label = "IDs: Port {i}: CW Tone 2"},
          {.stem = "SpeechEnable", .check = flag, .defaultText = "1", .label = "IDs: Port {i}: Speech IDs"},
          {.stem = "ConstantID", .check = flag, .defaultText = "0", .label = "IDs: Port {i}: ConstantID"},
          {.stem = "ID1Extras", .check = extras, .defaultText = "0", .label = "IDs: Port {i}: ID Extras ID1"},
          {.stem = "ID2Extras", .check = extras, .defaultText = "0", .label = "IDs: Port {i}: ID Extras ID2"},
          {.stem = "ID3Extras", .check = extras, .defaultText = "0", .label = "IDs: Port {i}: ID Extras ID3"}}},
    };
    return p;
}

} // namespace

void ReadIdentifierItems()
{
    for (int p = 1; p <= 3; ++p)
        for (int n = 1; n <= 3; ++n) {
            moveOldKey(n, p);
            ReadItem(initialIDs[n - 1], p);
        }
    ReadPasses(passes());
}

void IdentifierRules(Rules& rules)
{
    for (const ItemRule& rule : initialIDs)
        rules.push_back(&rule);
    AddRules(rules, passes());
}

} // namespace Declarations::Dat
