/*
 * Creates book name entries and finds them again by code or id with a linear search, returning the
 * first match or nullptr.
 */
#include "rizezivor/parser/dbl/DblBookNames.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

std::shared_ptr<DblBookName> DblBookNames::addBookName() {
    auto bookName = std::make_shared<DblBookName>();
    // The list and the caller share this object, so names set after the return are seen by later
    // lookups.
    add(bookName);
    return bookName;
}

std::shared_ptr<DblBookName> DblBookNames::getFromCode(const String& code) const {
    if (code.isNull() || code.isEmpty()) return nullptr;
    for (const auto& bookName : mItems) {
        // Entries whose code is not filled in yet are passed over.
        if (!bookName->getCode().isNull() && !bookName->getCode().isEmpty() && bookName->getCode() == code) return bookName;
    }
    return nullptr;
}

std::shared_ptr<DblBookName> DblBookNames::getFromId(const String& id) const {
    if (id.isNull() || id.isEmpty()) return nullptr;
    for (const auto& bookName : mItems) {
        if (!bookName->getId().isNull() && bookName->getId() == id) return bookName;
    }
    return nullptr;
}

} // namespace rizezivor
