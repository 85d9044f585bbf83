/*
 * Answers questions about one contents screen by walking its item list, and turns a link position
 * on the page back into the item behind it. getShownSubItems filters by interface language,
 * getLinkPositionCount counts on top of that filter, and getItemFromIndex adds those counts up, so
 * all three have to agree on what is shown. Null entries in the list are skipped throughout.
 */
#include "rizezivor/contents/ContentsScreen.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

bool ContentsScreen::hasId() const { return common::StringUtils::isNotBlank(mId); }

void ContentsScreen::addItemIfNotAlready(const std::shared_ptr<ContentsItem>& item) {
    if (item && mItems.indexOfEqual(*item) < 0) mItems.add(item);
}

bool ContentsScreen::hasAudio() const noexcept {
    for (const auto& item : mItems) {
        if (item && item->hasAudio()) return true;
    }
    return false;
}

bool ContentsScreen::hasFeed() const noexcept {
    for (const auto& item : mItems) {
        if (item && item->getItemType().isFeed()) return true;
    }
    return false;
}

bool ContentsScreen::hasVerseOfTheDay() const noexcept {
    for (const auto& item : mItems) {
        if (item && item->getItemType().isVerseOfTheDay()) return true;
    }
    return false;
}

bool ContentsScreen::hasText() const {
    for (const auto& item : mItems) {
        if (!item || !item->hasTitleOrSubtitle()) continue;
        if (!item->getFeatures().featureExists(ContentsItem::FEATURE_IMAGE_WIDTH)) return true;
        // This returns from inside the loop: with 120 on the first titled item the answer is
        // false, even if a later titled item has no width.
        return common::StringUtils::getIntFromString(item->getFeatures().getValue(ContentsItem::FEATURE_IMAGE_WIDTH)) < 96;
    }
    return false;
}

std::vector<std::shared_ptr<ContentsItem>> ContentsScreen::getShownSubItems(ContentsItem& item, const String& language) {
    std::vector<std::shared_ptr<ContentsItem>> shown;
    if (!item.hasSubItems()) return shown;
    for (const auto& subItem : item.getSubItems()) {
        if (subItem && subItem->isShownForInterfaceLanguage(language)) shown.push_back(subItem);
    }
    return shown;
}

int ContentsScreen::getLinkPositionCount(ContentsItem& item, const String& language) {
    if (!item.isShownForInterfaceLanguage(language)) return 0;
    const ContentsItemType& type = item.getItemType();
    // The row types count their shown sub-items, so a grid whose sub-items are all hidden takes no
    // position.
    if (type.isMultipleItemsPerRow()) return static_cast<int>(getShownSubItems(item, language).size());
    if (type.isFeed() || type.isVideo()) return 0;
    return 1;
}

std::shared_ptr<ContentsItem> ContentsScreen::getItemFromIndex(int index, const String& language) const {
    if (index < 0) return nullptr;
    int position = 0;
    for (const auto& item : mItems) {
        if (!item) continue;
        const int count = getLinkPositionCount(*item, language);
        // Example: counts of 1, 3, 0 and 1 cover indexes 0, 1 to 3, none, and 4. Index 2 meets
        // position 1 and count 3, so it gives sub-item 2 - 1 = 1 of the second item.
        if (index < position + count) {
            if (!item->getItemType().isMultipleItemsPerRow()) return item;
            // The subscript stays in range because count was the size of this same filtered list.
            return getShownSubItems(*item, language)[static_cast<std::size_t>(index - position)];
        }
        position += count;
    }
    return nullptr;
}

} // namespace rizezivor
