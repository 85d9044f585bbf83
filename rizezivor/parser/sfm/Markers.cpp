#include "rizezivor/parser/sfm/Markers.h"

namespace rizezivor {

using common::String;

std::shared_ptr<Marker> Markers::add(const String& marker) {
    auto definition = std::make_shared<Marker>(marker);
    mMarkers[marker] = definition;
    return definition;
}

std::shared_ptr<Marker> Markers::add(const String& marker, const common::StyleType& styleType) {
    auto definition = add(marker);
    definition->setStyleType(styleType);
    return definition;
}

std::shared_ptr<Marker> Markers::add(const String& marker, const common::StyleType& styleType,
                                     const SfmMarkerTypeSet& markerTypes) {
    auto definition = add(marker, styleType);
    definition->setMarkerTypes(markerTypes);
    return definition;
}

std::shared_ptr<Marker> Markers::get(const String& marker) const {
    auto it = mMarkers.find(marker);
    return it == mMarkers.end() ? nullptr : it->second;
}

std::shared_ptr<Marker> Markers::getFromName(const String& marker) {
    if (auto found = get(marker)) return found;
    bool hasDigit = false;
    std::u16string folded(marker.view());
    for (auto& c : folded) {
        if (c >= u'0' && c <= u'9') {
            c = u'#';
            hasDigit = true;
        }
    }
    if (!hasDigit) return nullptr;
    auto found = get(String(std::move(folded)));
    if (found) mMarkers[marker] = found;
    return found;
}

SfmMarkerTypeSet Markers::getMarkerTypes(const String& marker) { return Marker::getMarkerTypes(getFromName(marker)); }

bool Markers::isMarkerType(const String& marker, const SfmMarkerType& type) {
    return getMarkerTypes(marker).contains(type);
}

bool Markers::hasMarker(const String& marker) { return getFromName(marker) != nullptr; }

bool Markers::hasCustomMarker() const {
    for (const auto& [name, definition] : mMarkers) {
        if (definition->isCustom()) return true;
    }
    return false;
}

bool Markers::markerTakesIndex(const String& marker) noexcept {
    return marker == u"c" || marker == u"v" || marker == u"page";
}

} // namespace rizezivor
