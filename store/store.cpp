/*
 * Defines the program's store, empties it between configurations, and maps a reference to one of
 * its text items back to that item's key stem and index.
 */
#include "store/store.h"

#include <functional>

namespace Declarations {

Store store;

void ClearData()
{
    // Assigning fresh base objects resets every item, flag and edit state in one step, while the
    // Store's own file, version and option fields keep their values.
    static_cast<EditStates&>(store) = EditStates{};
    static_cast<Items&>(store) = Items{};
    store.FirmwareVersion.clear();
    store.DataSaved = true;
    store.FileLoaded = false;
}

std::optional<ItemName> NameOf(const Items& items, const std::string& text)
{
    // The match is by address, so text must be a reference into items itself; an equal string held
    // anywhere else matches nothing.
    const std::string* p = &text;
    // An array's elements lie side by side; std::less orders any two pointers.
    const auto within = [p](const std::string* first, const std::string* last) {
        return !std::less<>()(p, first) && !std::less<>()(last, p);
    };
#define TEXT(n)                                                                                                        \
    if (p == &items.n)                                                                                                 \
        return ItemName{#n, 0};
// The index is the offset from element 1 plus one: in an array of capacity 3, a reference to
// element 2 gives 2 - 1 + 1 = 2.
#define TEXTS(n, c)                                                                                                    \
    if (within(&items.n[1], &items.n[c]))                                                                              \
        return ItemName{#n, static_cast<int>(p - &items.n[1]) + 1};
// Flag items are not texts, so they expand to nothing here.
#define FLAG(n)
#define FLAGS(n, c)
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
    return std::nullopt;
}

} // namespace Declarations
