/*
 * Keeps the tab types in order, numbers those appended without an id, and finds them by id, name
 * or image file. The searches are linear and return the first match, so list order decides between
 * duplicates.
 */
#include "rizezivor/config/TabTypes.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

std::shared_ptr<TabType> TabTypes::add(const String& id) {
    auto tabType = std::make_shared<TabType>(id);
    add(tabType);
    return tabType;
}

void TabTypes::add(std::shared_ptr<TabType> tabType) {
    // The raw pointer is taken first because the move leaves tabType empty.
    TabType* added = tabType.get();
    common::ObjectList<TabType>::add(std::move(tabType));
    // The search runs after the append, so the new tab type's own blank id never matches.
    if (added != nullptr && !added->hasId()) added->setId(getNextFreeId());
}

String TabTypes::getNextFreeId() const {
    // Ids are compared as text: with "1" and "3" taken, the result is "2". The list is finite, so
    // the loop ends.
    for (long long n = 1;; ++n) {
        String id = String::number(n);
        if (getFromId(id) == nullptr) return id;
    }
}

std::shared_ptr<TabType> TabTypes::getFromId(const String& id) const {
    if (StringUtils::isBlank(id)) return nullptr;
    for (const auto& tabType : *this) {
        if (tabType->getId() == id) return tabType;
    }
    return nullptr;
}

std::shared_ptr<TabType> TabTypes::getFromName(const String& name) const {
    if (StringUtils::isBlank(name)) return nullptr;
    for (const auto& tabType : *this) {
        // All languages of one tab are tried before the next tab.
        for (const auto& translation : tabType->getName()) {
            if (translation->getText().equalsIgnoreCase(name)) return tabType;
        }
    }
    return nullptr;
}

bool TabTypes::hasImageFilename(const String& filename) const {
    for (const auto& tabType : *this) {
        for (const auto& image : tabType->getImages()) {
            if (image->hasFilename() && image->getFilename() == filename) return true;
        }
    }
    return false;
}

String TabTypes::getFirstId() const { return isEmpty() ? String(u"") : get(0)->getId(); }

} // namespace rizezivor
