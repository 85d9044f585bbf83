#pragma once

#include "rizezivor/library/Section.h"

#include "common/lang/ObjectList.h"

namespace rizezivor {

/// The sections of a book in text order.
class Sections : public common::ObjectList<Section> {
public:
    using common::ObjectList<Section>::add;

    Sections() = default;

    /// Appends a new section made of the heading and the (shared) reference.
    void add(const common::String& heading, std::shared_ptr<Reference> reference);
};

} // namespace rizezivor
