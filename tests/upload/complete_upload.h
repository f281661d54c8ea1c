#pragma once
// A complete upload of the complete DAT fixtures, for each combination of
// equipment options that changes the groups: the store loaded from the
// fixture, a channel that traces what the engine asks (with the unlock and
// lock codes as they are at that moment), and the golden files that pin
// the result.
#include "fake_controller.h"
#include "recording_channel.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/store.h"
#include "temp_folder.h"
#include "upload/engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace complete_upload {

struct Combo {
    const char* name;
    const char* fixture;
    bool rtc, eeprom, ze7, dvr;
    int steps; // the progress total of a complete upload
};

// With none of the options, then the four totals the upload dialog sets:
// external EEPROM and the voice-recorder tables, with each board and both.
inline const Combo Combos[] = {
    {"NoOptions", "complete_options_off.dat", false, false, false, false, 671},
    {"EepromAndTables", "complete_options_on.dat", false, true, false, true, 703},
    {"RtcBoard", "complete_options_on.dat", true, true, false, true, 793},
    {"AutopatchBoard", "complete_options_on.dat", false, true, true, true, 1010},
    {"BothBoards", "complete_options_on.dat", true, true, true, true, 1100},
};

inline std::string sourceFile(const std::string& relative) { return std::string(VERIVI_SOURCE_DIR) + "/" + relative; }

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

inline std::string goldenPath(const Combo& c, const char* mode)
{
    return sourceFile(std::string("tests/upload/golden/complete_") + c.name + "_" + mode + ".txt");
}

inline std::string codeKeys(const std::string& code, const std::string& terminator)
{
    std::string keys;
    for (char c : code)
        keys += std::string(" ") + c;
    return keys + " " + terminator;
}

// The recording channel with the codes an unlock, lock or close plays.
class TracingChannel : public RecordingChannel {
public:
    explicit TracingChannel(bool dtmf) : RecordingChannel(dtmf) {}
    bool unlock(int port) override
    {
        RecordingChannel::unlock(port);
        const auto& s = Declarations::store;
        calls.back() += " |" + codeKeys(s.CurrentPortUnlock[port], s.Terminator);
        return true;
    }
    bool lock() override
    {
        RecordingChannel::lock();
        calls.back() += " |" + codeKeys(Declarations::store.Lock, Declarations::store.Terminator);
        return true;
    }
    void close() override
    {
        RecordingChannel::close();
        if (dtmf())
            calls.back() += " |" + codeKeys(Declarations::store.Lock, Declarations::store.Terminator);
    }
};

// The steps done, as the progress display learns them.
struct StepCounter : Link::Progress {
    int steps = 0;
    void begin(const std::string&, const std::string&, int) override {}
    void step(int done) override { steps = done; }
    void end() override {}
    bool cancelRequested() const override { return false; }
    void clearCancel() override {}
};

// The program folder, the tables, and the fixture loaded into the store
// with the combination's options.
class CompleteUploadTest : public ::testing::TestWithParam<Combo> {
protected:
    TempFolder dir;

    void SetUp() override { load(GetParam()); }
    void TearDown() override
    {
        Declarations::ClearData();
        Declarations::store.FileLoaded = false;
        Declarations::store.HasRTC = Declarations::store.HasEEPROM = false;
        Declarations::store.HasZE7 = Declarations::store.DVRWrite = false;
    }

    void load(const Combo& c)
    {
        using namespace Declarations;
        static const bool tables = [] {
            Startup::InitProgram();
            return true;
        }();
        (void)tables;
        dir.write("complete.dat", readFile(sourceFile(std::string("tests/store/fixtures/") + c.fixture)));
        ClearData();
        store.ProgramVersion = "7.70";
        store.ProgramVersionPrefix = "77";
        store.DatFilePath = dir.file("complete.dat");
        {
            ScriptedDialogs quiet; // a complete fixture loads without a box
            FileLoad();
        }
        ASSERT_TRUE(store.FileLoaded);
        // Options the fixture has and the combination has not are switched
        // off in the store only; their values stay and go unused.
        store.HasRTC = c.rtc;
        store.HasEEPROM = c.eeprom;
        store.HasZE7 = c.ze7;
        store.DVRWrite = c.dvr;
    }

    // The traced calls of a complete upload.
    std::vector<std::string> trace(bool dtmf)
    {
        TracingChannel ch(dtmf);
        StepCounter steps;
        ScriptedDialogs boxes; // DTMF with the tables notes their absence
        EXPECT_EQ(Upload::SendUpdate(Upload::Context{Declarations::store, true, ""}, ch, steps), Upload::Outcome::Done);
        EXPECT_EQ(steps.steps, GetParam().steps);
        return ch.calls;
    }
};

// The lines of a serial trace, without the "line " before each.
inline std::vector<std::string> linesOf(const std::vector<std::string>& calls)
{
    std::vector<std::string> lines;
    for (const std::string& c : calls)
        if (c.starts_with("line "))
            lines.push_back(c.substr(5));
    return lines;
}

} // namespace complete_upload
