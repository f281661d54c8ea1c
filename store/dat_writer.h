#pragma once
// Saving the whole configuration store into the DAT file named by
// store.DatFilePath, in the fixed order of sections and keys.

namespace Declarations {

// Told when a save starts and ends: the window layer shows the "Saving
// Database" wait window through it; the headless core passes none.
struct SaveNotice {
    virtual ~SaveNotice() = default;
    virtual void saving(bool visible) = 0;
};

// Writes every key in one pass and replaces the file atomically: keys the
// writer does not write (larger equipment, unknown keys) stay as the file
// holds them. True, and DataSaved true, only when the file was written; a
// failure is reported in boxes and leaves the file as it was. notice, when
// given, hears saving(true) before the write and saving(false) however it
// ends.
bool FileWrite(SaveNotice* notice = nullptr);

} // namespace Declarations
