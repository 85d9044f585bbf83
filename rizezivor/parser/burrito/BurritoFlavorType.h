#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/burrito/BurritoFlavor.h"
#include "rizezivor/parser/burrito/BurritoText.h"

#include <algorithm>
#include <vector>

namespace rizezivor {

/// The kind of a bundle's content: its name, its flavor (owned, filled in place) and the book
/// codes of its current scope (no blank and no repeated code).
class BurritoFlavorType {
public:
    static constexpr const char16_t* RIZEZIVOR = u"rizezivor";
    static constexpr const char16_t* GLOSS = u"gloss";

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = burrito::orEmpty(name); }
    /// Exact comparisons, letter case included.
    bool isRizezivor() const { return mName == RIZEZIVOR; }
    bool isGloss() const { return mName == GLOSS; }
    BurritoFlavor& getFlavor() noexcept { return mFlavor; }
    const BurritoFlavor& getFlavor() const noexcept { return mFlavor; }
    const std::vector<common::String>& getCurrentScope() const noexcept { return mCurrentScope; }
    /// Appends the code as written unless it is blank or already there.
    void addScopeBookCode(const common::String& code) { burrito::addUniqueCode(mCurrentScope, code); }
    /// Case-sensitive.
    bool hasScopeBookCode(const common::String& code) const {
        return std::find(mCurrentScope.begin(), mCurrentScope.end(), code) != mCurrentScope.end();
    }

private:
    common::String mName{u""};
    BurritoFlavor mFlavor;
    std::vector<common::String> mCurrentScope;
};

} // namespace rizezivor
