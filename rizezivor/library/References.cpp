/*
 * Appends shared entries; the returned position is the new size minus one.
 */
#include "rizezivor/library/References.h"

namespace rizezivor {

int References::addReference(std::shared_ptr<Reference> reference) {
    add(std::move(reference));
    return size() - 1;
}

} // namespace rizezivor
