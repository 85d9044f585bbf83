#pragma once

#include "common/config/style/StyleType.h"
#include "common/text/String.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <memory>
#include <optional>

namespace rizezivor {

/// One marker definition of the marker table: the marker name (without backslash, "#"
/// standing for one digit), display name, description, style type, kinds and custom flag.
class Marker {
public:
    explicit Marker(const common::String& marker);
    Marker(const common::String& marker, const common::StyleType& styleType);

    const common::String& getMarker() const noexcept { return mMarker; }
    void setMarker(const common::String& marker) { mMarker = marker; }
    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }
    const common::String& getDescription() const noexcept { return mDescription; }
    void setDescription(const common::String& description) { mDescription = description; }
    const std::optional<common::StyleType>& getStyleType() const noexcept { return mStyleType; }
    void setStyleType(const std::optional<common::StyleType>& styleType) { mStyleType = styleType; }

    /// The kinds; an empty set when absent.
    SfmMarkerTypeSet getMarkerTypes() const { return mMarkerTypes.value_or(SfmMarkerTypeSet()); }
    /// The kinds of a marker, the empty set for none.
    static SfmMarkerTypeSet getMarkerTypes(const Marker* marker) {
        return marker ? marker->getMarkerTypes() : SfmMarkerTypeSet();
    }
    static SfmMarkerTypeSet getMarkerTypes(const std::shared_ptr<Marker>& marker) {
        return getMarkerTypes(marker.get());
    }
    void setMarkerTypes(const SfmMarkerTypeSet& types) { mMarkerTypes = types; }
    bool hasMarkerType(const SfmMarkerType& type) const noexcept {
        return mMarkerTypes.has_value() && mMarkerTypes->contains(type);
    }

    /// With kinds: whether they hold INLINE; without: whether the style is character style.
    bool isInline() const noexcept;
    static bool isInline(const Marker* marker) noexcept { return marker != nullptr && marker->isInline(); }
    static bool isInline(const std::shared_ptr<Marker>& marker) noexcept { return isInline(marker.get()); }
    static bool isParagraphStyle(const Marker* marker) noexcept;
    static bool isParagraphStyle(const std::shared_ptr<Marker>& marker) noexcept {
        return isParagraphStyle(marker.get());
    }

    bool isCustom() const noexcept { return mCustom; }
    void setCustom(bool custom) noexcept { mCustom = custom; }

private:
    common::String mMarker;
    common::String mName;
    common::String mDescription;
    std::optional<common::StyleType> mStyleType;
    std::optional<SfmMarkerTypeSet> mMarkerTypes;
    bool mCustom = false;
};

} // namespace rizezivor
