#pragma once

#include "common/config/TranslationMappings.h"
#include "common/text/String.h"
#include "common/utils/StringFormatter.h"

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace common {

/// The one shared lookup of interface strings. It holds no texts itself: it reads the
/// table of interface strings that was installed (shared with its owner, not copied) and
/// the table's current language. Every answer is a text: the translation, else the id
/// itself, or "" when no table is installed.
///
/// A one-constant enumeration: INSTANCE, which exists before any other static object is
/// initialised and is never replaced.
///
/// Lookups may run on a background thread (search) while the main thread installs another
/// table or switches the language. The installed table is swapped under a small lock, and
/// each lookup works on the table it took at its start, which stays alive until the lookup
/// ends; the table keeps its language under its own lock.
class StringManager {
public:
    static StringManager INSTANCE;

    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;

    static std::array<StringManager*, 1> values() { return {&INSTANCE}; }
    /// INSTANCE for "INSTANCE"; an invalid-argument error with the name for any other name.
    static StringManager& valueOf(std::string_view name);
    /// INSTANCE for 0, null for any other ordinal.
    static StringManager* fromOrdinal(int ordinal) { return ordinal == 0 ? &INSTANCE : nullptr; }
    int ordinal() const { return 0; }
    std::string_view name() const { return "INSTANCE"; }

    /// Installs the table (the same object); null uninstalls.
    void setMappings(std::shared_ptr<TranslationMappings> mappings);
    /// Installs a copy of the table, so that a later reset of the table's owner (a
    /// publication's configuration) cannot leave the manager reading freed mappings.
    void setMappingsCopy(const TranslationMappings& mappings);
    std::shared_ptr<TranslationMappings> getMappings() const;

    /// The table's current language; "" when no table is installed.
    String getLanguage() const;
    /// Sets the table's current language; nothing when no table is installed.
    void setLanguage(const String& language);

    /// The id's text in the current language.
    String getString(const String& id) const;
    /// The id's text in the language, else in the primary language of a tag with a region,
    /// else the id's first non-blank text, else the id itself. A backslash followed by "n"
    /// becomes a line break. "" when no table is installed, the language is null or the id
    /// is blank.
    String getString(const String& id, const String& language) const;
    /// getString of the id with its placeholders filled from the arguments; the text unfilled
    /// when it does not fit them.
    String getStringFormat(const String& id, const std::vector<StringFormatter::Argument>& arguments) const;
    /// Every non-blank text of the id, as stored; empty when the id has no mapping.
    StringList getStrings(const String& id) const;

    /// True when the installed table has a mapping for the (non-blank) id.
    bool hasString(const String& id) const;
    bool hasStringForCurrentLanguage(const String& id) const;
    /// True when the id has a non-blank text in exactly that language.
    bool hasStringForLanguage(const String& id, const String& language) const;

private:
    constexpr StringManager() = default;

    static String lookUp(const TranslationMappings& mappings, const String& id, const String& language);
    static bool hasNonBlankText(const TranslationMappings* mappings, const String& id, const String& language);

    mutable std::mutex mMutex;
    std::shared_ptr<TranslationMappings> mMappings;
};

} // namespace common
