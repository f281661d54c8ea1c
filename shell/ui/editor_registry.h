#pragma once
// The editor window of each tab of the main window's tab strip. Adding an
// editor to its tab is one entry in editor_registry.cpp.
#include "shell/tabs.h"

#include <functional>
#include <vector>

namespace Editors {
class EditorView;
}

namespace EditorRegistry {

struct Entry {
    Shell::Tab tab;
    std::function<Editors::EditorView*()> make;
};

// Every registered editor, at most one per tab.
const std::vector<Entry>& Entries();

} // namespace EditorRegistry
