/*
 * Drives the whole converter through Form1::Form_Load, using scripted dialogs and a recording wait
 * window, then checks the files on disk. The chosen .dat file must stay byte for byte as it was.
 * The _converted copy must have renumbered macro codes, version marks of 770 and every macro key.
 * ScriptedDialogs plays the answers queued with openFile and answer in order and records every box
 * shown, so each test's queue is also the sequence of questions it expects. RecordingWait counts
 * shows, event pumps and closes, and it lets a test act at those moments, for example to lock the
 * copy midway.
 */
#include "converter/form1.h"
#include "converter/ui/wait.h"
#include "platform/inifile.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// The fixture mixes cases. Macro(1) is renumbered, Macro(2) holds words, Macro(3) has a double
// blank, Macro(4) is absent and Macro(5) holds a non-number. MacroCode, VoiceID and Timers keys
// lie outside the conversion and must stay as read.
const std::string club =
    "[Version]\r\nVeriviVersion=738\r\nFirmwareVersion=738\r\nConverted=738\r\nHasRTC=1\r\nHASEEPROM=1\r\n"
    "[Timers]\r\nHangTime1(1)=50\r\n"
    "[Macros]\r\n"
    "Macro(1)=87 95 102 109 331 336 334\r\n"
    "Macro(2)=none stored\r\n"
    "Macro(3)=87  95\r\n"
    "Macro(5)=87 abc\r\n"
    "ShortMacro(7)=115 338\r\n"
    "ExtendedMacro(15)=094 101\r\n"
    "MacroCode(1)=87\r\n"
    "[ID]\r\nVoiceID1(1)=087 095\r\n";

// These three texts are compared exactly, so any change to the converter's wording has to be made
// here too.
const std::string askContinue = "Your orginal dat file will be untouched but a copy will be made, named ";
const std::string refused =
    "This dat file has already been converted for use with Version 7.66. Please choose another file";
const std::string another = "Would you like to convert another .dat file?";

// "<missing>" marks an absent key, which differs from a key that is present with an empty value,
// as Macro(4) expects.
std::string raw(const std::string& file, const char* section, const std::string& key)
{
    return IniFile::read(file, section, key).value_or("<missing>");
}

class RecordingWait : public WaitWindow {
public:
    void show() override
    {
        ++shows;
        open = true;
        if (onShow)
            onShow();
    }
    void letEventsRun() override
    {
        // Events may only be pumped while the window is shown. A pump before show or after close
        // fails the test.
        EXPECT_TRUE(open);
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    void close() override
    {
        ++closes;
        open = false;
        if (onClose)
            onClose();
    }
    std::function<void()> onShow;
    std::function<void(int)> onPump;
    std::function<void()> onClose;
    int shows = 0, pumps = 0, closes = 0;
    bool open = false;
};

// A RecordingWait passed to several runs keeps adding to its counts, and the refusal test relies
// on this when it expects shows to be 1.
void run(WaitWindow& wait)
{
    Form1 form(wait);
    form.Form_Load();
}

} // namespace

TEST(Converter, ConvertsACopyAndLeavesTheOriginalByteIdentical)
{
    TempFolder dir;
    dir.write("club.dat", club);
    // An older copy is already present. The onShow check below shows it has been overwritten with
    // the original bytes by the time the wait window appears.
    dir.write("club_converted.dat", "[Macros]\r\nMacro(1)=an earlier copy\r\n");
    const std::string copy = dir.file("club_converted.dat");

    ScriptedDialogs d;
    // Queued answers: the file, Yes to continue, then No to converting another.
    d.openFile(dir.file("club.dat")).answer(Dialogs::Yes).answer(Dialogs::No);
    RecordingWait wait;
    size_t boxesAtClose = 0;
    wait.onShow = [&] { EXPECT_EQ(dir.read("club_converted.dat"), club); };
    wait.onClose = [&] { boxesAtClose = d.shown().size(); };
    run(wait);

    // Three boxes in all: the file dialog and two message boxes.
    ASSERT_EQ(d.shown().size(), 3u);
    EXPECT_EQ(d.shown()[0].kind, ShownBox::OpenFile);
    EXPECT_EQ(d.shown()[0].title, "Open Verivi Data File");
    auto boxes = d.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, askContinue + copy + ". Do you wish to continue?");
    EXPECT_EQ(boxes[0].style, Dialogs::YesNo);
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(boxes[1].text, another);
    EXPECT_EQ(boxes[1].title, "Conversion Complete!");
    EXPECT_EQ(boxes[1].style, Dialogs::YesNo);
    EXPECT_EQ(wait.shows, 1);
    EXPECT_EQ(wait.closes, 1);
    // 105 matches the 40 Macro, 50 ShortMacro and 15 ExtendedMacro keys the copy must hold.
    EXPECT_EQ(wait.pumps, 105);
    EXPECT_EQ(boxesAtClose, 2u) << "the wait window closes before the last box";

    EXPECT_EQ(dir.read("club.dat"), club);

    struct Expect {
        const char* section;
        const char* key;
        const char* value;
    };
    // In Macro(1), 87 becomes 331, 95 becomes 92, 102 becomes 100, 109 becomes 108, 331 becomes
    // 87, 336 becomes 698, and 334 is kept. Each converted value gains a leading blank. Texts are
    // upper-cased, so "none stored" becomes " NONE STORED". The double blank in Macro(3) and ABC
    // in Macro(5) leave those texts unconverted, without the blank.
    const Expect expected[] = {
        {"Macros", "Macro(1)", " 331 92 100 108 87 698 334"},
        {"Macros", "Macro(2)", " NONE STORED"},
        {"Macros", "Macro(3)", "87  95"},
        {"Macros", "Macro(4)", ""},
        {"Macros", "Macro(5)", "87 ABC"},
        {"Macros", "ShortMacro(7)", " 114 700"},
        {"Macros", "ExtendedMacro(15)", " 338 98"},
        {"Macros", "MacroCode(1)", "87"},
        {"Version", "VeriviVersion", "770"},
        {"Version", "FirmwareVersion", "770"},
        {"Version", "Converted", "770"},
        {"Version", "HasRTC", "1"},
        {"Timers", "HangTime1(1)", "50"},
        {"ID", "VoiceID1(1)", "087 095"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(raw(copy, e.section, e.key), e.value) << e.key;
    // Every Macro(1..40), ShortMacro(1..50) and ExtendedMacro(1..15) key is written, even those
    // absent from the source.
    for (auto [stem, count] : {std::pair{"Macro", 40}, {"ShortMacro", 50}, {"ExtendedMacro", 15}})
        for (int i = 1; i <= count; ++i)
            EXPECT_NE(raw(copy, "Macros", std::string(stem) + "(" + std::to_string(i) + ")"), "<missing>") << stem << i;
    // This raw-text check shows the copy uses CRLF line ends and no blank around "=", so the
    // leading blank belongs to the value itself.
    EXPECT_NE(dir.read("club_converted.dat").find("\r\nMacro(1)= 331 92 100 108 87 698 334\r\n"), std::string::npos);
}

TEST(Converter, AFileConvertedOnceIsRefusedTheSecondTime)
{
    TempFolder dir;
    dir.write("club.dat", club);
    RecordingWait wait;
    {
        ScriptedDialogs d;
        d.openFile(dir.file("club.dat")).answer(Dialogs::Yes).answer(Dialogs::No);
        run(wait);
    }
    const std::string converted = dir.read("club_converted.dat");
    ASSERT_EQ(raw(dir.file("club_converted.dat"), "Version", "Converted"), "770");

    // Retry goes back to the file dialog; Cancel ends.
    ScriptedDialogs d;
    // Each refused run answers Yes to the copy prompt and then Retry or Cancel on the refusal box.
    // That makes boxes 1 and 3 the refusals.
    d.openFile(dir.file("club_converted.dat")).answer(Dialogs::Yes).answer(Dialogs::Retry);
    d.openFile(dir.file("club_converted.dat")).answer(Dialogs::Yes).answer(Dialogs::Cancel);
    run(wait);

    auto boxes = d.messages();
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t i : {1u, 3u}) {
        EXPECT_EQ(boxes[i].text, refused);
        EXPECT_EQ(boxes[i].style, Dialogs::RetryCancel);
        EXPECT_EQ(boxes[i].title, "");
    }
    // shows stays 1 from the first run: a refused file never shows the wait window.
    EXPECT_EQ(wait.shows, 1);
    EXPECT_FALSE(dir.exists("club_converted_converted.dat"));
    EXPECT_EQ(dir.read("club_converted.dat"), converted);
    EXPECT_EQ(dir.read("club.dat"), club);
}

TEST(Converter, OnlyFilesMarkedBefore766AreConverted)
{
    struct Case {
        const char* versionLine;
        bool converted;
    };
    // A missing, zero, junk or below-766 marker converts; 766, 7.66 and above are refused. "7.7"
    // converts because it normalises to 77.
    const Case cases[] = {
        {"", true},
        {"Converted=0\r\n", true},
        {"Converted=738\r\n", true},
        {"Converted=765\r\n", true},
        {"Converted=7.7\r\n", true},
        {"Converted=junk\r\n", true},
        {"Converted=766\r\n", false},
        {"Converted=7.66\r\n", false},
        {"Converted=770\r\n", false},
        {"Converted=801\r\n", false},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string file = std::string("[Version]\r\n") + c.versionLine + "[Macros]\r\nMacro(1)=87\r\n";
        dir.write("old.dat", file);
        ScriptedDialogs d;
        // For a refused file, the second answer goes to the refusal box instead of the
        // convert-another question.
        d.openFile(dir.file("old.dat")).answer(Dialogs::Yes).answer(c.converted ? Dialogs::No : Dialogs::Cancel);
        RecordingWait wait;
        run(wait);
        ASSERT_EQ(d.messages().size(), 2u) << c.versionLine;
        EXPECT_EQ(d.messages()[1].text, c.converted ? another : refused) << c.versionLine;
        EXPECT_EQ(dir.exists("old_converted.dat"), c.converted) << c.versionLine;
        if (c.converted) {
            // The single code 87 becomes " 331".
            EXPECT_EQ(raw(dir.file("old_converted.dat"), "Macros", "Macro(1)"), " 331") << c.versionLine;
        }
        EXPECT_EQ(dir.read("old.dat"), file);
    }
}

// Byte-order marks an editor put in front of [Version] are no part of it:
// the copy keeps the file's EEPROM flag, converts its extended macros, and
// is refused as converted when it is chosen again.
TEST(Converter, ByteOrderMarksInFrontOfTheFileAreNoPartOfIt)
{
    const std::string mark = "\xEF\xBB\xBF";
    // The second body uses LF line ends and the key spelled HasEEPROM. The copy is still expected
    // to begin with "[Version]" and CRLF.
    for (const char* body : {"[Version]", "[Version]\nHasEEPROM=1\n[Macros]\nExtendedMacro(1)=87\n"}) {
        for (int marks = 1; marks <= 3; ++marks) {
            SCOPED_TRACE(std::to_string(marks) + " marks before " + body);
            TempFolder dir;
            std::string file;
            for (int i = 0; i < marks; ++i)
                file += mark;
            file += body;
            dir.write("club.dat", file);
            ScriptedDialogs d;
            // The first run answers Yes to convert another file. That second pick is the copy
            // itself, which must be refused.
            d.openFile(dir.file("club.dat")).answer(Dialogs::Yes).answer(Dialogs::Yes);
            d.openFile(dir.file("club_converted.dat")).answer(Dialogs::Yes).answer(Dialogs::Cancel);
            RecordingWait wait;
            run(wait);
            ASSERT_EQ(d.messages().size(), 4u);
            EXPECT_EQ(d.messages()[1].text, another);
            EXPECT_EQ(d.messages()[3].text, refused);
            EXPECT_FALSE(dir.exists("club_converted_converted.dat"));
            const std::string copy = dir.read("club_converted.dat");
            EXPECT_TRUE(copy.starts_with("[Version]\r\n")) << copy.substr(0, 20);
            const IniFile::Document converted = IniFile::Document::parse(copy);
            EXPECT_EQ(converted.get("Version", "Converted"), "770");
            const bool eeprom = std::string(body).find("HasEEPROM") != std::string::npos;
            // A body without the EEPROM key must gain none in the copy. With it,
            // ExtendedMacro(1)=87 becomes " 331"; without it, the value is written empty.
            EXPECT_EQ(converted.get("Version", "HasEEPROM"), eeprom ? std::optional<std::string>("1") : std::nullopt);
            EXPECT_EQ(converted.get("Macros", "ExtendedMacro(1)"), eeprom ? " 331" : "");
            EXPECT_EQ(dir.read("club.dat"), file);
        }
    }
}

TEST(Converter, WithoutEepromTheExtendedMacrosAreWrittenEmpty)
{
    const std::string extended = "ExtendedMacro(1)=87\r\nExtendedMacro(2)=95\r\n";
    // A missing key, 0 and a non-number all count as no EEPROM, and the key matches whatever its
    // letter case.
    for (const char* eeprom : {"", "HASEEPROM=0\r\n", "hasEEPROM=abc\r\n"}) {
        TempFolder dir;
        dir.write("big.dat", std::string("[Version]\r\nHASEEPROM=1\r\n[Macros]\r\n") + extended);
        dir.write("small.dat", std::string("[Version]\r\n") + eeprom + "[Macros]\r\n" + extended);

        // The second file is converted in the same run, after one with EEPROM.
        ScriptedDialogs d;
        d.openFile(dir.file("big.dat")).answer(Dialogs::Yes).answer(Dialogs::Yes);
        d.openFile(dir.file("small.dat")).answer(Dialogs::Yes).answer(Dialogs::No);
        RecordingWait wait;
        run(wait);

        EXPECT_EQ(raw(dir.file("big_converted.dat"), "Macros", "ExtendedMacro(1)"), " 331") << eeprom;
        EXPECT_EQ(raw(dir.file("big_converted.dat"), "Macros", "ExtendedMacro(2)"), " 92") << eeprom;
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(raw(dir.file("small_converted.dat"), "Macros", "ExtendedMacro(" + std::to_string(i) + ")"), "")
                << eeprom << i;
        // Each converted file shows the wait window once, so two conversions give 2.
        EXPECT_EQ(wait.shows, 2);
    }
}

TEST(Converter, ACopyThatCannotBeMadeStopsWithAnError)
{
    struct Case {
        const char* name;
        std::function<void(TempFolder&)> block;
    };
    // Two ways to block the copy: a read-only file already at its path, and a directory with its
    // name. For the directory, before stays empty, so the content check below is skipped.
    const Case cases[] = {
        {"read-only copy",
         [](TempFolder& dir) {
             dir.write("club_converted.dat", "locked");
             ::chmod(dir.file("club_converted.dat").c_str(), 0444);
         }},
        {"folder in the way",
         [](TempFolder& dir) { std::filesystem::create_directories(dir.file("club_converted.dat/inside")); }},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("club.dat", club);
        c.block(dir);
        std::string before =
            std::filesystem::is_directory(dir.file("club_converted.dat")) ? "" : dir.read("club_converted.dat");

        ScriptedDialogs d;
        d.openFile(dir.file("club.dat")).answer(Dialogs::Yes);
        RecordingWait wait;
        run(wait);

        auto boxes = d.messages();
        // Only the continue prompt and the failure box appear, and the wait window never opens.
        ASSERT_EQ(boxes.size(), 2u) << c.name;
        EXPECT_EQ(boxes[1].style, Dialogs::OKOnly | Dialogs::Critical) << c.name;
        EXPECT_EQ(boxes[1].title, "Conversion Failed") << c.name;
        EXPECT_NE(boxes[1].text.find("The copy " + dir.file("club_converted.dat") + " could not be made"),
                  std::string::npos)
            << boxes[1].text;
        EXPECT_EQ(wait.shows, 0) << c.name;
        EXPECT_EQ(dir.read("club.dat"), club) << c.name;
        if (!before.empty()) {
            EXPECT_EQ(dir.read("club_converted.dat"), before) << c.name;
        }
    }
}

TEST(Converter, TheCopyIsWrittenOnceAndAFailedWriteRemovesIt)
{
    TempFolder dir;
    dir.write("club.dat", club);
    ScriptedDialogs d;
    d.openFile(dir.file("club.dat")).answer(Dialogs::Yes);
    RecordingWait wait;
    std::string copyMidway;
    wait.onPump = [&](int pump) {
        // Locking the copy at this point makes the later write fail with EACCES. All pumps still
        // run, the window closes once, and the copy is deleted.
        if (pump == 50) { // among the short macros: nothing is on disk yet
            copyMidway = dir.read("club_converted.dat");
            ::chmod(dir.file("club_converted.dat").c_str(), 0444);
        }
    };
    run(wait);

    EXPECT_EQ(copyMidway, club);
    auto boxes = d.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Conversion Failed");
    EXPECT_EQ(boxes[1].style, Dialogs::OKOnly | Dialogs::Critical);
    EXPECT_NE(boxes[1].text.find("could not be written (" + std::string(std::strerror(EACCES))
                                 + "), so nothing was converted"),
              std::string::npos)
        << boxes[1].text;
    EXPECT_NE(boxes[1].text.find("has been removed"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(wait.pumps, 105);
    EXPECT_EQ(wait.closes, 1);
    EXPECT_FALSE(dir.exists("club_converted.dat"));
    EXPECT_EQ(dir.read("club.dat"), club);
}

TEST(Converter, CancellingWritesNothing)
{
    TempFolder dir;
    dir.write("club.dat", club);
    RecordingWait wait;
    {
        ScriptedDialogs d;
        // An empty name from the file dialog ends the run without any box.
        d.openFile("");
        run(wait);
        EXPECT_TRUE(d.messages().empty());
    }
    {
        ScriptedDialogs d;
        // Answering No at the continue prompt ends the run after that one box.
        d.openFile(dir.file("club.dat")).answer(Dialogs::No);
        run(wait);
        EXPECT_EQ(d.messages().size(), 1u);
    }
    EXPECT_EQ(wait.shows, 0);
    EXPECT_FALSE(dir.exists("club_converted.dat"));
    EXPECT_EQ(dir.read("club.dat"), club);
}

// The Qt wait window exists only between show and close. Its message, including the run of blanks,
// is compared exactly.
TEST(WaitWindow, ShowsItsMessageOnlyWhileOpen)
{
    QtWaitWindow wait;
    EXPECT_EQ(wait.window(), nullptr);
    wait.show();
    ASSERT_NE(wait.window(), nullptr);
    EXPECT_TRUE(wait.window()->isVisible());
    EXPECT_EQ(wait.window()->message(), QStringLiteral("Please wait while your      file is converted"));
    wait.letEventsRun();
    wait.close();
    EXPECT_EQ(wait.window(), nullptr);
}
