/*
 * Answers the style questions on a marker that need more than a stored field.
 */
#include "rizezivor/parser/sfm/Marker.h"

namespace rizezivor {

Marker::Marker(const common::String& marker) : mMarker(marker) {}

Marker::Marker(const common::String& marker, const common::StyleType& styleType)
    : mMarker(marker), mStyleType(styleType) {}

bool Marker::isInline() const noexcept {
    // A kinds set that is present decides alone: a character-style marker whose set lacks INLINE,
    // or is empty, is not inline.
    if (mMarkerTypes.has_value()) return mMarkerTypes->contains(SfmMarkerType::INLINE);
    return mStyleType.has_value() && *mStyleType == common::StyleType::CHARACTER_STYLE;
}

bool Marker::isParagraphStyle(const Marker* marker) noexcept {
    return marker != nullptr && marker->mStyleType.has_value() &&
           *marker->mStyleType == common::StyleType::PARAGRAPH_STYLE;
}

} // namespace rizezivor
