// The decoding window shows each decoder's caption and phase while it runs
// and is hidden again afterwards, whatever the outcome.
#include "eram_image.h"
#include "link/load_eram.h"
#include "link/ui/decode_progress.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {
// Notes what the window showed when each decode began.
class Watched : public DecodeProgressWindow {
public:
    // Calls the base first, so the record catches the title, phase and visibility that the
    // decoder's begin has just set. Each decode adds one "title|phase|shown" or
    // "title|phase|hidden" entry.
    void begin(const std::string& caption, const std::string& stage, int total) override
    {
        DecodeProgressWindow::begin(caption, stage, total);
        seen.push_back(windowTitle().toStdString() + "|" + phaseText().toStdString() + "|"
                       + (isVisible() ? "shown" : "hidden"));
    }
    std::vector<std::string> seen;
};
} // namespace

// Four decodes share one window. The main decode's window is hidden again once it returns. The
// failed main decode of a missing file still adds a fourth entry, so begin runs even when the file
// cannot be read.
TEST(DecodeProgress, ShowsCaptionAndPhaseOfEachDecoderThenHides)
{
    TempFolder dir;
    Startup::InitProgram();
    Declarations::ClearData();
    EramImage().write(dir.file("download.mem"));
    dir.write("ap.mem", "RR2\r\n");
    dir.write("rtc.mem", "T305123\r\n");
    {
        Watched window;
        EXPECT_EQ(LoadEram::LoadEram(dir.file("download.mem"), window), LoadEram::Decoded);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(LoadEram::LoadAPEram(dir.file("ap.mem"), window), LoadEram::Decoded);
        EXPECT_EQ(LoadEram::LoadRTCEram(dir.file("rtc.mem"), window), LoadEram::Decoded);
        {
            // Scoped to the failing decode, so only that decode's error box is answered by these
            // scripted dialogs.
            ScriptedDialogs dialogs;
            EXPECT_EQ(LoadEram::LoadEram(dir.file("missing.mem"), window), LoadEram::Failed);
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.seen,
                  (std::vector<std::string>{
                      "Decoding ERAM|Decoding Controller Data|shown",
                      "Decode AP|Decoding Autopatch Data|shown",
                      "Decode RTC|Decoding RTC Data|shown",
                      "Decoding ERAM|Decoding Controller Data|shown",
                  }));
    }
    // Without a window the decoders run alone.
    EXPECT_EQ(LoadEram::LoadAPEram(dir.file("ap.mem")), LoadEram::Decoded);
}
