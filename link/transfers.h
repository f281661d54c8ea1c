#pragma once
// The four reads out of the controller over the serial cable: the main
// memory image, the autopatch-board and RTC-board images (each written line
// by line into its memory-image file) and the firmware version. Each opens
// the port when needed, polls with window events running between passes,
// and always runs its closing sequence.
#include "link/progress.h"

#include <string>

namespace Link {

// Result codes of the transfers.
constexpr int TransferDone = 0;
constexpr int TransferFailed = 8;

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

} // namespace Link
