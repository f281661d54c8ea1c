#pragma once
// The one in-memory copy of the controller's configuration, with its change
// flags, the editors' edit states and the file, version and option state.
// Every item is text, as the DAT file holds it; arrays are indexed from 1.
#include "store/indexed.h"

#include <optional>
#include <string>
#include <string_view>

namespace Declarations {

// Edit state of a tab editor with no unapplied edits.
constexpr int NoEdits = -1;
// Change-flag value of an item changed since the last upload.
constexpr int Changed = -1;

struct Items {
#define TEXT(n) std::string n;
#define TEXTS(n, c) Indexed<std::string, c> n;
#define FLAG(n) int n = 0;
#define FLAGS(n, c) Indexed<int, c> n;
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
    bool operator==(const Items&) const = default;
};

struct EditStates {
    int TimersEditState = NoEdits;
    int CourtesyEditState = NoEdits;
    int MacrosEditState = NoEdits;
    int AnalogEditState = NoEdits;
    int IDEditState = NoEdits;
    int MessageMacrosEditState = NoEdits;
    int SchedulerEditState = NoEdits;
    int DTMFEditState = NoEdits;
    int Alarms_RemoteEditState = NoEdits;
    int SpecialCodesEditState = NoEdits;
    int PortSwitchesEditState = NoEdits;
    bool operator==(const EditStates&) const = default;
};

struct Store : Items, EditStates {
    // File state (never written to the DAT file)
    std::string DatFilePath;
    std::string PreviousDatFilePath;
    bool DataSaved = true;
    bool LoadedFromDownload = false;
    bool FileLoaded = false;
    std::string ErrorLogPath;
    bool LoadErrorsFound = false;
    bool LoadWarningsFound = false;
    bool OldVoiceIDKeyFound = false;
    bool LockTerminatorConflict = false;

    // Version state
    std::string ProgramVersion;
    std::string ProgramVersionPrefix;
    std::string FirmwareVersion;
    std::string Converted;

    // Equipment options
    bool HasRTC = false;
    bool HasEEPROM = false;
    bool HasZE7 = false;
    bool DVRWrite = false;

    bool operator==(const Store&) const = default;
};

// The program's one store.
extern Store store;

// The item a text of items is: its key stem and index (0 for a single item).
// Nothing for a text that is no item of items.
struct ItemName {
    std::string_view stem;
    int index = 0;
};
std::optional<ItemName> NameOf(const Items& items, const std::string& text);

// Empties every item, sets every change flag to 0 and every edit state to -1,
// empties FirmwareVersion, FileLoaded false, DataSaved true. The file state,
// the program version, Converted and the equipment options stay.
void ClearData();

} // namespace Declarations
