/*
 * Plain holder for the names of one book, filled through setters that store what they get without
 * checks.
 */
#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// The names of one book: id, code, long name, short name and abbreviation; each "" at first.
class DblBookName {
public:
    DblBookName() = default;

    // The getters return references to the fields, so a later setter call changes what an earlier
    // result shows; copy the string to keep the old value.
    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    const common::String& getCode() const noexcept { return mCode; }
    void setCode(const common::String& code) { mCode = code; }
    const common::String& getLongName() const noexcept { return mLongName; }
    void setLongName(const common::String& longName) { mLongName = longName; }
    const common::String& getShortName() const noexcept { return mShortName; }
    void setShortName(const common::String& shortName) { mShortName = shortName; }
    const common::String& getAbbrev() const noexcept { return mAbbrev; }
    void setAbbrev(const common::String& abbrev) { mAbbrev = abbrev; }

private:
    common::String mId = u"";
    common::String mCode = u"";
    common::String mLongName = u"";
    common::String mShortName = u"";
    common::String mAbbrev = u"";
};

} // namespace rizezivor
