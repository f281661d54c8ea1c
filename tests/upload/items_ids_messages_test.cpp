// Identifiers, identifier extras, message macros, DTMF memories, the
// voice-recorder tables and the CW identifiers: store values in, exact lines
// and keys out.
#include "item_table.h"

using namespace Upload;
using namespace item_table;

TEST(IdMessageItems, StoreValuesGiveTheirLinesAndKeys)
{
    // clang-format off
    run({
        {"voice identifier: speech codes, unknown words left out", false,
         [](auto& s) {
             // Each known word becomes a three-digit code, and the unknown word is dropped. "ZERO
             // NOSUCHWORD ONE" therefore gives "000" and "001" after "2*8004" and the identifier
             // digit "1".
             s.InitialID1[2] = "ZERO NOSUCHWORD ONE";
             changed(s.InitialID1Changed[2]);
         },
         "InitialID1(2)", 9, {"2*80041000001"}, "11 8 0 0 4 1 0 0 0 0 0 1 D"},
        {"pending identifier 3 of no known word", true, [](auto& s) { s.PendingID3[1] = "NONE"; }, "PendingID3(1)",
         9, {"1*80062"}, "11 8 0 0 6 2 D"},
        {"CW speed", true, [](auto& s) { s.CWSpeed[3] = "20"; }, "CWSpeed(3)", 9, {"3*800020"}, "11 8 0 0 0 2 0 D"},
        {"a single CW tone: four digits", true,
         [](auto& s) {
             // With the second tone "0", only the first tone goes out, padded to four digits
             // ("0500"). The next row shows two tones giving eight digits, "05000800".
             s.CWTone1[1] = "500";
             s.CWTone2[1] = "0";
         },
         "CWTones(1)", 9, {"1*80010500"}, "11 8 0 0 1 0 5 0 0 D", 2},
        {"two CW tones, only tone 2 changed", false,
         [](auto& s) {
             s.CWTone1[2] = "500";
             s.CWTone2[2] = "800";
             changed(s.CWTone2Changed[2]);
         },
         "CWTones(2)", 9, {"2*800105000800"}, "11 8 0 0 1 0 5 0 0 0 8 0 0 D", 2},
        {"extras of identifier 2 of port 3: selector 2 on the line, 6 in tones", false,
         [](auto& s) {
             // The line carries the identifier number 2, but the keys carry 6. The two rows below
             // give the other pairs: identifier 1 is 1 in both, and identifier 3 is 3 on the line
             // and 8 in keys.
             s.ID2Extras[3] = "5";
             changed(s.ID2ExtrasChanged[3]);
         },
         "ID2Extras(3)", 15, {"3*800725"}, "11 8 0 0 7 6 5 D"},
        {"extras of identifier 1 of port 1", true, [](auto& s) { s.ID1Extras[1] = "2"; }, "ID1Extras(1)", 15,
         {"1*800712"}, "11 8 0 0 7 1 2 D"},
        {"extras of identifier 3 of port 2", true, [](auto& s) { s.ID3Extras[2] = "0"; }, "ID3Extras(2)", 15,
         {"2*800730"}, "11 8 0 0 7 8 0 D"},
        {"speech enable", true, [](auto& s) { s.SpeechEnable[2] = "1"; }, "SpeechEnable(2)", 15, {"2*80081"},
         "11 8 0 0 8 1 D"},
        {"constant identifier", true, [](auto& s) { s.ConstantID[3] = "0"; }, "ConstantID(3)", 15, {"3*80090"},
         "11 8 0 0 9 0 D"},
        {"empty message: nothing after the number", false,
         [](auto& s) {
             // "NONE STORED" sends just the message number, padded to "03", with nothing after it.
             s.MessageMacro[3] = "NONE STORED";
             changed(s.MessageMacroChanged[3]);
         },
         "MessageMacro(3)", 16, {"1*210303"}, "11 2 1 0 3 0 3 D"},
        {"message of nine words", true,
         [](auto& s) { s.MessageMacro[40] = "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE"; }, "MessageMacro(40)", 16,
         {"1*210340001002003004005006007008009"},
         "11 2 1 0 3 4 0 0 0 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0 7 0 0 8 0 0 9 D"},
        {"message 70 of the RTC board", true,
         [](auto& s) {
             // Message 70 exists only with HasRTC. Its single word "ZERO" gives "000".
             s.HasRTC = true;
             s.MessageMacro[70] = "ZERO";
         },
         "MessageMacro(70)", 16, {"1*210370000"}, "11 2 1 0 3 7 0 0 0 0 D"},
        {"DTMF memory without its blanks", false,
         [](auto& s) {
             // The blanks in "1 2 3" are removed before sending, giving "123" after memory number
             // "02".
             s.DTMF[2] = "1 2 3";
             changed(s.DTMFMemoryChanged[2]);
         },
         "DTMF(2)", 17, {"1*210502123"}, "11 2 1 0 5 0 2 1 2 3 D"},
        {"empty DTMF memory: no digits", true, [](auto& s) { s.DTMF[20] = "NONE STORED"; }, "DTMF(20)", 17,
         {"1*210520"}, "11 2 1 0 5 2 0 D"},
        {"DTMF memory 50 of the RTC board, letters upper-cased in tones", true,
         [](auto& s) {
             // The serial line keeps "*a#" exactly as stored, but the keys upper-case the letter
             // to "A".
             s.HasRTC = true;
             s.DTMF[50] = "*a#";
         },
         "DTMF(50)", 17, {"1*210550*a#"}, "11 2 1 0 5 5 0 * A # D"},
        {"DTMF duration", true, [](auto& s) { s.DTMFDur = "10"; }, "DTMFDur", 17, {"1*210610"}, "11 2 1 0 6 1 0 D"},
        {"DTMF delay", true, [](auto& s) { s.DTMFDelay = "5"; }, "DTMFDelay", 17, {"1*21075"}, "11 2 1 0 7 5 D"},
        {"CW identifier: two-digit codes", false,
         [](auto& s) {
             // Each CW entry gives a two-digit code, so the three entries "W 1 A" give six digits
             // after the identifier digit "9".
             s.CWID1[1] = "W 1 A";
             changed(s.CWID1Changed[1]);
         },
         "CWID1(1)", 26, {"1*8002910121"}, "11 8 0 0 2 9 1 0 1 2 1 D"},
        {"CW identifier: an unknown entry contributes nothing", true, [](auto& s) { s.CWID2[3] = "W % SK"; },
         "CWID2(3)", 26, {"3*80039160"}, "11 8 0 0 3 9 1 6 0 D"},
    });
    // clang-format on
}

// With firmware "5.1", RTC-board messages above 40 and memories above 20 wait for the RTC and
// pause 100 ms after. Items below those limits, and any item under firmware "5.0" or an empty
// firmware text, wait for the usual acknowledgement with no pause.
TEST(IdMessageItems, RtcBoardMessagesAndMemoriesWaitForTheBoardWithFirmware51)
{
    Declarations::Store s = baseStore();
    s.HasRTC = true;
    struct {
        const char* firmware;
        const char* item;
        Wait wait;
        int after;
    } cases[] = {
        {"5.1", "MessageMacro(40)", Wait::Ack, 0}, {"5.1", "MessageMacro(41)", Wait::Rtc, 100},
        {"5.0", "MessageMacro(70)", Wait::Ack, 0}, {"5.1", "DTMF(20)", Wait::Ack, 0},
        {"5.1", "DTMF(21)", Wait::Rtc, 100},       {"", "DTMF(50)", Wait::Ack, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.item);
        const auto plan = buildPlan(Context{s, true, c.firmware});
        const Item* item = find(plan, c.item);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->lines.size(), 1u);
        EXPECT_EQ(item->lines[0].wait, c.wait);
        EXPECT_EQ(item->lines[0].pauseAfterMs, c.after);
    }
    // Every message waits 150 ms before it goes, and 10 ms between its line and the wait.
    const auto plan = buildPlan(Context{s, true, ""});
    const Item* message = find(plan, "MessageMacro(1)");
    EXPECT_EQ(message->pauseBeforeMs, 150);
    EXPECT_EQ(message->lines[0].pauseBeforeWaitMs, 10);
}

TEST(IdMessageItems, VoiceRecorderTablesOnlyInACompleteUploadWithTheOption)
{
    Declarations::Store s = baseStore();
    s.DVRSeconds[1] = "12";
    s.DVRSeconds[128] = "7";
    s.DVRTracks[1] = "3";
    s.DVRRowsUsed[20] = "44";
    // order()[24] is the 25th group. Only the complete flag changes between calls, and the option
    // and ISD values are read from s each time.
    auto tables = [&](bool complete) { return buildGroup(order()[24], Context{s, complete, ""}); };
    // While DVRWrite is off, the group is built with no items at all.
    EXPECT_TRUE(tables(true).items.empty()); // without the option: nothing, no steps

    s.DVRWrite = true;
    struct {
        const char* isd;
        size_t seconds;
    } cases[] = {{"1", 128}, {"0", 64}, {"", 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isd);
        s.ISDSelect = c.isd;
        const Group g = tables(true);
        ASSERT_EQ(g.items.size(), c.seconds + 40);
        // The first seconds row is "1*9091", then number "1", then "*12".
        EXPECT_EQ(texts(g.items[0]), std::vector<std::string>{"1*90911*12"});
        EXPECT_EQ(texts(g.items[c.seconds - 1]).at(0).rfind("1*9091" + std::to_string(c.seconds) + "*", 0), 0u);
        // The first row after the seconds rows is "1*9092", then "01" and the track count "3". The
        // last row is "1*9093", then "20" and "44".
        EXPECT_EQ(texts(g.items[c.seconds]), std::vector<std::string>{"1*9092013"});
        EXPECT_EQ(texts(g.items.back()), std::vector<std::string>{"1*90932044"});
        // However many rows there are, the group counts only two steps.
        EXPECT_EQ(totalSteps({g}), 2);
        for (const Item& item : g.items) {
            EXPECT_TRUE(item.selected);
            // These rows have no DTMF form and no changed flags, so nothing marks them for a
            // selective upload.
            EXPECT_FALSE(item.dtmfForm);
            EXPECT_TRUE(item.flags.empty());
        }
    }
    s.ISDSelect = "1";
    EXPECT_EQ(texts(tables(true).items[127]), std::vector<std::string>{"1*9091128*7"});
    // A selective upload never sends them, but their steps stay in the order.
    const Group selective = tables(false);
    EXPECT_EQ(totalSteps({selective}), 2);
    for (const Item& item : selective.items)
        EXPECT_FALSE(item.selected) << item.name;
}

TEST(IdMessageItems, OrderAndStepsWithAndWithoutTheRtcBoard)
{
    Declarations::Store s = baseStore();
    auto names = [&](int group) {
        std::vector<std::string> out;
        for (const Item& item : buildGroup(order()[size_t(group - 1)], Context{s, true, ""}).items)
            out.push_back(item.name);
        return out;
    };
    const std::vector<std::string> idPass = {"InitialID1(1)", "InitialID2(1)", "InitialID3(1)", "PendingID1(1)",
                                             "PendingID2(1)", "PendingID3(1)", "CWSpeed(1)",    "CWTones(1)"};
    // Group 9 has eight items per port, twenty-four in all, and port 1's eight come first.
    const auto ids = names(9);
    ASSERT_EQ(ids.size(), 24u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 8), idPass);
    // Group 15 has five items per port, fifteen in all, repeating per port in the order shown.
    const auto extras = names(15);
    ASSERT_EQ(extras.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(extras.begin(), extras.begin() + 6),
              (std::vector<std::string>{"ID1Extras(1)", "ID2Extras(1)", "ID3Extras(1)", "SpeechEnable(1)",
                                        "ConstantID(1)", "ID1Extras(2)"}));
    EXPECT_EQ(names(26),
              (std::vector<std::string>{"CWID1(1)", "CWID2(1)", "CWID1(2)", "CWID2(2)", "CWID1(3)", "CWID2(3)"}));

    // The speech enable and the constant identifier each end a DTMF pass.
    const Group g15 = buildGroup(order()[14], Context{s, true, ""});
    // Only the speech enable (index 3) and the constant identifier (index 4) lock after them.
    EXPECT_TRUE(g15.items[3].lockAfter);
    EXPECT_TRUE(g15.items[4].lockAfter);
    EXPECT_FALSE(g15.items[2].lockAfter);

    struct {
        bool rtc;
        int messages, memories;
    } cases[] = {{false, 40, 22}, {true, 70, 52}};
    for (const auto& c : cases) {
        s.HasRTC = c.rtc;
        EXPECT_EQ(totalSteps({buildGroup(order()[15], Context{s, true, ""})}), c.messages);
        EXPECT_EQ(totalSteps({buildGroup(order()[16], Context{s, true, ""})}), c.memories);
        EXPECT_EQ(names(17).back(), "DTMFDelay");
    }
    // These groups take the same number of steps as they have items.
    EXPECT_EQ(totalSteps({buildGroup(order()[8], Context{s, true, ""})}), 24);
    EXPECT_EQ(totalSteps({buildGroup(order()[14], Context{s, true, ""})}), 15);
    EXPECT_EQ(totalSteps({buildGroup(order()[25], Context{s, true, ""})}), 6);
}
