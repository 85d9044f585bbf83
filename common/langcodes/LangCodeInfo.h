#pragma once

#include "common/text/String.h"

namespace common {

/// One language of the ISO 639-3 code table: its three-letter code, its two-letter ISO 639-1
/// code ("" when it has none) and its reference name.
class LangCodeInfo {
public:
    LangCodeInfo(const String& langCode3Letter, const String& langCode2Letter, const String& langName)
        : mLangCode3Letter(langCode3Letter), mLangCode2Letter(langCode2Letter), mLangName(langName) {}

    const String& getLangCode() const { return mLangCode3Letter; }
    void setLangCode(const String& code) { mLangCode3Letter = code; }
    const String& getLangCode2Letter() const { return mLangCode2Letter; }
    void setLangCode2Letter(const String& code) { mLangCode2Letter = code; }
    /// True when the two-letter code is given and has exactly two characters.
    bool hasLangCode2Letter() const;
    const String& getLangName() const { return mLangName; }
    void setLangName(const String& name) { mLangName = name; }

private:
    String mLangCode3Letter;
    String mLangCode2Letter;
    String mLangName;
};

} // namespace common
