#include "rizezivor/parser/codexa/booknames/BookNamesItems.h"

namespace rizezivor {

using common::String;

std::shared_ptr<BookNamesItem> BookNamesItems::addItem(const String& folder, std::shared_ptr<DblBookNames> bookNames) {
    auto item = std::make_shared<BookNamesItem>();
    item->setFolder(folder);
    item->setBookNames(std::move(bookNames));
    add(item);
    return item;
}

std::shared_ptr<DblBookNames> BookNamesItems::getBookNames(const String& folder) const {
    if (folder.isNull()) return nullptr;
    for (const auto& item : mItems) {
        if (!item->getFolder().isNull() && item->getFolder().equalsIgnoreCase(folder)) return item->getBookNames();
    }
    return nullptr;
}

} // namespace rizezivor
