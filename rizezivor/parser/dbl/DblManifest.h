#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/parser/dbl/DblManifestResource.h"

#include <memory>

namespace rizezivor {

/// The files of a bundle in document order.
class DblManifest {
public:
    void addResource(const common::String& mimeType, const common::String& uri);
    common::ObjectList<DblManifestResource>& getResources() noexcept { return mResources; }
    const common::ObjectList<DblManifestResource>& getResources() const noexcept { return mResources; }
    /// The first resource whose path ends with ".vrs" in any letter case; null when none does.
    std::shared_ptr<DblManifestResource> getVersificationResource() const;

private:
    common::ObjectList<DblManifestResource> mResources;
};

} // namespace rizezivor
