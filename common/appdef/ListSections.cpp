#include "common/appdef/ListSections.h"

#include <algorithm>
#include <memory>

namespace common {

void ListSections::add(std::int32_t position, const String& title) {
    add(std::make_shared<ListSection>(position, title));
}

std::int32_t ListSections::getPositionForTitle(const String& title) const {
    for (const auto& section : mItems) {
        if (section->getTitle() == title) return section->getPosition();
    }
    return -1;
}

std::int32_t ListSections::getPositionForSection(int sectionIndex) const {
    if (isEmpty()) return 0;
    return get(std::min(sectionIndex, size() - 1))->getPosition();
}

int ListSections::getSectionIndexForPosition(std::int32_t position) const {
    int result = 0;
    for (int i = 0; i < size(); ++i) {
        if (mItems[static_cast<std::size_t>(i)]->getPosition() >= position) break;
        result = i;
    }
    return result;
}

StringList ListSections::getTitlesArray() const {
    StringList titles;
    titles.reserve(mItems.size());
    for (const auto& section : mItems) titles.push_back(section->getTitle());
    return titles;
}

} // namespace common
