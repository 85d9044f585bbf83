/*
 * Builds manifest entries from their two attributes and picks out the versification file by its
 * extension.
 */
#include "rizezivor/parser/dbl/DblManifest.h"

namespace rizezivor {

using common::String;

void DblManifest::addResource(const String& mimeType, const String& uri) {
    auto resource = std::make_shared<DblManifestResource>();
    resource->setMimeType(mimeType);
    resource->setUri(uri);
    mResources.add(resource);
}

std::shared_ptr<DblManifestResource> DblManifest::getVersificationResource() const {
    for (const auto& resource : mResources) {
        // The lower-casing affects a temporary text, so "ENG.VRS" matches while the resource keeps
        // its path as written.
        if (resource->hasUri() && resource->getUri().toLowerCase().endsWith(u".vrs")) return resource;
    }
    return nullptr;
}

} // namespace rizezivor
