// The library's assistant prompts and the resource collections shown beside the text.
#include "rizezivor/AppLibrary.h"

#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/resources/ResourceType.h"

namespace rizezivor {

void AppLibrary::updateResourceCollectionConfig() {
    if (hasResourceCollections()) {
        common::StringList ids = mResourceCollections->getResourceCollectionIds(ResourceType::STUDY_NOTES);
        for (const auto& collection : mBookCollections) collection->getResourceConfig().updateResourceIds(ids);
    } else {
        for (const auto& collection : mBookCollections) collection->getResourceConfig().clear();
    }
}

} // namespace rizezivor
