#pragma once
// The four reads out of the controller over the serial cable: the main
// memory image, the autopatch-board and RTC-board images (each written line
// by line into its memory-image file) and the firmware version. Each opens
// the port when needed, polls with window events running between passes,
// and always runs its closing sequence.
#include <string>

namespace Link {

// Result codes of the transfers.
constexpr int TransferDone = 0;
constexpr int TransferFailed = 8;

// Lines the main transfer writes at most when the controller sends no end
// marker.
constexpr int MainImageLineLimit = 4547;

// Paths of the three memory-image files the transfers write and the
// decoders read.
extern std::string Memfile;
extern std::string APMemfile;
extern std::string RTCMemfile;

// Set by the progress window's Cancel; a memory transfer that sees it ends
// as cancelled and clears it.
extern bool DownloadCancel;

// Main memory into Memfile.
int VU40Download();
// Autopatch-board memory into APMemfile.
int APDownload();
// RTC-board memory into RTCMemfile.
int RTCDownload();
// The firmware version into store.FirmwareVersion.
int VersionDownload();

// The progress window the memory transfers show; widget-free here, a
// window (or nothing) listens.
struct TransferProgressSink {
    virtual ~TransferProgressSink() = default;
    virtual void begin(const std::string& caption, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void end() = 0;
};
// Installs s (not owned) and returns the previous sink; nullptr for none.
TransferProgressSink* setTransferProgressSink(TransferProgressSink* s);
TransferProgressSink* transferProgressSink();

// The step text of the running (or last) transfer.
const std::string& TransferStepText();

} // namespace Link
