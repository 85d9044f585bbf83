#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"

namespace common {

/// One writing script of ISO 15924: its four-letter code, its three-digit number and its
/// names by language ("en" English, "fr" French).
class LangScript {
public:
    explicit LangScript(const String& code) : mCode(code) {}

    const String& getCode() const { return mCode; }
    void setCode(const String& code) { mCode = code; }
    int getNumber() const { return mNumber; }
    void setNumber(int number) { mNumber = number; }
    /// The script's own names, changed in place by callers.
    Translations& getTranslations() { return mTranslations; }
    const Translations& getTranslations() const { return mTranslations; }

private:
    String mCode;
    int mNumber = 0;
    Translations mTranslations;
};

} // namespace common
