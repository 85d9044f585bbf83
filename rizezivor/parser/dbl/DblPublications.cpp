/*
 * Creates publications from their attributes, appends them and looks them up by id in document
 * order.
 */
#include "rizezivor/parser/dbl/DblPublications.h"

namespace rizezivor {

using common::String;

std::shared_ptr<DblPublication> DblPublications::addPublication(const String& id, bool isDefault) {
    auto publication = std::make_shared<DblPublication>(id, isDefault);
    add(publication);
    return publication;
}

std::shared_ptr<DblPublication> DblPublications::getPublication(const String& id) const {
    // Null never matches, so a publication read without an id cannot be found here.
    if (id.isNull()) return nullptr;
    for (const auto& publication : mItems) {
        if (!publication->getId().isNull() && publication->getId() == id) return publication;
    }
    return nullptr;
}

} // namespace rizezivor
