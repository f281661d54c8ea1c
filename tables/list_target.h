#pragma once
// What the table fills need of a list or combo box: items with a text and an
// integer data value, a count and a selected position. Both the Qt list and
// combo boxes are adapted to it (tables/ui/), so the fills stay headless.
#include <string>

namespace Tables {

class ListTarget {
public:
    virtual ~ListTarget() = default;
    // Adds an item (at the end, or at its sorted place if the control sorts)
    // and returns the position it went to, from 0.
    virtual int AddItem(const std::string& text) = 0;
    virtual void SetItemData(int index, int value) = 0;
    virtual int ItemData(int index) const = 0;
    virtual int ListCount() const = 0;
    // The selected position, -1 for none.
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
};

} // namespace Tables
