#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class Reference;

/// One section of a book: its heading as written and the reference where it starts. The
/// reference is shared: the book fills in its verses after the section has been listed.
class Section {
public:
    Section(const common::String& heading, std::shared_ptr<Reference> reference);

    const common::String& getHeading() const noexcept { return mHeading; }
    void setHeading(const common::String& heading) { mHeading = heading; }
    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) { mReference = std::move(reference); }

private:
    common::String mHeading;
    std::shared_ptr<Reference> mReference;
};

} // namespace rizezivor
