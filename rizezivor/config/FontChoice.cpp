/*
 * Leaves the family list unallocated until the mutable getter asks for it.
 */
#include "rizezivor/config/FontChoice.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

common::StringList& FontChoice::getFontFamilies() {
    if (!mFontFamilies) mFontFamilies = std::make_unique<common::StringList>();
    return *mFontFamilies;
}

const common::StringList& FontChoice::getFontFamilies() const {
    // Shared by all instances without a list, so the returned reference stays valid after the
    // call.
    static const common::StringList kNone;
    return mFontFamilies ? *mFontFamilies : kNone;
}

bool FontChoice::hasFontChosen() const noexcept {
    return common::StringUtils::isNotBlank(mFontChosen);
}

} // namespace rizezivor
