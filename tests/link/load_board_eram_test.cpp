// The autopatch-board and RTC-board images: tagged lines into their tables.
#include "link/load_eram.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace LoadEram;
using Declarations::store;

namespace {

// Each test starts from InitProgram followed by Declarations::ClearData. Its image text is written
// to a file in a temporary folder and then decoded, so the decoder always reads a real file.
class Boards : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
    }

    // The text is written under a fixed name, which replaces any earlier text, and is passed to
    // LoadAPEram without a progress argument. The decoder's status is returned so tests can
    // compare it with Decoded or Failed.
    int ap(const std::string& text)
    {
        dir.write("apdownload.mem", text);
        return LoadAPEram(dir.file("apdownload.mem"));
    }
    // This does the same as ap for the RTC decoder, using its own file name so the two images
    // never share a file.
    int rtc(const std::string& text)
    {
        dir.write("rtcdownload.mem", text);
        return LoadRTCEram(dir.file("rtcdownload.mem"));
    }

    TempFolder dir;
};

} // namespace

// Each tagged line is a two-letter tag, a three-digit slot and a value. RA fills AutoDial, RT
// fills TollRestrict, and RS and RR fill single fields with no slot. For example, RT100976 sets
// TollRestrict[100] to "976". Lines the autopatch decoder does not store, such as RI and Complete,
// cause no report.
TEST_F(Boards, AutopatchTags)
{
    std::string text;
    // Enough untagged lines that the tagged ones lie far into the file.
    for (int i = 0; i < 300; ++i)
        text += "\r\n";
    text += "RA0075551234\r\n"
            "RA200*9#\r\n"
            "RA003\r\n"
            "RT0011900\r\n"
            "RT100976\r\n"
            "RS 12A\r\n"
            "RR4\r\n"
            "RI0011234\r\n"
            "RA0075559999\r\n"
            "Complete\r\n";
    // ScriptedDialogs records the message boxes raised while it exists, so an empty record means
    // no line was reported.
    ScriptedDialogs dialogs;
    EXPECT_EQ(ap(text), Decoded);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(store.AutoDial[7], "5559999"); // a later line for a slot wins
    EXPECT_EQ(store.AutoDial[200], "*9#");
    EXPECT_EQ(store.AutoDial[3], "");
    EXPECT_EQ(store.AutoDial[1], "");
    EXPECT_EQ(store.TollRestrict[1], "1900");
    EXPECT_EQ(store.TollRestrict[100], "976");
    EXPECT_EQ(store.AnswerCode, " 12A");
    EXPECT_EQ(store.RingNumber, "4");
}

// Each memory line holds a seven-character frequency, a two-character CTCSS and one character each
// for CTCSS mode and radio mode. T1nn fills memory nn+10, T2nn fills message macro nn+40 and T3nn
// fills DTMF memory nn+20. The \xFF literal is split so the following 121 is not read as more hex
// digits. The T305 line is really T30512305, and its trailing 05 is removed because it repeats the
// line number.
TEST_F(Boards, RTCTags)
{
    rtc("T1051465202\xFF"
        "121\r\n"
        "T1301A6520200 0\r\n"
        "T201*001*002*2\n"
        "T230*190*1\n"
        "T305123"
        "05\r"
        "T306123\r"
        "T307999"
        "07\r"
        "T3C\r\n"
        "-\r\n"
        "Timeout\r\n"
        "Complete\r\n");
    EXPECT_EQ(store.FreqString[15], "1465202");
    EXPECT_EQ(store.CTCSS[15], std::string("\xFF") + "1");
    EXPECT_EQ(store.CTCSSMode[15], "2");
    EXPECT_EQ(store.RadioMode[15], "1");
    EXPECT_EQ(store.FreqString[40], "1165202");
    EXPECT_EQ(store.CTCSS[40], "00");
    EXPECT_EQ(store.CTCSSMode[40], " ");
    EXPECT_EQ(store.RadioMode[40], "0");
    EXPECT_EQ(store.MessageMacro[41], "ONE TWO ");
    EXPECT_EQ(store.MessageMacro[70], "REPEATER ");
    EXPECT_EQ(store.DTMF[25], "1 2 3 ");
    EXPECT_EQ(store.DTMF[26], "1 2 3 ");
    EXPECT_EQ(store.DTMF[27], "9 9 9 ");
}

// T107 is stored as given even when short, while a blank frequency gives NONE. T309 has digits
// 1209, and losing the trailing 09 leaves 1 2. fFixFrequencyText turns each non-digit into 1, so
// 14A.2 x gives 1411211.
TEST_F(Boards, RTCEdgeValues)
{
    store.MessageMacro[42] = "KEPT";
    ScriptedDialogs dialogs;
    EXPECT_EQ(rtc("T202*001*0\r\n" // a count of 0 leaves the macro as it was
                  "T203*001*255*2\r\n" // an unknown code adds just its blank
                  "T10712\r\n" // short memory line
                  "T108       \r\n" // no frequency digit: an empty memory
                  "T3091209\r\n"), // digits that end with the line number lose them
              Decoded);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(store.MessageMacro[42], "KEPT");
    EXPECT_EQ(store.MessageMacro[43], "ONE  ");
    EXPECT_EQ(store.FreqString[17], "12");
    EXPECT_EQ(store.CTCSS[17], "");
    EXPECT_EQ(store.FreqString[18], "NONE");
    EXPECT_EQ(store.DTMF[29], "1 2 ");
    EXPECT_EQ(fFixFrequencyText("14A.2 x"), "1411211");
    EXPECT_EQ(fFixFrequencyText(""), "");
}

// A bad line is skipped while the good lines around it are still stored. A whole download raises
// one box, which names the first bad line by its 1-based number and gives the count of skipped
// lines. In the autopatch text these are the out-of-range slot 201, the missing slot, slot 101 and
// the letters in place of a slot, which makes four.
TEST_F(Boards, BadLinesAreSkippedAndReportedOnce)
{
    ScriptedDialogs dialogs;
    EXPECT_EQ(ap("RA0011111\r\n"
                 "RA2012222\r\n" // slot 201
                 "RA\r\n" // no slot
                 "RT1013333\r\n" // slot 101
                 "RTabc4444\r\n"
                 "RT0025555\r\n"
                 "RR3\r\n"),
              Decoded);
    EXPECT_EQ(store.AutoDial[1], "1111");
    EXPECT_EQ(store.TollRestrict[2], "5555");
    EXPECT_EQ(store.RingNumber, "3");
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "***** Verivi SYSTEM ERROR *****");
    EXPECT_NE(boxes[0].text.find("Line 2: slot 201 is outside 1 to 200"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("Location = LoadEram: LoadAPEram\r\n"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("Error in Autopatch download\r\n4 lines were skipped"), std::string::npos);

    // The recorded boxes are cleared so the RTC download is counted on its own. Its five bad lines
    // are memory 41, macro 71, the missing count, the extra words and DTMF 51, while T301 is still
    // decoded.
    dialogs.clear();
    EXPECT_EQ(rtc("T1311465202000\r\n" // memory 41
                  "T2311*001*1\r\n" // message macro 71
                  "T201*001*x\r\n" // no count
                  "T202*001*3\r\n" // more words than fields
                  "T331123\r\n" // DTMF memory 51
                  "T30112301\r\n"),
              Decoded);
    EXPECT_EQ(store.DTMF[21], "1 2 3 ");
    boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Location = LoadEram: LoadRTCEram\r\n"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("Error in RTC download\r\n5 lines were skipped"), std::string::npos);
}

// A missing file should report Error Number 53, and a folder opened in place of a file should
// report 75. Each decoder is called directly with an explicit Link::NoProgress(), must return
// Failed and must show exactly one box.
TEST_F(Boards, MissingOrUnreadableFileFails)
{
    std::filesystem::create_directory(dir.file("folder.mem"));
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {{"none.mem", "Error Number = 53"}, {"folder.mem", "Error Number = 75"}};
    for (const auto& c : cases)
        for (auto decode : {LoadAPEram, LoadRTCEram}) {
            SCOPED_TRACE(c.name);
            ScriptedDialogs dialogs;
            EXPECT_EQ(decode(dir.file(c.name), Link::NoProgress()), Failed);
            auto boxes = dialogs.messages();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find(c.error), std::string::npos) << boxes[0].text;
        }
}
