/*
 * Keeps the marker definitions in one map and can fill it from a built-in table, whose text is
 * parsed once per process. Each table object gets fresh definitions from those rows, while copies
 * of a table share theirs by pointer. The kind queries and hasMarker go through getFromName, which
 * takes the lock itself and may write to the map, so none of them may be called with the lock
 * held.
 */
#include "rizezivor/parser/sfm/Markers.h"

#include "rizezivor/config/TableFile.h"
#include "rizezivor/tables/DefaultMarkers.h"

#include <mutex>
#include <string>
#include <vector>

namespace rizezivor {

using common::String;

namespace {

constexpr std::string_view kMarkersFileName = "DefaultMarkers.tsv";
// In the order of the cells in a row; the last entry is no column but their number, passed to
// readRows.
enum MarkerColumn : std::size_t { kMarker, kStyle, kKinds, kMarkerColumnCount };

struct DefaultMarker {
    String marker;
    common::StyleType styleType;
    SfmMarkerTypeSet markerTypes;
};

// Cuts the cell at spaces and collects the kinds: "LIST INLINE" gives a set of two, an empty cell
// the empty set. Extra spaces only produce empty names, which are passed over.
SfmMarkerTypeSet readKinds(std::string_view cell, int lineNumber) {
    SfmMarkerTypeSet kinds;
    while (!cell.empty()) {
        const std::size_t space = cell.find(' ');
        const std::string_view name = cell.substr(0, space);
        cell = space == std::string_view::npos ? std::string_view() : cell.substr(space + 1);
        if (name.empty()) continue;
        auto kind = SfmMarkerType::fromString(String::fromUtf8(name));
        if (!kind) TableFile::fail(kMarkersFileName, lineNumber, "unknown marker kind '" + std::string(name) + "'");
        kinds.add(*kind);
    }
    return kinds;
}

std::vector<DefaultMarker> parseMarkersTable(std::string_view data) {
    std::vector<DefaultMarker> markers;
    for (const TableFile::Row& row : TableFile::readRows(data, kMarkersFileName, kMarkerColumnCount)) {
        auto style = common::StyleType::fromString(String::fromUtf8(row.cells[kStyle]));
        if (!style) {
            TableFile::fail(kMarkersFileName, row.lineNumber, "unknown style '" + std::string(row.cells[kStyle]) + "'");
        }
        markers.push_back({String::fromUtf8(row.cells[kMarker]), *style, readKinds(row.cells[kKinds], row.lineNumber)});
    }
    return markers;
}

const std::vector<DefaultMarker>& defaultMarkers() {
    static const std::vector<DefaultMarker> markers = parseMarkersTable(tables::DefaultMarkers());
    return markers;
}

/// The name with every digit replaced by "#"; null when the name holds no digit.
String foldDigits(const String& marker) {
    // Folds digit by digit, not number by number: q2 becomes q#, while q12 becomes q## and needs a
    // definition of that name.
    std::u16string folded(marker.view());
    bool hasDigit = false;
    for (auto& c : folded) {
        if (c >= u'0' && c <= u'9') {
            c = u'#';
            hasDigit = true;
        }
    }
    return hasDigit ? String(std::move(folded)) : String();
}

} // namespace

Markers::Markers(const Markers& other) {
    // Only the source is locked, since no other thread can know the new object yet.
    std::shared_lock lock(other.mLock);
    mMarkers = other.mMarkers;
}

Markers& Markers::operator=(const Markers& other) {
    if (this == &other) return *this;
    // Copying aside first means the two locks are never held together; otherwise a = b and b = a
    // on two threads could block each other.
    std::unordered_map<String, std::shared_ptr<Marker>> copy;
    {
        std::shared_lock lock(other.mLock);
        copy = other.mMarkers;
    }
    std::unique_lock lock(mLock);
    mMarkers = std::move(copy);
    return *this;
}

// Replaces a definition already stored under the name; holders of the old pointer keep the old
// one.
std::shared_ptr<Marker> Markers::add(const String& marker) {
    auto definition = std::make_shared<Marker>(marker);
    std::unique_lock lock(mLock);
    mMarkers[marker] = definition;
    return definition;
}

std::shared_ptr<Marker> Markers::add(const String& marker, const common::StyleType& styleType) {
    auto definition = add(marker);
    // The style is set when the definition is already in the map and the lock released, so filling
    // must finish before other threads read.
    definition->setStyleType(styleType);
    return definition;
}

std::shared_ptr<Marker> Markers::add(const String& marker, const common::StyleType& styleType,
                                     const SfmMarkerTypeSet& markerTypes) {
    auto definition = add(marker, styleType);
    definition->setMarkerTypes(markerTypes);
    return definition;
}

void Markers::addDefaultUsfmMarkers() {
    for (const DefaultMarker& row : defaultMarkers()) add(row.marker, row.styleType, row.markerTypes);
}

std::shared_ptr<Marker> Markers::get(const String& marker) const {
    std::shared_lock lock(mLock);
    auto it = mMarkers.find(marker);
    return it == mMarkers.end() ? nullptr : it->second;
}

std::shared_ptr<Marker> Markers::getFromName(const String& marker) const {
    // An exact name wins over a folded one: with both q1 and q# stored, q1 gives its own
    // definition.
    if (auto found = get(marker)) return found;
    const String folded = foldDigits(marker);
    if (folded.isNull()) return nullptr;
    auto found = get(folded);
    if (!found) return nullptr;
    // get has released its shared lock by now; asking for this one while still sharing would
    // deadlock, as a shared_mutex cannot be upgraded.
    std::unique_lock lock(mLock);
    // Another thread may have cached the name meanwhile; both found the same definition.
    mMarkers.try_emplace(marker, found);
    return found;
}

SfmMarkerTypeSet Markers::getMarkerTypes(const String& marker) const {
    return Marker::getMarkerTypes(getFromName(marker));
}

bool Markers::isMarkerType(const String& marker, const SfmMarkerType& type) const {
    return getMarkerTypes(marker).contains(type);
}

bool Markers::hasMarker(const String& marker) const { return getFromName(marker) != nullptr; }

bool Markers::hasCustomMarker() const {
    std::shared_lock lock(mLock);
    for (const auto& [name, definition] : mMarkers) {
        if (definition->isCustom()) return true;
    }
    return false;
}

std::vector<std::shared_ptr<Marker>> Markers::values() const {
    std::shared_lock lock(mLock);
    std::vector<std::shared_ptr<Marker>> markers;
    for (const auto& [name, definition] : mMarkers) {
        // A numbered name's cache entry shares the definition stored under its own name.
        if (definition->getMarker() == name) markers.push_back(definition);
    }
    return markers;
}

int Markers::size() const {
    std::shared_lock lock(mLock);
    return static_cast<int>(mMarkers.size());
}

// Case counts here, unlike in ResourceParser::isMarkerTakesIndex, and the table is not consulted.
bool Markers::markerTakesIndex(const String& marker) noexcept {
    return marker == u"c" || marker == u"v" || marker == u"page";
}

} // namespace rizezivor
