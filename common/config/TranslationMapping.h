#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// One interface-string id with its texts in all languages.
class TranslationMapping {
public:
    explicit TranslationMapping(const String& id) : mId(id) {}

    /// Replaces the translations with copies of the other's and takes its id; a null mapping
    /// only empties the translations. The enabled flag keeps its value.
    void copyFrom(const TranslationMapping* other);

    /// Sets the language's text, adding an entry when there is none.
    std::shared_ptr<Translation> addTranslation(const String& language, const String& text);
    /// Sets the text of the default entry.
    std::shared_ptr<Translation> addTranslation(const String& text);

    const String& getId() const { return mId; }
    void setId(const String& id) { mId = id; }
    Translations& getTranslations() { return mTranslations; }
    const Translations& getTranslations() const { return mTranslations; }
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

private:
    String mId;
    bool mEnabled = true;
    Translations mTranslations;
};

} // namespace common
