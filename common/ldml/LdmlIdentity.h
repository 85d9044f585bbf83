#pragma once

#include "common/text/String.h"

namespace common {

/// The locale identity of an LDML document: language, script, territory and variant subtags.
class LdmlIdentity {
public:
    LdmlIdentity() = default;

    const String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const String& language) { mLanguage = language; }
    const String& getScript() const noexcept { return mScript; }
    void setScript(const String& script) { mScript = script; }
    const String& getTerritory() const noexcept { return mTerritory; }
    void setTerritory(const String& territory) { mTerritory = territory; }
    const String& getVariant() const noexcept { return mVariant; }
    void setVariant(const String& variant) { mVariant = variant; }

    /// The non-blank subtags joined by "-" in the order language, script, territory, variant,
    /// as stored: "en-US"; "-Latn" for a script alone; the empty text when none is set.
    String getLocaleIdentifier() const;

private:
    String mLanguage;
    String mScript;
    String mTerritory;
    String mVariant;
};

} // namespace common
