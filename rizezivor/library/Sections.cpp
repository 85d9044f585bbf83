/*
 * Wraps a heading and its reference in a Section for the inherited one-argument add.
 */
#include "rizezivor/library/Sections.h"

namespace rizezivor {

void Sections::add(const common::String& heading, std::shared_ptr<Reference> reference) {
    add(std::make_shared<Section>(heading, std::move(reference)));
}

} // namespace rizezivor
