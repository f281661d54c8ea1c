#pragma once
// The four reads out of the controller over the serial cable: the main
// memory image, the autopatch-board and RTC-board images (each written line
// by line into its memory-image file) and the firmware version. Each opens
// the port when needed, polls with window events running between passes,
// and always runs its closing sequence.
#include "link/exchange.h"
#include "link/progress.h"

#include <optional>
#include <string>
#include <vector>

namespace Link {

// Result codes of the transfers.
constexpr int TransferDone = 0;
constexpr int TransferFailed = 8;
// The user cancelled the transfer; it has said so, the cables are not to blame.
constexpr int TransferCancelled = 18;

// Lines the main transfer writes at most when the controller sends no end
// marker.
constexpr int MainImageLineLimit = 4547;

// The stage text of a memory transfer.
constexpr const char* TransferStage = "Downloading Data";

// Paths of the three memory-image files the transfers write and the
// decoders read.
extern std::string Memfile;
extern std::string APMemfile;
extern std::string RTCMemfile;

// The memory transfers show their steps on progress; a cancel request seen
// there ends a transfer as cancelled and is cleared.
// Main memory into Memfile.
int VU40Download(Progress& progress = NoProgress());
// Autopatch-board memory into APMemfile.
int APDownload(Progress& progress = NoProgress());
// RTC-board memory into RTCMemfile.
int RTCDownload(Progress& progress = NoProgress());
// The firmware version into store.FirmwareVersion.
int VersionDownload();

// The step text of the running (or last) transfer.
const std::string& TransferStepText();

// What the transfers make of the bytes the controller sends, apart from the
// port, so every way the bytes may be cut into reads can be tried on it.

// The main transfer's lines: every complete line (ended by CR LF) is
// written, until an end marker ("Complete" or "+") arrives, wherever it
// arrives, or MainImageLineLimit lines have been written.
class MainImageLines {
public:
    // Takes one read; returns the lines it completes, to be written in order.
    std::vector<std::string> take(const std::string& chunk);
    bool ended() const { return ended_; }
    int written() const { return written_; }

private:
    std::string kept_;
    int written_ = 0;
    bool ended_ = false;
};

// A board transfer's end: "Complete", also when it comes cut over reads.
class BoardEnd {
public:
    // True once the reads taken so far have brought "Complete".
    bool take(const std::string& chunk);

private:
    std::string tail_;
};

// The answer to the EEPROM probe, from the first read that brought any:
// its first three characters without blanks around them, and whether it
// begins with "+".
struct ProbeAnswer {
    std::string code;
    bool plus = false;
};
ProbeAnswer ReadProbeReply(const std::string& firstRead);

} // namespace Link
