#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// How a project renders one term: the renderings text and whether it is only a guess.
class TermRendering {
public:
    explicit TermRendering(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    bool isGuess() const noexcept { return mGuess; }
    void setGuess(bool guess) noexcept { mGuess = guess; }
    const common::String& getRenderings() const noexcept { return mRenderings; }
    void setRenderings(const common::String& renderings) { mRenderings = renderings; }
    /// True when the renderings text is not blank.
    bool hasRendering() const noexcept;

private:
    common::String mId;
    bool mGuess = false;
    common::String mRenderings;
};

} // namespace rizezivor
