/*
 * Appends structure entries and finds them again by a linear scan in the order added, so the
 * earliest of several equal entries wins.
 */
#include "rizezivor/parser/dbl/DblContentItems.h"

namespace rizezivor {

using common::String;

std::shared_ptr<DblContentItem> DblContentItems::addItem(const String& name, const String& role, const String& source) {
    auto item = std::make_shared<DblContentItem>(name, role, source);
    add(item);
    return item;
}

std::shared_ptr<DblContentItem> DblContentItems::getItemFromName(const String& name) const {
    // A null text ends the search here; the loop likewise skips items with a null field, so two
    // absent values never count as equal.
    if (name.isNull()) return nullptr;
    for (const auto& item : mItems) {
        if (!item->getName().isNull() && item->getName() == name) return item;
    }
    return nullptr;
}

std::shared_ptr<DblContentItem> DblContentItems::getItemFromRole(const String& role) const {
    if (role.isNull()) return nullptr;
    for (const auto& item : mItems) {
        if (!item->getRole().isNull() && item->getRole() == role) return item;
    }
    return nullptr;
}

} // namespace rizezivor
