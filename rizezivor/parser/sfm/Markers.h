#pragma once

#include "common/config/style/StyleType.h"
#include "common/text/String.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <memory>
#include <unordered_map>

namespace rizezivor {

/// The marker table: marker name (exact, case included) to definition. Numbered names
/// ("q2") find their "#" definition ("q#"), which is then also stored under the numbered name.
class Markers {
public:
    Markers() = default;

    std::shared_ptr<Marker> add(const common::String& marker);
    std::shared_ptr<Marker> add(const common::String& marker, const common::StyleType& styleType);
    std::shared_ptr<Marker> add(const common::String& marker, const common::StyleType& styleType,
                                const SfmMarkerTypeSet& markerTypes);

    /// The definition stored under exactly this name, or empty.
    std::shared_ptr<Marker> get(const common::String& marker) const;
    /// The exact lookup, else the lookup with every digit made "#" (then cached).
    std::shared_ptr<Marker> getFromName(const common::String& marker);
    SfmMarkerTypeSet getMarkerTypes(const common::String& marker);
    bool isMarkerType(const common::String& marker, const SfmMarkerType& type);
    bool hasMarker(const common::String& marker);
    bool hasCustomMarker() const;
    int size() const noexcept { return static_cast<int>(mMarkers.size()); }

    /// True for exactly "c", "v" and "page": markers whose first word is a number.
    static bool markerTakesIndex(const common::String& marker) noexcept;

private:
    std::unordered_map<common::String, std::shared_ptr<Marker>> mMarkers;
};

} // namespace rizezivor
