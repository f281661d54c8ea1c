#pragma once
// The main window with one of the complete DAT fixtures open, so every
// editor tab can be visited with the registered editors.
#include "scripted_dialogs.h"
#include "shell/tabs.h"
#include "shell/ui/editor_window.h"
#include "shell/ui/verivi_main.h"
#include "store/option_menus.h"
#include "store/store.h"
#include "temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class LoadedMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Declarations::store = Declarations::Store{};
        Declarations::store.ProgramVersion = "7.70";
        Declarations::store.ProgramVersionPrefix = "77";
        Declarations::optionMenus = {};
        w = std::make_unique<VeriviMain>();
    }
    void TearDown() override
    {
        w.reset();
        Declarations::store = Declarations::Store{};
        Declarations::optionMenus = {};
    }
    // Opens tests/store/fixtures/<fixture> through File Open.
    void open(const std::string& fixture)
    {
        const auto from = std::filesystem::path(VERIVI_SOURCE_DIR) / "tests/store/fixtures" / fixture;
        std::filesystem::copy_file(from, dir.file(fixture), std::filesystem::copy_options::overwrite_existing);
        ScriptedDialogs d;
        d.allowUnscriptedOk(true); // the report of defaulted items
        d.openFile(dir.file(fixture));
        w->findChild<QAction*>("mnuFileOpen")->trigger();
        ASSERT_TRUE(Declarations::store.FileLoaded) << fixture;
    }
    // Brings a tab to the front, as a click on it does; its editor.
    EditorWindow* visit(Shell::Tab tab)
    {
        w->SSTabEx2()->setCurrentIndex(static_cast<int>(tab));
        QApplication::processEvents();
        return w->existingEditor(tab);
    }

    TempFolder dir;
    std::unique_ptr<VeriviMain> w;
};
