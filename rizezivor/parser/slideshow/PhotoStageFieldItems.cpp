/*
 * Appends items parsed from lines and finds an item by its index with a linear search that skips
 * null entries and returns the first match.
 */
#include "rizezivor/parser/slideshow/PhotoStageFieldItems.h"

namespace rizezivor {

PhotoStageFieldItems::Ptr PhotoStageFieldItems::addItem(const common::String& line) {
    auto item = std::make_shared<PhotoStageFieldItem>(line);
    add(item);
    return item;
}

PhotoStageFieldItems::Ptr PhotoStageFieldItems::getItem(std::int32_t index) const {
    for (const auto& item : *this) {
        if (item && item->getIndex() == index) return item;
    }
    return nullptr;
}

} // namespace rizezivor
