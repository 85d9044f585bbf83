#pragma once

#include "common/config/TranslationMapping.h"
#include "common/config/Translations.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace common {

/// The table of an app's interface strings: one mapping per string id, in insertion order,
/// with an index by id, the current interface language and a list of language names.
///
/// The mapping "Language_" followed by a code holds that language's name as an interface
/// string. The language-name list maps each code (an entry's language) to its name.
///
/// The current language may be switched while another thread looks strings up, so it is
/// kept under a lock. The mappings themselves are filled before the table is put to use and
/// are only read afterwards.
class TranslationMappings : public ObjectList<TranslationMapping> {
public:
    using MappingPtr = std::shared_ptr<TranslationMapping>;

    TranslationMappings();

    /// Takes the other's language, language names and copies of its mappings; null changes
    /// nothing.
    void copyFrom(const TranslationMappings* other);
    /// Forgets the index; every mapping stays reachable through the scan.
    void initLookup();
    /// Empties the list and the index; the language and the language names stay.
    void clear() override;

    using ObjectList<TranslationMapping>::add;
    /// Appends a new mapping and indexes it under the id. Never looks for an existing one.
    MappingPtr add(const String& id);
    /// The mapping indexed under exactly the id, else the first whose id equals it ignoring
    /// case; null when none (and for a null id).
    MappingPtr getMapping(const String& id) const;
    MappingPtr getOrAdd(const String& id);
    void removeMapping(const String& id);
    /// Note the order: language first, then id.
    std::shared_ptr<Translation> addOrModifyTranslation(const String& language, const String& id,
                                                        const String& text);

    /// The id's translations (shared with the mapping), null when no mapping has the id.
    std::shared_ptr<Translations> getTranslations(const String& id) const;
    bool hasTranslations(const String& id) const { return getMapping(id) != nullptr; }
    /// The id's text in exactly that language; null when the id or the language has no entry.
    String getTranslatedString(const String& id, const String& language) const;
    /// The id's text in the current language.
    String getTranslatedString(const String& id) const;
    /// The id's first text as stored; null when no mapping has the id.
    String getFirstTranslatedString(const String& id) const;
    /// The id's first non-blank text, or ""; null when no mapping has the id.
    String getFirstTranslatedText(const String& id) const;

    String getLanguage() const;
    void setLanguage(const String& language);

    /// Lists a language's name, replacing the name of a code already listed.
    void addLanguage(const String& code, const String& name);
    /// The language-name list itself.
    Translations& getLanguages() { return mLanguages.getTranslations(); }
    const Translations& getLanguages() const { return mLanguages.getTranslations(); }
    /// The listed codes, then every further language that some mapping has a text for.
    StringList getLanguageCodes() const;
    /// The code of a listed language name (ignoring case); "custom" for "Custom"; else "en".
    String getLanguageCodeFromName(const String& name) const;
    /// The listed name of a code; "Custom" for "custom"; else "English".
    String getLanguageNameFromCode(const String& code) const;

    /// Deletes the language's text from every mapping and removes its "Language_" mapping.
    /// The language-name list keeps the language.
    void removeTranslationsForLanguage(const String& code);
    bool hasTranslationsForLanguage(const String& code) const;
    /// Moves every mapping's text of the old code to the new code and renames the old code's
    /// "Language_" mapping; the language names and the current language stay.
    void changeLanguageCode(const String& oldCode, const String& newCode);

    /// The lines of a strings file holding every mapping.
    StringList getLinesForWritingStringsToFile() const;

    /// Also drops the removed mapping from the index.
    MappingPtr removeAt(int index) override;

private:
    static String languageMappingId(const String& code);
    void unindex(const TranslationMapping* mapping);

    mutable std::mutex mLanguageMutex;
    String mLanguage;
    TranslationMapping mLanguages;
    std::unordered_map<String, MappingPtr> mLookup;
};

} // namespace common
