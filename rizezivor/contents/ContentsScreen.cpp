#include "rizezivor/contents/ContentsScreen.h"

namespace rizezivor {

bool ContentsScreen::hasVerseOfTheDay() const noexcept {
    for (const auto& item : mItems) {
        if (item && item->getItemType().isVerseOfTheDay()) return true;
    }
    return false;
}

std::shared_ptr<ContentsItem> ContentsScreen::getItemFromIndex(int index, const common::String& /*language*/) const {
    if (index < 0) return nullptr;
    int position = 0;
    for (const auto& item : mItems) {
        if (!item) continue;
        const ContentsItemType& type = item->getItemType();
        if (type.isMultipleItemsPerRow()) {
            if (!item->hasSubItems()) continue;
            for (const auto& subItem : item->getSubItems()) {
                if (subItem && position++ == index) return subItem;
            }
        } else if (!type.isFeed() && !type.isVideo()) {
            if (position++ == index) return item;
        }
    }
    return nullptr;
}

} // namespace rizezivor
