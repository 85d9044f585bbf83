/*
 * Keeps a list of menu items whose ids are settled as they are added, and searches, copies and
 * compares such lists. Both pointer overloads of add run applyIdRule before storing; a later setId
 * on a held item is not checked.
 */
#include "rizezivor/contents/ContentsItems.h"

namespace rizezivor {

using common::String;

void ContentsItems::add(Ptr item) {
    // The rule must run before the item is stored, or the item would clash with its own id. Null
    // entries skip it.
    if (item) applyIdRule(*item);
    common::ObjectList<ContentsItem>::add(std::move(item));
}

void ContentsItems::add(int index, Ptr item) {
    if (item) applyIdRule(*item);
    common::ObjectList<ContentsItem>::add(index, std::move(item));
}

ContentsItems::Ptr ContentsItems::add(const String& id) {
    auto item = std::make_shared<ContentsItem>(id);
    add(item);
    return item;
}

String ContentsItems::getUniqueId() const {
    // With ids "1" and "3" in use the result is "2". A free number turns up by size() + 1 at the
    // latest.
    for (int n = 1;; ++n) {
        String id = String::number(n);
        if (!isIdAlreadyUsed(id)) return id;
    }
}

ContentsItems::Ptr ContentsItems::getFromId(const String& id) const {
    if (id.isNull()) return nullptr;
    for (const auto& item : *this) {
        if (item && !item->getId().isNull() && item->getId().equalsIgnoreCase(id)) return item;
    }
    return nullptr;
}

int ContentsItems::indexOfEqual(const ContentsItem& item) const {
    for (int i = 0; i < size(); ++i) {
        if (item.isEqual(get(i).get())) return i;
    }
    return -1;
}

void ContentsItems::copyFrom(const ContentsItems* other) {
    // Clearing would otherwise empty the source too.
    if (other == this) return;
    clear();
    if (other == nullptr) return;
    for (const auto& item : *other) {
        if (item) add(std::make_shared<ContentsItem>(*item));
    }
}

bool ContentsItems::isEqual(const ContentsItems& other) const {
    if (&other == this) return true;
    if (size() != other.size()) return false;
    for (int i = 0; i < size(); ++i) {
        const auto& mine = get(i);
        const auto& theirs = other.get(i);
        // If either entry is null, they match only when both are.
        if (!mine || !theirs ? mine != theirs : !mine->isEqual(theirs.get())) return false;
    }
    return true;
}

void ContentsItems::applyIdRule(ContentsItem& item) const {
    if (!item.hasId() || isIdAlreadyUsed(item.getId())) item.setId(getUniqueId());
}

} // namespace rizezivor
