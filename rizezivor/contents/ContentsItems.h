#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/contents/ContentsItem.h"

#include <memory>

namespace rizezivor {

/// A list of contents items whose adding operations keep ids unique within the list: an item
/// without an id, or whose id (ignoring case) is already used here, gets the smallest free
/// number as its id. The item itself is changed, so a list sharing it sees the new id.
class ContentsItems : public common::ObjectList<ContentsItem> {
public:
    using common::ObjectList<ContentsItem>::add;

    ContentsItems() = default;

    void add(Ptr item) override;
    void add(int index, Ptr item) override;
    /// Makes an item with the id (replaced when it clashes), appends it and returns it.
    Ptr add(const common::String& id);

    /// The decimal text of the smallest n = 1, 2, 3, ... that no item's id matches.
    common::String getUniqueId() const;
    /// The first item whose id equals the id ignoring case; null when none (or for null).
    Ptr getFromId(const common::String& id) const;
    bool isIdAlreadyUsed(const common::String& id) const { return getFromId(id) != nullptr; }
    /// Position of the first item equal to the given one (item equality); -1 when none.
    int indexOfEqual(const ContentsItem& item) const;
    /// Empties the list, then adds a copy of each of the other's items; nothing more for null.
    void copyFrom(const ContentsItems* other);
    /// The same size and equal items position by position.
    bool isEqual(const ContentsItems& other) const;

private:
    void applyIdRule(ContentsItem& item) const;
};

} // namespace rizezivor
