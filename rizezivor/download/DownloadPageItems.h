#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/download/DownloadPageItem.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// The rows of one audio download page, in page order, and the page's level. A row's position
/// is its page index: the number in its element ids and in the link codes of its taps.
class DownloadPageItems : public common::ObjectList<DownloadPageItem> {
public:
    using ItemPtr = std::shared_ptr<DownloadPageItem>;

    explicit DownloadPageItems(DownloadPageItemLevel level) : mLevel(level) {}

    /// A new row of the list's level with the id, appended.
    ItemPtr addItem(const common::String& id);
    ItemPtr addItem(std::int32_t id) { return addItem(common::String::number(id)); }

    /// Ticks or clears every selectable row; other rows are left alone.
    void selectAll();
    void deselectAll();

    /// The first row whose id equals the text exactly; null when none.
    ItemPtr getItem(const common::String& id) const;
    ItemPtr getItem(std::int32_t id) const { return getItem(common::String::number(id)); }

    /// True when any row is ticked, selectable or not.
    bool hasSelectedItem() const;
    /// True when some selectable row is not ticked.
    bool hasUnselectedItem() const;
    /// The selectable ticked rows (the same objects), in list order, as a list of this level.
    DownloadPageItems getSelectedItems() const;

    const DownloadPageItemLevel& getLevel() const noexcept { return mLevel; }
    void setLevel(DownloadPageItemLevel level) noexcept { mLevel = level; }

    /// The first row's collection on a book or chapter page; null otherwise.
    std::shared_ptr<BookCollection> getBookCollection() const;
    /// The first row's book on a chapter page; null otherwise.
    std::shared_ptr<Book> getBook() const;

private:
    DownloadPageItemLevel mLevel;
};

} // namespace rizezivor
