#pragma once

#include "common/ldml/LdmlRules.h"
#include "common/text/String.h"

namespace common {

/// The collation settings of an LDML document, stored as they stand in the file.
class LdmlCollation {
public:
    LdmlCollation() = default;

    /// The kind of sort rules the file carries ("OtherLanguage", "CustomSimple", "CustomICU").
    const String& getSortRulesType() const noexcept { return mSortRulesType; }
    void setSortRulesType(const String& type) { mSortRulesType = type; }
    /// The language whose sort order is used unchanged.
    const String& getSameAsLangCode() const noexcept { return mSameAsLangCode; }
    void setSameAsLangCode(const String& code) { mSameAsLangCode = code; }
    LdmlRules& getRules() noexcept { return mRules; }
    const LdmlRules& getRules() const noexcept { return mRules; }

private:
    String mSortRulesType;
    String mSameAsLangCode;
    LdmlRules mRules;
};

} // namespace common
