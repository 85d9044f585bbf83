/*
 * Keeps one book's key and its three names, and derives the book code from the key on demand.
 * Because the code is not stored, it follows each change of the key. The names are independent of
 * each other, and each has a test that tells whether it holds visible text.
 */
#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/burrito/BurritoText.h"

namespace rizezivor {

/// The localized names of one book, under the member name "book-" and its code.
class BurritoBookName {
public:
    // Lower case matters: getBookCode tests for exactly this prefix, and
    // BurritoBookNames::getFromCode builds its search key from it.
    static constexpr std::u16string_view KEY_PREFIX = u"book-";

    const common::String& getKey() const noexcept { return mKey; }
    void setKey(const common::String& key) { mKey = burrito::orEmpty(key); }
    /// The key after "book-" (case-sensitive) in upper case; empty for any other key.
    common::String getBookCode() const {
        if (common::StringUtils::isBlank(mKey) || !mKey.startsWith(KEY_PREFIX)) return common::String(u"");
        // Cuts off the five characters of the prefix: "book-gen" gives "GEN", and "book-" alone
        // gives an empty code.
        return mKey.substring(static_cast<int>(KEY_PREFIX.size())).toUpperCase();
    }
    const common::String& getAbbrev() const noexcept { return mAbbrev; }
    void setAbbrev(const common::String& abbrev) { mAbbrev = burrito::orEmpty(abbrev); }
    // A name of spaces only counts as missing here, though the getter still returns it as stored.
    bool hasAbbrev() const { return common::StringUtils::isNotBlank(mAbbrev); }
    const common::String& getShortName() const noexcept { return mShortName; }
    void setShortName(const common::String& name) { mShortName = burrito::orEmpty(name); }
    bool hasShortName() const { return common::StringUtils::isNotBlank(mShortName); }
    const common::String& getLongName() const noexcept { return mLongName; }
    void setLongName(const common::String& name) { mLongName = burrito::orEmpty(name); }
    bool hasLongName() const { return common::StringUtils::isNotBlank(mLongName); }

private:
    common::String mKey{u""};
    common::String mAbbrev{u""};
    common::String mShortName{u""};
    common::String mLongName{u""};
};

} // namespace rizezivor
