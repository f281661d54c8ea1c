#pragma once
// Doubles for the shell's commands: a host that records what the commands
// ask of the main window, and a DAT reader/writer over a tiny file format
// (section Version of an initialisation file) that is enough to see what was
// loaded and written.
#include "shell/shell_host.h"
#include "store/option_menus.h"
#include "store/settings_file.h"
#include "store/store.h"

#include <string>
#include <vector>

struct RecordingHost : Shell::ShellHost {
    int guardResult = 0;
    int guardCalls = 0;
    int unloads = 0;
    int shownLoads = 0;
    int shownAgain = 0;
    int recentChanges = 0;
    int optionMenusShown = 0;
    int serialCloses = 0;
    bool ended = false;
    int exitCode = -1;
    std::string caption;
    Shell::WindowPlacement place{15000, 9000, 600, 1200, 0};

    int fCheckUnappliedChanges() override
    {
        ++guardCalls;
        return guardResult;
    }
    void fUnloadForms() override
    {
        ++unloads;
        Declarations::ClearData();
    }
    void setCaption(const std::string& c) override { caption = c; }
    void showLoadedFile() override { ++shownLoads; }
    void showFileAgain() override { ++shownAgain; }
    void recentFilesChanged() override { ++recentChanges; }
    void showOptionMenus() override { ++optionMenusShown; }
    Shell::WindowPlacement placement() const override { return place; }
    void closeSerialPort() override { ++serialCloses; }
    void endProgram(int code) override
    {
        ended = true;
        exitCode = code;
    }
};

// Loads section Version of store.DatFilePath; writes the firmware version
// and "Saved=<n>" there.
struct TinyDatFile {
    std::vector<std::string> loads; // paths loaded
    std::vector<std::string> writes; // paths written
    bool failWrites = false;

    Shell::DatFileAccess access()
    {
        return {[this](const std::optional<Declarations::VersionKey>& option) { return load(option); },
                [this] { return write(); }};
    }
    // "Fatal=1" makes a load that fails beyond repair.
    Declarations::LoadResult load(const std::optional<Declarations::VersionKey>& option = std::nullopt)
    {
        using namespace Declarations;
        loads.push_back(store.DatFilePath);
        ClearData();
        auto value = [&](const char* key) {
            return option && option->key == key ? option->value : ReadSetting("Version", key, store.DatFilePath);
        };
        auto flag = [&](const char* key) { return value(key) == "1"; };
        store.HasRTC = flag("HasRTC");
        store.HasZE7 = flag("HasZE7");
        store.HasEEPROM = flag("HasEEPROM");
        store.DVRWrite = flag("DVRWrite");
        store.LockTerminatorConflict = flag("Conflict");
        store.FirmwareVersion = value("FirmwareVersion");
        store.FileLoaded = !store.FirmwareVersion.empty();
        // As the reader does: the option menus show the file's options.
        auto pair = [](bool on) { return OptionMenuPair{true, on, !on}; };
        optionMenus = {pair(store.HasRTC), pair(store.HasZE7), pair(store.HasEEPROM), pair(store.DVRWrite)};
        if (flag("Fatal")) {
            store.FileLoaded = false;
            return LoadResult::Fatal;
        }
        if (!store.FileLoaded)
            return LoadResult::Refused;
        // As the reader does: the option reaches the file with a load that succeeded.
        if (option)
            WriteSetting("Version", option->key, option->value, store.DatFilePath);
        return LoadResult::Loaded;
    }
    bool write()
    {
        using namespace Declarations;
        writes.push_back(store.DatFilePath);
        if (failWrites)
            return false;
        // As the writer does, the version too: a file saved loads again.
        return WriteSetting("Version", "FirmwareVersion", store.FirmwareVersion, store.DatFilePath)
            && WriteSetting("Version", "Saved", std::to_string(writes.size()), store.DatFilePath);
    }
};

inline std::string tinyDat(const std::string& options = "HasRTC=0\r\nHasZE7=0\r\nHasEEPROM=0\r\nDVRWrite=0\r\n")
{
    return "[Version]\r\nFirmwareVersion=770\r\n" + options;
}
