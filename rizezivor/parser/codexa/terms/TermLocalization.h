#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// A term's gloss and definition in one language of a term-list localization.
class TermLocalization {
public:
    explicit TermLocalization(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    const common::String& getGloss() const noexcept { return mGloss; }
    void setGloss(const common::String& gloss) { mGloss = gloss; }
    bool hasGloss() const noexcept;
    /// Null until set.
    const common::String& getDefinition() const noexcept { return mDefinition; }
    void setDefinition(const common::String& definition) { mDefinition = definition; }
    bool hasDefinition() const noexcept;

private:
    common::String mId;
    common::String mGloss;
    common::String mDefinition;
};

} // namespace rizezivor
