#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

/// One hit of a text search: where it was found and the context text around it (with the hit
/// marks of a text hit). Set once by the constructor.
class SearchResult {
public:
    SearchResult(const Reference& reference, const common::String& context)
        : mReference(reference), mContext(context) {}

    const Reference& getReference() const noexcept { return mReference; }
    const common::String& getContext() const noexcept { return mContext; }

private:
    Reference mReference;
    common::String mContext;
};

} // namespace rizezivor
