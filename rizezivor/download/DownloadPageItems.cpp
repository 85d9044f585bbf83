/*
 * Fills, ticks and searches the rows of a page by walking the inherited list from its start, so
 * list order decides which row a search gives. Ticking and getSelectedItems go through
 * isSelectable, but hasSelectedItem does not, so it can be true while getSelectedItems gives an
 * empty list.
 */
#include "rizezivor/download/DownloadPageItems.h"

namespace rizezivor {

DownloadPageItems::ItemPtr DownloadPageItems::addItem(const common::String& id) {
    auto item = std::make_shared<DownloadPageItem>();
    // The row gets the level the list has at this moment; a later setLevel on the list changes
    // only mLevel and does not visit the rows.
    item->setLevel(mLevel);
    item->setId(id);
    // Ids are not checked for duplicates: getItem would keep giving the earlier row.
    add(item);
    return item;
}

void DownloadPageItems::selectAll() {
    for (const auto& item : *this) {
        if (item->isSelectable()) item->setSelected(true);
    }
}

void DownloadPageItems::deselectAll() {
    for (const auto& item : *this) {
        if (item->isSelectable()) item->setSelected(false);
    }
}

DownloadPageItems::ItemPtr DownloadPageItems::getItem(const common::String& id) const {
    for (const auto& item : *this) {
        if (item->getId() == id) return item;
    }
    return nullptr;
}

bool DownloadPageItems::hasSelectedItem() const {
    for (const auto& item : *this) {
        if (item->isSelected()) return true;
    }
    return false;
}

bool DownloadPageItems::hasUnselectedItem() const {
    for (const auto& item : *this) {
        if (item->isSelectable() && !item->isSelected()) return true;
    }
    return false;
}

DownloadPageItems DownloadPageItems::getSelectedItems() const {
    DownloadPageItems selected(mLevel);
    for (const auto& item : *this) {
        if (item->isSelectable() && item->isSelected()) selected.add(item);
    }
    return selected;
}

std::shared_ptr<BookCollection> DownloadPageItems::getBookCollection() const {
    // The emptiness test must come before get(0), which needs a first row.
    if (mLevel == DownloadPageItemLevel::BOOK_COLLECTION || isEmpty()) return nullptr;
    return get(0)->getBookCollection();
}

std::shared_ptr<Book> DownloadPageItems::getBook() const {
    if (mLevel != DownloadPageItemLevel::CHAPTER || isEmpty()) return nullptr;
    return get(0)->getBook();
}

} // namespace rizezivor
