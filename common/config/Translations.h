#pragma once

#include "common/config/Translation.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>
#include <unordered_map>

namespace common {

/// The texts of one name or interface string in the languages of an app, in insertion
/// order, with an index by language.
///
/// add() indexes each new entry under its language; a later entry of the same language
/// takes over the index while the earlier one stays in the list. Entries appended through
/// the plain list operations are not indexed but are still found, by a scan of the list.
/// Entries are shared: changing the entry that a lookup returns changes the list's text.
class Translations : public ObjectList<Translation> {
public:
    using TranslationPtr = std::shared_ptr<Translation>;

    Translations() = default;
    /// A deep copy: new entries with the same languages and texts.
    Translations(const Translations& other);
    Translations& operator=(const Translations& other);

    /// The language of the default entry, "default" unless replaced.
    static String DEFAULT();
    static void setDEFAULT(const String& language);

    /// Empties this list and adds copies of the other's entries in order; null leaves it empty.
    void copyFrom(const Translations* other);
    /// Forgets the index; every entry stays reachable through the scan.
    void initLookup();
    void clear() override;

    using ObjectList<Translation>::add;
    /// Appends a new entry and indexes it when the language is present. Never looks for an
    /// existing entry of that language.
    TranslationPtr add(const String& language, const String& text);
    /// Sets the text of the language's entry, or adds one when there is none.
    TranslationPtr addOrModify(const String& language, const String& text);
    TranslationPtr addOrModifyDefault(const String& text);

    /// The entry of exactly that language (letter case counts), through the index and then a
    /// scan. A null language or "default" finds the first default entry; there is no other
    /// fallback. Null when nothing matches.
    TranslationPtr getTranslation(const String& language) const;
    /// The entry getTranslation finds, without a share of it: for a page that reads many texts.
    Translation* findTranslation(const String& language) const;
    bool hasTranslation(const String& language) const { return getTranslation(language) != nullptr; }
    /// The text of the language's entry as stored; null when there is no entry.
    String getString(const String& language) const;
    /// The language's text, else the default entry's text, else the first non-blank text.
    String getStringForLanguageOrDefaultOrFirst(const String& language) const;
    /// Removes the language's entry from the list and the index.
    void deleteTranslation(const String& language);

    /// Gives the entry the new language and moves its index place from the old language to
    /// the new one. Nothing happens when no entry has the old language.
    void changeLanguage(const String& oldLanguage, const String& newLanguage);

    /// True when some entry has a non-blank text.
    bool hasText() const;
    /// True when some entry's text is non-blank and equal to the text exactly.
    bool hasText(const String& text) const;
    /// True when an entry of a language other than exactly "default" has a non-blank text.
    bool hasLocalizedText() const;
    /// The first non-blank text in list order, or "".
    String getFirstText() const;
    /// The first entry's text as stored, or "" for an empty list.
    String getFirstString() const;
    /// True when some entry's text contains the given one, both lower-cased.
    bool containsTextIgnoreCase(const String& text) const;

    /// True when the other list has as many entries and, for each entry of this list, the
    /// other list's lookup of its language finds the same text. Not symmetric in every case
    /// (the other list's lookup rules apply), so this is no operator==.
    bool equals(const Translations& other) const;

    /// Also drops the removed entry from the index.
    TranslationPtr removeAt(int index) override;

private:
    /// The list's or the index's own pointer to the entry getTranslation finds; null for none.
    const TranslationPtr* findEntry(const String& language) const;
    void unindex(const Translation* entry);

    std::unordered_map<String, TranslationPtr> mLookup;
};

} // namespace common
