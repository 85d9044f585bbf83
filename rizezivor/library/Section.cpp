/*
 * Builds a section by copying the heading and moving the shared pointer in, leaving the Reference
 * itself uncopied.
 */
#include "rizezivor/library/Section.h"

#include "rizezivor/library/Reference.h"

namespace rizezivor {

Section::Section(const common::String& heading, std::shared_ptr<Reference> reference)
    : mHeading(heading), mReference(std::move(reference)) {}

} // namespace rizezivor
