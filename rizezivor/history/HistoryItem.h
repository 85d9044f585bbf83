#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class Reference;

/// One place the reader opened: an id given by whoever makes the item and the reference.
class HistoryItem {
public:
    HistoryItem() = default;

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) noexcept { mReference = std::move(reference); }

private:
    common::String mId;
    std::shared_ptr<Reference> mReference;
};

} // namespace rizezivor
