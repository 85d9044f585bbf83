#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class Markers;
class ResourceCollection;

/// Reads a resource collection's text file of SFM-style lines into the collection: "\rid" and
/// "\aid" give an item's id and reference id, "\rname" and "\ref" its name and passage,
/// "\title" and "\copyright" the collection's; every other known marker starts a content
/// element and text lines continue the last one. The library's marker table decides which
/// markers are known and which are inline. Nothing is reported: lines that fit no rule drop.
class ResourceParser {
public:
    explicit ResourceParser(std::shared_ptr<AppLibrary> library) : mLibrary(std::move(library)) {}

    /// Replaces the collection's items with those of the lines and sets its item count.
    void loadResourcesFromStringList(ResourceCollection& collection, const common::StringList& lines) const;
    /// Reads the collection's file, named by its file name inside the folder; a name that
    /// leaves the folder ("../", an absolute path) or a file that cannot be read is refused
    /// (false, logged) and leaves the collection as it was.
    bool loadResourcesFromFolder(ResourceCollection& collection, const common::String& folder) const;

    /// True for "rid" and "aid" in any letter case.
    static bool isMarkerTakesIndex(const common::String& marker);
    Markers& getMarkers() const;

private:
    std::shared_ptr<AppLibrary> mLibrary;
};

} // namespace rizezivor
