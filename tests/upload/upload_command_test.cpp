// The upload command's checks before the dialog opens: the file, the version
// question, and in serial mode the probe and version reads against the fake
// controller.
#include "upload/upload_command.h"

#include "link/link_settings.h"
#include "link/load_eram.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/option_menus.h"
#include "store/settings_file.h"
#include "store/store.h"

#include "fake_controller.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Declarations;
using FC = FakeController;

namespace {

// A file as a save writes it, made with every option fitted and then saved
// with them off, so turning external EEPROM on reports nothing.
void writeDat(const TempFolder& dir)
{
    // The version section uses CR LF line ends like the other DAT files the tests load. All three
    // option flags start at 1, so the save below writes every option's items into the file.
    dir.write("c.dat",
              "[Version]\r\nFirmwareVersion=770\r\nConverted=770\r\nHasRTC=1\r\nHasEEPROM=1\r\n"
              "HasZE7=1\r\nDVRWrite=0\r\n");
    // Lives until writeDat returns, so it covers the load and save below; the EEPROM test uses the
    // same guard for a reload that may offer a report.
    AnswerNo quiet;
    // Reads store.DatFilePath, which SetUp sets before it calls writeDat; calling writeDat first
    // would load the wrong path.
    FileLoad();
    // An ASSERT in a void helper leaves only this helper, not the test, so SetUp checks the
    // outcome again through store.FileLoaded.
    ASSERT_TRUE(FileWrite());
    // The flags are cleared on disk only after the save, so the items stay in the file while its
    // flags say the options are absent; the second load below takes that state into the store.
    for (const char* option : {"HasRTC", "HasEEPROM", "HasZE7"})
        WriteSetting("Version", option, "0", dir.file("c.dat"));
    FileLoad();
}

// Each test gets a fresh temp folder, a scripted fake controller with a link bound to it, and
// scripted dialogs; the host's callbacks record what the command does instead of opening a real
// dialog.
class UploadCommand : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{1};
    // Declared after the fake because members are built in declaration order, so the link is built
    // from an already constructed controller.
    ControllerLink link{fc};
    ScriptedDialogs dialogs;
    int shown = 0;
    std::string rtcVersion; // as the dialog was shown with it
    // Counts calls to the host's second callback; the EEPROM test expects one call per reload of
    // the file.
    int unloads = 0;
    // The fourth callback stands where the upload dialog opens: it counts the call, keeps the RTC
    // version passed to it and returns false.
    Upload::UploadHost host{[] { return 0; },
                            [this] { ++unloads; },
                            [] {},
                            [this](const std::string& rtc) {
                                ++shown;
                                rtcVersion = rtc;
                                return false;
                            },
                            {}};

    void SetUp() override
    {
        // store is global, so each test starts from a default Store rather than what the last test
        // left.
        store = Store();
        // The prefix appears in the version question as "77xx", and a DAT version of 760 differs
        // from it.
        store.ProgramVersionPrefix = "77";
        store.DatFilePath = dir.file("c.dat");
        writeDat(dir);
        ASSERT_TRUE(store.FileLoaded);
        // The EEPROM test relies on this starting state: only a YES probe can turn the flag on.
        ASSERT_FALSE(store.HasEEPROM);
        optionMenus = {};
        // A nonzero port takes the serial path with the probe and version reads; tests that set it
        // to 0 take the tone path, which opens the dialog without any serial exchange.
        ComPort = 1;
        SerialDelay = 0;
    }
    void TearDown() override
    {
        // The serial test leaves the port open, because only the dialog's run would close it, so
        // it is closed here before the next test.
        Link::ClosePort();
        ComPort = 0;
        store = Store();
        optionMenus = {};
    }
    // The replies are scripted in the order the command sends its lines; the version line gets two
    // replies because the command sends it twice.
    void answerController(const std::string& probe, const std::string& version, const std::string& rtc)
    {
        fc.onLine(Upload::ProbeCode, {FC::say(probe)});
        fc.onLine("1GetVersion", {FC::say(version), FC::say(version)});
        fc.onLine("1GetRTCVersion", {FC::say(rtc)});
    }
    // Reads the file on disk, so checks see what was written, not what the store holds.
    std::string datKey(const std::string& key) { return ReadSetting("Version", key, store.DatFilePath); }
};

} // namespace

TEST_F(UploadCommand, NoFileNoUpload)
{
    store.FileLoaded = false;
    // With no file loaded the command stops at its first check: one error box, no dialog, and
    // nothing written to the controller.
    Upload::mnuVU40Upload_Click(host);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Controller Update Error");
    EXPECT_EQ(dialogs.messages()[0].text, "You do not have a DAT file open to be loaded to the controller");
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(fc.received(), "");
}

TEST_F(UploadCommand, DtmfModeOpensTheDialogAtOnce)
{
    // Port 0 means tones, so no serial line is sent and the dialog opens with no version reads.
    ComPort = 0;
    Upload::mnuVU40Upload_Click(host);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(fc.received(), "");
}

TEST_F(UploadCommand, VersionQuestions)
{
    ComPort = 0;
    const std::string before = dir.read("c.dat");
    // An empty firmware version triggers the "not defined" form of the question.
    store.FirmwareVersion.clear();
    dialogs.answer(Dialogs::No);
    Upload::mnuVU40Upload_Click(host);
    EXPECT_EQ(shown, 0);
    // Answering No leaves the file byte for byte as it was and the dialog closed.
    EXPECT_EQ(dir.read("c.dat"), before);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "VERSION DIFFERENCE");
    // DefaultButton2 makes No the default answer.
    EXPECT_EQ(dialogs.messages()[0].style, Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2);
    // rfind with position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(dialogs.messages()[0].text.rfind(
                  "The Firmware version is not defined\r\nThis Verivi is for Firmware version: 77xx\r\n\r\n", 0),
              0u);

    // After Yes the file records VeriviVersion 7.65 while its FirmwareVersion stays 770.
    dialogs.answer(Dialogs::Yes);
    Upload::mnuVU40Upload_Click(host);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(datKey("VeriviVersion"), "7.65");
    EXPECT_EQ(datKey("FirmwareVersion"), "770");

    // A version that differs from the 77 prefix turns the question Critical; after Yes the file
    // records VeriviVersion 770 and FirmwareVersion 770, while the store keeps 760.
    store.FirmwareVersion = "760";
    dialogs.answer(Dialogs::Yes);
    Upload::mnuVU40Upload_Click(host);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(dialogs.messages().back().style, Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2);
    EXPECT_NE(dialogs.messages().back().text.find("This DAT file is for Firmware version 760\r\n"), std::string::npos);
    EXPECT_EQ(datKey("VeriviVersion"), "770");
    EXPECT_EQ(datKey("FirmwareVersion"), "770");
    EXPECT_EQ(store.FirmwareVersion, "760");
}

TEST_F(UploadCommand, SerialProbeAndVersionsThenTheDialog)
{
    answerController("NO", "7", "5.1+");
    // The second reply arrives in two pieces, "77" and "2\r\n+"; the store ends with 772, so the
    // command keeps the second read, joins its pieces and drops the CR LF and +.
    fc.onLine("1GetVersion", {FC::say("770\r\n+"), FC::split({"77", "2\r\n+"})});
    Upload::mnuVU40Upload_Click(host);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialogs.messages().empty());
    // Two empty lines come first, then the probe, the repeated "4*67786" line, both version reads
    // and the RTC read.
    EXPECT_EQ(fc.lines(),
              (std::vector<std::string>{"", "", Upload::ProbeCode, "4*67786", "4*67786", "1GetVersion", "1GetVersion",
                                        "1GetRTCVersion"}));
    EXPECT_EQ(store.FirmwareVersion, "772");
    // The RTC reply "5.1+" reaches the dialog without its trailing +.
    EXPECT_EQ(rtcVersion, "5.1");
    EXPECT_EQ(LoadEram::EEPROMProbeReply, "NO");
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(SerialControl::main().isOpen()); // the dialog's run closes it
}

// The number is quoted as read, with "7." in front, so a reply of 750 is shown as 7.750 against a
// minimum of 7.65.
TEST_F(UploadCommand, TooOldFirmwareIsRefusedWithItsNumber)
{
    answerController("NO", "750\r\n+", "5.0+");
    Upload::mnuVU40Upload_Click(host);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "The firmware version installed in your VU40 is 7.750 This version Verivi "
              "is not compatible - Firmware Version must be 7.65 or later.");
    EXPECT_EQ(dialogs.messages()[0].style, int(Dialogs::Information));
}

TEST_F(UploadCommand, SilenceAtAnyReadIsATimeout)
{
    // silentAt 0 leaves everything unanswered, 1 answers only the probe, and 2 answers the probe
    // and the versions but not the RTC read. Every case must end in the same timeout box.
    for (int silentAt = 0; silentAt < 3; ++silentAt) {
        SCOPED_TRACE(silentAt);
        // Each pass needs a fresh fake on port 2, and the port must be closed so the command opens
        // the new fake rather than the last one.
        FakeController quiet{2};
        ComPort = 2;
        Link::ClosePort();
        ControllerLink quietLink{quiet};
        if (silentAt > 0)
            quiet.onLine(Upload::ProbeCode, {FC::say("NO")});
        if (silentAt > 1)
            quiet.onLine("1GetVersion", {FC::say("770+"), FC::say("770+")});
        // Clears the boxes of the earlier pass so each pass counts exactly one; shown is never
        // reset, and it stays 0 across all passes.
        dialogs.clear();
        Upload::mnuVU40Upload_Click(host);
        EXPECT_EQ(shown, 0);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Serial Timeout");
        EXPECT_EQ(dialogs.messages()[0].text,
                  "Unable to establish connection with controller. Please check serial "
                  "connection and press OK to continue.");
        Link::ClosePort();
    }
}

TEST_F(UploadCommand, ExternalEepromFoundKeepsTheStoreAndTheFlags)
{
    // An unsaved edit: the reload forced by a YES probe must keep it and its Changed flag.
    store.HangTime1[2] = "77"; // an unsaved edit
    store.HangTime1Changed[2] = Changed;
    store.DataSaved = false;
    answerController("YES\r\n", "770+", "5.0+");
    {
        AnswerNo quiet; // the reload may offer its report of defaulted items
        Upload::mnuVU40Upload_Click(host);
    }
    EXPECT_EQ(shown, 1);
    // The store and the file both gain the flag, the reload is counted once, and the option menu
    // shows Yes.
    EXPECT_TRUE(store.HasEEPROM);
    EXPECT_EQ(datKey("HasEEPROM"), "1");
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(store.HangTime1[2], "77");
    EXPECT_EQ(store.HangTime1Changed[2], Changed);
    EXPECT_FALSE(store.DataSaved);
    EXPECT_TRUE(optionMenus.EEPROM.yesChecked);
    EXPECT_FALSE(optionMenus.EEPROM.noChecked);

    // The file already says so: nothing is reloaded.
    answerController("YES\r\n", "770+", "5.0+");
    // Once the file already says HasEEPROM=1, a second YES causes no reload, so unloads stays 1.
    Upload::mnuVU40Upload_Click(host);
    EXPECT_EQ(unloads, 1);
}

TEST_F(UploadCommand, AReloadThatFailsBeyondRepairEndsTheProgramBeforeTheVersionReads)
{
    answerController("YES\r\n", "770+", "5.0+");
    // Removed first, because mkdir fails if anything already exists at the path.
    std::filesystem::remove(dir.file("error.log"));
    ASSERT_EQ(::mkdir(dir.file("error.log").c_str(), 0755), 0); // the reload's report cannot be written

    // Ending the program happens before the version reads, so the dialog never opens and no
    // 1GetVersion line is sent.
    EXPECT_EQ(Upload::mnuVU40Upload_Click(host), Upload::CommandEnd::EndProgram);

    EXPECT_EQ(shown, 0);
    EXPECT_EQ(fc.count("1GetVersion"), 0);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages().back().text.find("The program will now terminate."), std::string::npos);
}
