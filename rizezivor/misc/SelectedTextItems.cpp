#include "rizezivor/misc/SelectedTextItems.h"

#include "common/text/StringUtils.h"

#include <algorithm>

namespace rizezivor {

using common::String;
using common::StringUtils;

int SelectedTextItems::SelectedTextItemCompare::compare(const SelectedTextItem& a, const SelectedTextItem& b) const {
    int first = StringUtils::getFirstDigitsAsInt(a.getId());
    int second = StringUtils::getFirstDigitsAsInt(b.getId());
    return first > second ? 1 : (first < second ? -1 : 0);
}

SelectedTextItems::SelectedTextItems(const SelectedTextItems& other) : common::ObjectList<SelectedTextItem>() {
    copyFrom(other);
}

SelectedTextItems& SelectedTextItems::operator=(const SelectedTextItems& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

void SelectedTextItems::copyFrom(const SelectedTextItems& other) {
    std::vector<Ptr> copies;
    for (const auto& item : other) {
        auto copy = std::make_shared<SelectedTextItem>(item->getId());
        copy->setText(item->getText());
        copies.push_back(std::move(copy));
    }
    clear();
    for (auto& copy : copies) common::ObjectList<SelectedTextItem>::add(std::move(copy));
    sort();
}

std::shared_ptr<SelectedTextItem> SelectedTextItems::add(const String& id) {
    auto item = std::make_shared<SelectedTextItem>(id);
    common::ObjectList<SelectedTextItem>::add(item);
    sort();
    return item;
}

void SelectedTextItems::sort() {
    SelectedTextItemCompare comparator(*this);
    std::stable_sort(mItems.begin(), mItems.end(),
                     [&comparator](const Ptr& a, const Ptr& b) { return comparator.compare(*a, *b) < 0; });
}

bool SelectedTextItems::hasId(const String& id) const {
    for (const auto& item : *this) {
        if (!item->getId().isNull() && item->getId().equalsIgnoreCase(id)) return true;
    }
    return false;
}

void SelectedTextItems::remove(const String& id) {
    for (int i = 0; i < size(); ++i) {
        const auto& itemId = get(i)->getId();
        if (!itemId.isNull() && itemId.equalsIgnoreCase(id)) {
            removeAt(i);
            return;
        }
    }
}

String SelectedTextItems::getLastVerseRange() const {
    return isEmpty() ? String(u"") : StringUtils::nullToEmpty(mItems.back()->getId());
}

} // namespace rizezivor
