#pragma once

#include "common/ldml/LdmlCollation.h"
#include "common/ldml/LdmlIdentity.h"
#include "common/ldml/LdmlResetRule.h"
#include "common/ldml/LdmlRule.h"
#include "common/ldml/LdmlRules.h"
#include "common/text/String.h"

namespace common {

/// What a writing system needs of an LDML language definition: the locale identity, the
/// display name and abbreviation of the language library's "tessel:" elements, and the
/// collation settings. Filled by LdmlParser; values stay as they stand in the file.
class Ldml {
public:
    Ldml() = default;

    LdmlIdentity& getIdentity() noexcept { return mIdentity; }
    const LdmlIdentity& getIdentity() const noexcept { return mIdentity; }
    LdmlCollation& getCollation() noexcept { return mCollation; }
    const LdmlCollation& getCollation() const noexcept { return mCollation; }
    /// The value of "tessel:languageName"; null until read.
    const String& getLanguageName() const noexcept { return mLanguageName; }
    void setLanguageName(const String& name) { mLanguageName = name; }
    /// The value of "tessel:abbreviation"; null until read.
    const String& getAbbreviation() const noexcept { return mAbbreviation; }
    void setAbbreviation(const String& abbreviation) { mAbbreviation = abbreviation; }

private:
    LdmlIdentity mIdentity;
    LdmlCollation mCollation;
    String mLanguageName;
    String mAbbreviation;
};

} // namespace common
