/*
 * Appends book names and finds them again by a linear search, so with a repeated key the earliest
 * entry wins. A lookup by code is turned into a lookup by key.
 */
#include "rizezivor/parser/burrito/BurritoBookNames.h"

namespace rizezivor {

std::shared_ptr<BurritoBookName> BurritoBookNames::addBookName(const common::String& key) {
    auto name = std::make_shared<BurritoBookName>();
    name->setKey(key);
    add(name);
    return name;
}

std::shared_ptr<BurritoBookName> BurritoBookNames::getFromKey(const common::String& key) const {
    if (key.isNull()) return nullptr;
    for (const auto& name : *this) {
        if (name->getKey() == key) return name;
    }
    return nullptr;
}

std::shared_ptr<BurritoBookName> BurritoBookNames::getFromCode(const common::String& code) const {
    if (code.isNull()) return nullptr;
    common::String key(BurritoBookName::KEY_PREFIX);
    // The key comparison is exact, so the code is lowered first: "GEN" searches for "book-gen".
    key.append(code.toLowerCase().view());
    return getFromKey(key);
}

} // namespace rizezivor
