#pragma once
// Every configuration item of a store, for tests that compare whole stores.
#include "store/store.h"

#include <string>

// Calls f(key, value) for every configuration item, arrays element by
// element: "Name" or "Name(i)".
template <typename F> void ForEachItem(const Declarations::Items& items, F f)
{
#define TEXT(n) f(std::string(#n), items.n);
#define TEXTS(n, c)                                                                                                    \
    for (int i = 1; i <= c; ++i)                                                                                       \
        f(std::string(#n "(") + std::to_string(i) + ")", items.n[i]);
#define FLAG(n)
#define FLAGS(n, c)
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
}
