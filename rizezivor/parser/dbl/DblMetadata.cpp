/*
 * Resolves a book code to its names, directly or through the publications' structures.
 */
#include "rizezivor/parser/dbl/DblMetadata.h"

namespace rizezivor {

std::shared_ptr<DblBookName> DblMetadata::getBookNameFromCode(const common::String& code) const {
    if (auto found = mBookNames.getFromCode(code)) return found;
    std::shared_ptr<DblBookName> result;
    for (const auto& publication : mPublications) {
        auto item = publication->getStructure().getItemFromRole(code);
        // Without a break, a later linked publication replaces the result, even with null.
        if (item && item->hasName()) result = mBookNames.getFromId(item->getName());
    }
    return result;
}

} // namespace rizezivor
