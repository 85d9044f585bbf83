#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/misc/SelectedTextItem.h"

#include <memory>

namespace rizezivor {

/// The reader's selection in a page, kept in verse order (by the first number of each id;
/// equal numbers keep their order). The same id may stand more than once.
class SelectedTextItems : public common::ObjectList<SelectedTextItem> {
public:
    /// Orders two items by the first run of ASCII digits of their ids.
    class SelectedTextItemCompare {
    public:
        /// The order needs nothing of the list: the ids alone decide.
        explicit SelectedTextItemCompare(const SelectedTextItems&) {}
        int compare(const SelectedTextItem& a, const SelectedTextItem& b) const;
    };

    SelectedTextItems() = default;
    SelectedTextItems(const SelectedTextItems& other);
    SelectedTextItems& operator=(const SelectedTextItems& other);

    /// Clears this list, then copies each item (id and text) of `other` and sorts.
    void copyFrom(const SelectedTextItems& other);
    /// Appends a new item with that id and no text, then sorts; returns the item.
    std::shared_ptr<SelectedTextItem> add(const common::String& id);
    using common::ObjectList<SelectedTextItem>::add;
    void sort();
    bool hasId(const common::String& id) const;
    bool isVerseRangeSelected(const common::String& id) const { return hasId(id); }
    /// Removes the first item whose id equals `id` ignoring case.
    void remove(const common::String& id);
    using common::ObjectList<SelectedTextItem>::remove;
    /// The id of the last item, "" for an empty list.
    common::String getLastVerseRange() const;
};

} // namespace rizezivor
