#pragma once

#include "common/text/String.h"

namespace common {

/// A BCP 47 language tag, kept as the full text and split into primary language, extended
/// language, script, region and variant.
///
/// The split is light: subtags are classified by length and shape in order of appearance,
/// the first of each kind wins, letter case stays as written and nothing is validated.
/// Classification stops at the first singleton ("x", "u", ...): what follows it is an
/// extension or private use, not a language, script, region or variant subtag. Setting one
/// subtag rebuilds the full tag from the five subtags alone.
class LanguageTag {
public:
    LanguageTag() = default;
    explicit LanguageTag(const String& tag) { setFullTag(tag); }

    /// Makes every field absent.
    void clear();

    const String& getFullTag() const { return orEmpty(mFullTag); }
    /// Stores the text unchanged as the full tag and splits it into subtags afresh.
    void setFullTag(const String& tag);

    const String& getPrimaryLanguage() const { return orEmpty(mPrimaryLanguage); }
    void setPrimaryLanguage(const String& language);
    const String& getExtendedLanguage() const { return orEmpty(mExtendedLanguage); }
    bool hasExtendedLanguage() const;
    void setExtendedLanguage(const String& language);
    const String& getScript() const { return orEmpty(mScript); }
    bool hasScript() const;
    void setScript(const String& script);
    const String& getRegion() const { return orEmpty(mRegion); }
    bool hasRegion() const;
    void setRegion(const String& region);
    const String& getVariant() const { return orEmpty(mVariant); }
    bool hasVariant() const;
    void setVariant(const String& variant);

    /// The full tag becomes the primary language followed by "-" and each non-blank subtag,
    /// in the order extended language, script, region, variant.
    void buildFullTagFromSubtags();

private:
    static const String& orEmpty(const String& text);
    void classifySubtag(const String& subtag);

    String mFullTag;
    String mPrimaryLanguage;
    String mExtendedLanguage;
    String mScript;
    String mRegion;
    String mVariant;
};

} // namespace common
