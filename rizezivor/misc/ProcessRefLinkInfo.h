#pragma once

#include "common/text/String.h"

#include <memory>
#include <vector>

namespace rizezivor {

class Reference;

/// The working state of one search for scripture references in a text, carried by the
/// chapter page writer through its passes: the references found, the book names that
/// matched no book, and the two switches it sets between passes.
class ProcessRefLinkInfo {
public:
    ProcessRefLinkInfo() = default;

    /// The list itself: callers add to it and deduplicate or reorder it in place.
    common::StringList& getUnmatchedBookNames() noexcept { return mUnmatchedBookNames; }
    const common::StringList& getUnmatchedBookNames() const noexcept { return mUnmatchedBookNames; }
    bool hasUnmatchedBookNames() const noexcept { return !mUnmatchedBookNames.empty(); }

    bool isProcessingUnmatchedNames() const noexcept { return mProcessingUnmatchedNames; }
    void setProcessingUnmatchedNames(bool processing) noexcept { mProcessingUnmatchedNames = processing; }

    bool isAllowRefWithoutBookName() const noexcept { return mAllowRefWithoutBookName; }
    void setAllowRefWithoutBookName(bool allow) noexcept { mAllowRefWithoutBookName = allow; }

    /// Appends the reference, duplicates and empty ones included.
    void addReference(std::shared_ptr<Reference> reference);
    /// The list itself, in the order added.
    std::vector<std::shared_ptr<Reference>>& getReferences() noexcept { return mReferences; }
    const std::vector<std::shared_ptr<Reference>>& getReferences() const noexcept { return mReferences; }

private:
    common::StringList mUnmatchedBookNames;
    bool mProcessingUnmatchedNames = false;
    bool mAllowRefWithoutBookName = false;
    std::vector<std::shared_ptr<Reference>> mReferences;
};

} // namespace rizezivor
