/*
 * Tests ShowSystemError, which formats the current exception into one critical box, and the error
 * log. The log calls go in the order OpenErrorLog, WriteErrorLogHeader, WriteErrorLog,
 * CloseErrorLog. Error entries set store.LoadErrorsFound, and Warning entries set
 * LoadWarningsFound and are marked WARNING ONLY.
 */
#include "platform/program_folder.h"
#include "scripted_dialogs.h"
#include "store/error_log.h"
#include "store/store.h"
#include "store/system_error.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <regex>

using namespace Declarations;

TEST(SystemError, ShowsNumberDescriptionLocationAndExtraInOneCriticalBox)
{
    ScriptedDialogs dialogs;
    try {
        Errors::raise(Errors::FileNotFound);
    } catch (...) {
        // A raised Verivi error gives its own number and text; with an empty third part the
        // location is just "module: procedure", and the path gets its own paragraph.
        ShowSystemError("Declarations", "ReadSetting", "", "/tmp/x.dat");
    }
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        // Any other exception shows number 51 with its what() text; the third part is added to the
        // location, and an empty path leaves an empty paragraph.
        ShowSystemError("LoadEram", "LoadEram", "Macros", "");
    }
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "***** Verivi SYSTEM ERROR *****");
    EXPECT_EQ(boxes[0].style, Dialogs::Critical | Dialogs::OKOnly);
    EXPECT_EQ(boxes[0].text,
              "Error Number = 53\r\nError = File not found\r\nLocation = Declarations: ReadSetting\r\n\r\n"
              "/tmp/x.dat\r\n\r\nPlease save this information for support assistance");
    EXPECT_EQ(boxes[1].text,
              "Error Number = 51\r\nError = boom\r\nLocation = LoadEram: LoadEram: Macros\r\n\r\n\r\n\r\n"
              "Please save this information for support assistance");
}

TEST(ErrorLog, HeaderEntriesAndKinds)
{
    TempFolder dir;
    store.ErrorLogPath = ProgramFolder::file("error.log");
    for (bool download : {false, true}) {
        store.DatFilePath = dir.file("r.dat");
        store.LoadedFromDownload = download;
        store.LoadErrorsFound = store.LoadWarningsFound = false;
        OpenErrorLog();
        WriteErrorLogHeader();
        // An Error entry sets only LoadErrorsFound; a Warning then sets LoadWarningsFound.
        WriteErrorLog("Hang Time not valid -- DAT item: HangTime1(1)\r\nValue received is 'x'\r\n"
                      "Value has been defaulted to 50",
                      Error);
        EXPECT_TRUE(store.LoadErrorsFound);
        EXPECT_FALSE(store.LoadWarningsFound);
        WriteErrorLog("Adjusted", Warning);
        EXPECT_TRUE(store.LoadWarningsFound);
        CloseErrorLog();

        std::string text = dir.read("error.log");
        std::string source = download ? "Download from controller into file: " : "Load of file: ";
        // The source line depends on LoadedFromDownload; the time is eight digits and four digits,
        // and each entry starts with a blank line and 42 asterisks.
        std::regex expected("RESULTS OF dat EDIT/VALIDATION\r\n" + source + dir.file("r.dat")
                            + "\r\nInitiated at: [0-9]{8} [0-9]{4}\r\n"
                              "\r\n\\*{42}\r\nHang Time not valid -- DAT item: HangTime1\\(1\\)\r\n"
                              "Value received is 'x'\r\nValue has been defaulted to 50\r\n"
                              "\r\n\\*{42}\r\nWARNING ONLY\r\nAdjusted\r\n");
        EXPECT_TRUE(std::regex_match(text, expected)) << text;
    }
}

TEST(ErrorLog, AReportRemovedDuringALoadIsStartedAgain)
{
    TempFolder dir;
    store.ErrorLogPath = ProgramFolder::file("error.log");
    OpenErrorLog();
    WriteErrorLogHeader();
    // Removing the log after the header makes the next entry start a new file that holds only that
    // entry.
    std::remove(store.ErrorLogPath.c_str());
    WriteErrorLog("Entry", Error);
    CloseErrorLog();
    EXPECT_EQ(dir.read("error.log"), "\r\n" + std::string(42, '*') + "\r\nEntry\r\n");
}

TEST(ErrorLog, AReportThatCannotBeCreatedRaisesPathFileAccessError)
{
    TempFolder dir;
    dir.write("file", "");
    // The path runs through a regular file, so the log cannot be created and PathFileAccessError
    // is raised.
    store.ErrorLogPath = dir.file("file/error.log");
    try {
        OpenErrorLog();
        FAIL();
    } catch (const VeriviError& e) {
        EXPECT_EQ(e.number(), Errors::PathFileAccessError);
    }
}
