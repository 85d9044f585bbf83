/*
 * Builds an item either from a line, taking the index from its pair "h", or from an index, storing
 * it as that pair; writing uses only the pairs.
 */
#include "rizezivor/parser/slideshow/PhotoStageFieldItem.h"

#include "rizezivor/parser/slideshow/PhotoStageUtils.h"

namespace rizezivor {

PhotoStageFieldItem::PhotoStageFieldItem(const common::String& line) {
    PhotoStageUtils::addFeaturesFromQueryString(mFeatures, line);
    mIndex = mFeatures.getIntegerValue(common::String(u"h"));
}

PhotoStageFieldItem::PhotoStageFieldItem(std::int32_t index) : mIndex(index) {
    mFeatures.add(common::String(u"h"), common::String::number(index));
}

common::String PhotoStageFieldItem::getAsQueryString() const { return PhotoStageUtils::getAsQueryString(mFeatures); }

} // namespace rizezivor
