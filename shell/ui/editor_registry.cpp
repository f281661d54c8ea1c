#include "shell/ui/editor_registry.h"

#include "editors/port/ui/timers_window.h"

namespace EditorRegistry {

const std::vector<Entry>& Entries()
{
    using Shell::Tab;
    static const std::vector<Entry> entries = {
        {Tab::Timers, [] { return new TimersWindow; }},
    };
    return entries;
}

} // namespace EditorRegistry
