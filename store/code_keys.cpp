/*
 * Writes [Unlock] keys to the DAT file in one IniFile batch. When the write fails, it reports the
 * reason and marks the data unsaved, and WriteCodeKeysOrReport runs the two steps in order.
 */
#include "store/code_keys.h"

#include "platform/dialogs.h"
#include "platform/inifile.h"

namespace Declarations {

bool WriteCodeKeys(const Store& store, const KeyValues& keys, std::string& why)
{
    if (store.DatFilePath.empty())
        return true;
    // An exception from opening or committing the batch is caught, and its text becomes the
    // reason.
    try {
        IniFile::Batch batch(store.DatFilePath);
        for (const auto& [key, value] : keys)
            batch.set("Unlock", key, value);
        if (batch.commit(&why))
            return true;
    } catch (const std::exception& e) {
        why = e.what();
    }
    // A failed commit may give no reason; a general one is supplied so the box never shows an
    // empty reason.
    if (why.empty())
        why = "The file could not be written.";
    return false;
}

void ReportCodesNotWritten(Store& store, const std::string& why)
{
    store.DataSaved = false;
    Dialogs::MsgBox("The codes could not be written to the DAT file\r\n" + store.DatFilePath + "\r\n\r\n" + why
                        + "\r\n\r\nVerivi still holds them: save the DAT file (or use Save As) before you exit.",
                    Dialogs::OKOnly | Dialogs::Exclamation, "Codes Not Saved");
}

bool WriteCodeKeysOrReport(Store& store, const KeyValues& keys)
{
    std::string why;
    if (WriteCodeKeys(store, keys, why))
        return true;
    ReportCodesNotWritten(store, why);
    return false;
}

} // namespace Declarations
