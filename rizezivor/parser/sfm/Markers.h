#pragma once

#include "common/config/style/StyleType.h"
#include "common/text/String.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace rizezivor {

/// The marker table: marker name (exact, case included) to definition, in a hash map.
/// Numbered names ("q2") find their "#" definition ("q#"), which is then also stored under the
/// numbered name so that the digit folding runs once per name.
///
/// Threads: the table is filled on one thread and read afterwards by the reader, the page writer
/// and the search. Because a lookup of a numbered name writes its cache entry, every access to the
/// map goes through a reader-writer lock: lookups share it, the cache write and `add` hold it alone.
/// Markers themselves are not changed after the table is built.
class Markers {
public:
    Markers() = default;
    /// Copies share the definitions; each copy has its own lock and cache.
    Markers(const Markers& other);
    Markers& operator=(const Markers& other);

    std::shared_ptr<Marker> add(const common::String& marker);
    std::shared_ptr<Marker> add(const common::String& marker, const common::StyleType& styleType);
    std::shared_ptr<Marker> add(const common::String& marker, const common::StyleType& styleType,
                                const SfmMarkerTypeSet& markerTypes);
    /// Adds the built-in USFM markers (the data file DefaultMarkers.tsv), in its order.
    void addDefaultUsfmMarkers();

    /// The definition stored under exactly this name, or empty.
    std::shared_ptr<Marker> get(const common::String& marker) const;
    /// The exact lookup, else the lookup with every digit made "#" (then cached under the name).
    std::shared_ptr<Marker> getFromName(const common::String& marker) const;
    SfmMarkerTypeSet getMarkerTypes(const common::String& marker) const;
    bool isMarkerType(const common::String& marker, const SfmMarkerType& type) const;
    bool hasMarker(const common::String& marker) const;
    bool hasCustomMarker() const;
    /// The stored markers, each once (cache entries of numbered names left out), in no fixed order.
    std::vector<std::shared_ptr<Marker>> values() const;
    /// Stored names, cache entries of numbered names included.
    int size() const;

    /// True for exactly "c", "v" and "page": markers whose first word is a number.
    static bool markerTakesIndex(const common::String& marker) noexcept;

private:
    // The cache of numbered names is written by const lookups.
    mutable std::unordered_map<common::String, std::shared_ptr<Marker>> mMarkers;
    mutable std::shared_mutex mLock;
};

} // namespace rizezivor
