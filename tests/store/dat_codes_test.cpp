// Unlock, lock and terminator codes, DTMF regeneration, autopatch and the
// special codes on loading; pending codes on saving.
#include "dat_load_case.h"

using namespace DatTesting;
using namespace Declarations;

namespace {

// Builds the usual three-part report entry: the item heading, the value as read, and the default
// it fell back to. Cases whose default wording differs, such as the macro's "(NONE)" text, call
// entry directly instead.
std::string error(const std::string& first, const std::string& received, const std::string& def)
{
    return entry(first, "Value received is '" + received + "'", "Value has been defaulted to " + def);
}

// Every heading in this file starts with this prefix. Sub-groups add their own label after it, for
// example "Unlock/Lock/Terminator: " or "User DTMF Regenerate: ".
const std::string sc = "Special Codes/Autopatch: ";
const Change withZE7{"Version", "HasZE7", "1"};
const Change withEEPROM{"Version", "HasEEPROM", "1"};

} // namespace

// Port 2's "c7064" is only upper-cased and raises no entry. Port 1 (nine digits) and port 3 (key
// removed, so received as '') fall back to the port number followed by "7064", e.g. 17064 and
// 37064. "12345" is not a valid lock and becomes "#". The terminator is upper-cased to "DD" before
// it is checked, which is why the entry quotes "DD", and it becomes "D".
TEST_F(DatGroupTest, BadAccessCodesTakeTheFactoryCodesWithABoxEach)
{
    load({{"Unlock", "CurrentPortUnlock(1)", "123456789"},
          {"Unlock", "CurrentPortUnlock(2)", "c7064"},
          {"Unlock", "CurrentPortUnlock(3)", std::nullopt},
          {"Unlock", "Lock", "12345"},
          {"Unlock", "Terminator", "dd"}},
         true, 4);
    EXPECT_EQ(entries(),
              (std::vector<std::string>{
                  error(sc + "Unlock/Lock/Terminator: Port 1 not valid -- DAT item: CurrentPortUnlock(1)", "123456789",
                        "17064"),
                  error(sc + "Unlock/Lock/Terminator: Port 3 not valid -- DAT item: CurrentPortUnlock(3)", "", "37064"),
                  error(sc + "Unlock/Lock/Terminator: Lock not valid -- DAT item: Lock", "12345", "#"),
                  error(sc + "Unlock/Lock/Terminator: Terminator not valid -- DAT item: Terminator", "DD", "D"),
              }));
    EXPECT_EQ(store.CurrentPortUnlock[1], "17064");
    EXPECT_EQ(store.CurrentPortUnlock[2], "C7064");
    EXPECT_EQ(store.CurrentPortUnlock[3], "37064");
    EXPECT_EQ(store.Lock, "#");
    EXPECT_EQ(store.Terminator, "D");
    ASSERT_EQ(boxes.size(), 5u); // four code boxes, then the summary
    const int stop = Dialogs::Critical | Dialogs::OKOnly;
    EXPECT_EQ(boxes[0].title, "INVALID UNLOCK CODE");
    EXPECT_EQ(boxes[0].style, stop);
    EXPECT_EQ(boxes[0].text,
              "The DAT file does not have a valid Unlock Code for Port 1 and will use the factory default unlock code "
              "as specified in the VU40 Operations Manual\r\n\r\nIf that is not the Unlock Code, you must correct "
              "the Unlock Code data before you can upload any other changes to the controller");
    EXPECT_EQ(boxes[1].title, "INVALID UNLOCK CODE");
    // Port 3's box shares port 1's wording, so this line only checks which port it names.
    EXPECT_NE(boxes[1].text.find("Port 3 and"), std::string::npos);
    EXPECT_EQ(boxes[2].title, "INVALID LOCK CODE");
    EXPECT_EQ(boxes[2].text,
              "The DAT file does not have a valid Lock Code and will use the factory default lock code as specified "
              "in the VU40 Operations Manual\r\n\r\nIf that is not the Lock Code, you must correct the Lock Code "
              "data before you can upload any other changes to the controller");
    EXPECT_EQ(boxes[3].title, "INVALID TERMINATOR CODE");
    EXPECT_EQ(boxes[3].style, stop);
    EXPECT_TRUE(boxes[3].text.starts_with("The DAT file does not have a valid Terminator Code"));
    EXPECT_TRUE(boxes[3].text.ends_with("\r\n\r\nIf that is not the Terminator Code, you must correct the "
                                        "Terminator Code data before you can upload any other changes to the "
                                        "controller"));
    EXPECT_EQ(boxes[4].title, "DAT File Errors");
    // The defaults "#" and "D" differ, so defaulting both codes never raises the lock/terminator
    // conflict.
    EXPECT_FALSE(store.LockTerminatorConflict);
}

// The conflict test compares whole codes after upper-casing. "d" against "D" clashes, but "19"
// against "9" does not, since only an equal code counts. A conflict shows one box and adds no
// report entry.
TEST_F(DatGroupTest, LockEqualToTheTerminatorIsAConflict)
{
    struct Case {
        const char* lock;
        const char* terminator;
        bool conflict;
    };
    for (const Case& c : {Case{"9", "9", true}, Case{"19", "9", false}, Case{"d", "D", true}}) {
        SCOPED_TRACE(std::string(c.lock) + " / " + c.terminator);
        load({{"Unlock", "Lock", c.lock}, {"Unlock", "Terminator", c.terminator}}, false);
        EXPECT_EQ(store.LockTerminatorConflict, c.conflict);
        // This is an ASSERT, not an EXPECT, so boxes[0] below is never read when the vector is
        // empty.
        ASSERT_EQ(boxes.size(), c.conflict ? 1u : 0u);
        if (c.conflict) {
            EXPECT_EQ(boxes[0].title, "Error!");
            EXPECT_EQ(boxes[0].style, Dialogs::OKOnly);
            EXPECT_EQ(boxes[0].text,
                      "ERROR! Your Current Lock Code and Current Terminator Digit are the same. This "
                      "is not allowed! You must change one or the other before you proceed further");
        }
        EXPECT_TRUE(entries().empty());
    }
}

// The pending codes are only upper-cased. Their changed flags stay 0 because nothing was
// defaulted, and the later save writes them back unchanged.
TEST_F(DatGroupTest, PendingCodesLoadAsHeldAndAreSavedAsHeld)
{
    load({{"Unlock", "NewPortUnlock(2)", "a123"}, {"Unlock", "NewLock", "b1"}, {"Unlock", "NewTerminator", "c"}},
         false);
    EXPECT_EQ(store.NewPortUnlock[2], "A123");
    EXPECT_EQ(store.NewLock, "B1");
    EXPECT_EQ(store.NewTerminator, "C");
    EXPECT_EQ(store.NewPortUnlockChanged[2], 0);
    EXPECT_EQ(store.NewLockChanged, 0);
    // Not yet sent to the controller: a save keeps them.
    ASSERT_TRUE(FileWrite());
    EXPECT_EQ(fileValue("Unlock", "NewPortUnlock(2)"), "A123");
    EXPECT_EQ(fileValue("Unlock", "NewLock"), "B1");
    EXPECT_EQ(fileValue("Unlock", "NewTerminator"), "C");
    // The save leaves the held value in the store as well as in the file.
    EXPECT_EQ(store.NewLock, "B1");
}

// Each case gives a name, the keys to change, the expected report entries, and the expected store
// values as field, index and value. An empty prefix defaults to "###" while a lower-case one is
// upper-cased silently. Port 2's send-to port "0" is rejected and becomes 1, whereas "99" is
// accepted. Macros are stored as two digits: "7" becomes "07", and "106" and "NONE" both become
// "00", the first with an entry and the second without.
TEST_F(DatGroupTest, DtmfRegeneration)
{
    const std::string regen = sc + "User DTMF Regenerate: ";
    run({
        {"empty prefix of port 3",
         {{"Unlock", "DTMFRegenPrefix(3)", ""}},
         {error(regen + "User DTMF Prefix not valid -- DAT item: DTMFRegenPrefix(3)", "", "###")},
         {{"DTMFRegenPrefix", 3, "###"}}},
        {"lower-case prefix", {{"Unlock", "DTMFRegenPrefix(1)", "a1"}}, {}, {{"DTMFRegenPrefix", 1, "A1"}}},
        {"port selections",
         {{"Unlock", "DTMFPort(2)", "0"}, {"Unlock", "DTMFPort(3)", "99"}},
         {error(regen + "Send To Port not valid -- DAT item: DTMFPort(2)", "0", "1")},
         {{"DTMFPort", 2, "1"}, {"DTMFPort", 3, "99"}}},
        {"macro numbers",
         {{"Unlock", "DTMFSpeech(1)", "7"}, {"Unlock", "DTMFSpeech(2)", "106"}, {"Unlock", "DTMFSpeech(3)", "NONE"}},
         {entry(regen + "Macro To Use not valid -- DAT item: DTMFSpeech(2)", "Value received is '106'",
                "Value has been defaulted to '0' (NONE)")},
         {{"DTMFSpeech", 1, "07"}, {"DTMFSpeech", 2, "00"}, {"DTMFSpeech", 3, "00"}}},
    });
    // The flags reflect only the last case's load, where port 2's macro was the one value
    // defaulted. Port 3's empty prefix, defaulted in an earlier case, leaves no mark here.
    EXPECT_EQ(store.DTMFRegenChanged[2], Changed);
    EXPECT_EQ(store.DTMFRegenChanged[1], 0);
    EXPECT_EQ(store.DTMFRegenChanged[3], 0);
}

// Unlike the DTMF prefix, a lower-case hang-up prefix is reported and then stored upper-cased. A
// missing answer code silently becomes 1234, while "12x" is reported. Rings lose their leading
// zero, "NONE" reads as 0, and 9 is too many and becomes 2. Time-outs lose leading zeros. Ports to
// allow accept 0 but reject 99, which falls back to 1. AutoDial entries are kept exactly as
// written.
TEST_F(DatGroupTest, AutopatchWithTheBoard)
{
    // clang-format off
    run({
        {"prefixes are not upper-cased", {withZE7, {"Autopatch", "APHangUpPrefix", "c0"}},
         {error(sc + "Prefix not valid -- DAT item: APHangUpPrefix", "c0", "C0")}, {{"APHangUpPrefix", 0, "C0"}}},
        {"missing answer code", {withZE7, {"Autopatch", "AnswerCode", std::nullopt}}, {}, {{"AnswerCode", 0, "1234"}}},
        {"answer code with a foreign character", {withZE7, {"Autopatch", "AnswerCode", "12x"}},
         {error(sc + "Answer Code not valid -- DAT item: AnswerCode", "12x", "1234")}, {{"AnswerCode", 0, "1234"}}},
        {"rings", {withZE7, {"Autopatch", "RingNumber", "03"}}, {}, {{"RingNumber", 0, "3"}}},
        {"rings NONE", {withZE7, {"Autopatch", "RingNumber", "NONE"}}, {}, {{"RingNumber", 0, "0"}}},
        {"too many rings", {withZE7, {"Autopatch", "RingNumber", "9"}},
         {error(sc + "Number of Rings to Answer not valid -- DAT item: RingNumber", "9", "2")},
         {{"RingNumber", 0, "2"}}},
        {"time-out", {withZE7, {"Autopatch", "APTimeOut", "0120"}}, {}, {{"APTimeOut", 0, "120"}}},
        {"no ports allowed", {withZE7, {"Autopatch", "EnablePatch", "0"}}, {}, {{"EnablePatch", 0, "0"}}},
        {"ports none of the wrong kind", {withZE7, {"Autopatch", "EnablePatch", "99"}},
         {error(sc + "Ports To Allow not valid -- DAT item: EnablePatch", "99", "1")}, {{"EnablePatch", 0, "1"}}},
        {"autodial read as held", {withZE7, {"Autopatch", "AutoDial(200)", "anything"}}, {},
         {{"AutoDial", 200, "anything"}}},
    });
    // clang-format on
    EXPECT_EQ(store.SpecialCodesChanged, 0); // the last load defaulted nothing
    // A patch mute of "2" falls back to "1". That default is what sets SpecialCodesChanged, in
    // contrast to the clean load just before it.
    load({withZE7, {"Autopatch", "PatchMute", "2"}}, true);
    EXPECT_EQ(store.PatchMute, "1");
    EXPECT_EQ(store.SpecialCodesChanged, Changed);
}

// HasZE7 is off in this load, so the autopatch keys stay empty in the store and raise no entry.
// The save must then leave the file's own values in place rather than writing the empty store
// values over them.
TEST_F(DatGroupTest, WithoutTheAutopatchBoardItsKeysAreNeitherReadNorOverwritten)
{
    load({{"Autopatch", "APHangUpPrefix", "x"}, {"Autopatch", "AutoDial(17)", "5551234"}}, false);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(store.APHangUpPrefix, "");
    EXPECT_EQ(store.AutoDial[17], "");
    EXPECT_EQ(store.SpecialCodesChanged, 0);
    ASSERT_TRUE(FileWrite());
    EXPECT_EQ(fileValue("Autopatch", "APHangUpPrefix"), "x");
    EXPECT_EQ(fileValue("Autopatch", "AutoDial(17)"), "5551234");
}

// "0" means no prefix. A missing pre-access prefix is reported, but a missing pre-program prefix
// defaults silently. "NONE" is rejected for both, and "none" is quoted upper-cased. Entries follow
// a fixed group order, not the key order. A subset is two three-digit macro numbers, first then
// last. The reversed "010005" is reported with 001105 yet stored as 001090, since the cap of 90
// applies after defaulting. Each selection has its own default, either 1 or 0.
TEST_F(DatGroupTest, SpecialPrefixesSubsetAndSelections)
{
    run({
        {"no prefixes",
         {{"PreAccess", "PreAccessPrefix", "0"}, {"PreProgram", "PreProgramPrefix", "0"}},
         {},
         {{"PreAccessPrefix", 0, "0"}, {"PreProgramPrefix", 0, "0"}}},
        {"missing prefixes",
         {{"PreAccess", "PreAccessPrefix", std::nullopt}, {"PreProgram", "PreProgramPrefix", std::nullopt}},
         {error(sc + "Pre Access Code not valid -- DAT item: PreAccessPrefix", "", "0")},
         {{"PreAccessPrefix", 0, "0"}, {"PreProgramPrefix", 0, "0"}}},
        {"prefixes NONE",
         {{"PreAccess", "PreAccessPrefix", "NONE"}, {"PreProgram", "PreProgramPrefix", "none"}},
         {error(sc + "Pre Access Code not valid -- DAT item: PreAccessPrefix", "NONE", "0"),
          error(sc + "Pre Program Prefix not valid -- DAT item: PreProgramPrefix", "NONE", "0")}},
        {"report order: pad test, pre-access and pre-program, subset, selections",
         {{"VoiceResponse", "VoiceResponse", "5"},
          {"MacroSubset", "MacroSubset", "x"},
          {"PreProgram", "PreProgramPrefix", "12345"},
          {"PadTest", "DTMFTestPrefix", "x"}},
         {error(sc + "DTMF Pad Test: Prefix not valid -- DAT item: DTMFTestPrefix", "x", "85"),
          error(sc + "Pre Program Prefix not valid -- DAT item: PreProgramPrefix", "12345", "0"),
          error(sc + "Macro Subset: Range not valid -- DAT item: MacroSubset", "x", "001105"),
          error(sc + "Voice Response Select not valid -- DAT item: VoiceResponse", "5", "1")}},
        {"pad test prefix",
         {{"PadTest", "DTMFTestPrefix", "123456"}},
         {error(sc + "DTMF Pad Test: Prefix not valid -- DAT item: DTMFTestPrefix", "123456", "85")},
         {{"DTMFTestPrefix", 0, "85"}}},
        {"subset NONE, capped", {{"MacroSubset", "MacroSubset", "NONE"}}, {}, {{"MacroSubset", 0, "001090"}}},
        {"subset NONE with EEPROM",
         {withEEPROM, {"MacroSubset", "MacroSubset", "NONE"}},
         {},
         {{"MacroSubset", 0, "001105"}}},
        {"subset above 90, capped", {{"MacroSubset", "MacroSubset", "095100"}}, {}, {{"MacroSubset", 0, "090090"}}},
        {"subset above 90 with EEPROM",
         {withEEPROM, {"MacroSubset", "MacroSubset", "095100"}},
         {},
         {{"MacroSubset", 0, "095100"}}},
        {"subset reversed",
         {{"MacroSubset", "MacroSubset", "010005"}},
         {error(sc + "Macro Subset: Range not valid -- DAT item: MacroSubset", "010005", "001105")},
         {{"MacroSubset", 0, "001090"}}},
        {"subset switch",
         {{"MacroSubset", "MacroSubsetEnable", "yes"}},
         {error(sc + "Macro Subset: Enable not valid -- DAT item: MacroSubsetEnable", "yes", "0")}},
        {"selections",
         {{"DTMFMuteDigitSelect", "DTMFMuteDigitSelect", "3"},
          {"WindDirectionSelect", "WindDirectionSelect", "2"},
          {"ISDSelect", "ISDSelect", "2"},
          {"DR1Select", "DR1Select", "x"},
          {"VoiceResponse", "VoiceResponse", ""}},
         {error(sc + "DTMF Mute Select not valid -- DAT item: DTMFMuteDigitSelect", "3", "1"),
          error(sc + "Wind Direction Select not valid -- DAT item: WindDirectionSelect", "2", "1"),
          error(sc + "ISD Select not valid -- DAT item: ISDSelect", "2", "0"),
          error(sc + "DR1Select not valid -- DAT item: DR1Select", "x", "0"),
          error(sc + "Voice Response Select not valid -- DAT item: VoiceResponse", "", "1")},
         {{"DTMFMuteDigitSelect", 0, "1"}, {"ISDSelect", 0, "0"}, {"VoiceResponse", 0, "1"}}},
        {"missing mute selection",
         {{"DTMFMuteDigitSelect", "DTMFMuteDigitSelect", std::nullopt}},
         {},
         {{"DTMFMuteDigitSelect", 0, "1"}}},
    });
    EXPECT_EQ(store.DTMFMuteDigitSelectChanged, 0); // the last load defaulted nothing
    // A defaulted ISD selection sets only its own flag.
    load({{"ISDSelect", "ISDSelect", "2"}}, true);
    EXPECT_EQ(store.ISDSelectChanged, Changed);
    EXPECT_EQ(store.SpecialCodesChanged, 0);
    // An empty pad-test prefix is defaulted and, unlike the ISD selection, sets
    // SpecialCodesChanged.
    load({{"PadTest", "DTMFTestPrefix", ""}}, true);
    EXPECT_EQ(store.SpecialCodesChanged, Changed);
}
