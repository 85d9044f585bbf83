#pragma once

#include "common/text/String.h"

namespace common {

/// One text in one language. The language "default" (or a blank one) marks the default
/// entry of a Translations list, used when no entry for the wanted language exists.
class Translation {
public:
    Translation(const String& language, const String& text) : mLanguage(language), mText(text) {}

    const String& getLanguage() const { return mLanguage; }
    void setLanguage(const String& language) { mLanguage = language; }
    const String& getText() const { return mText; }
    void setText(const String& text) { mText = text; }

    /// Adds the text directly after the current one, without a separator.
    void append(const String& text);

    /// True for a blank language or "default" in any letter case.
    bool isDefault() const;

private:
    String mLanguage;
    String mText;
};

} // namespace common
