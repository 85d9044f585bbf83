#pragma once

#include "common/lang/ObjectList.h"
#include "common/langcodes/LangCodeInfo.h"

#include <memory>

namespace common {

/// A list of languages by ISO 639-3 and ISO 639-1 code, in the order added, that names the
/// language of a code or language tag.
class LangCodes : public ObjectList<LangCodeInfo> {
public:
    using ObjectList<LangCodeInfo>::add;

    LangCodes() = default;

    /// Appends a new entry; no check for an existing one.
    void addLangCode(const String& langCode3Letter, const String& langCode2Letter, const String& langName);

    /// The name of the language of a code or tag: its first three characters as a
    /// three-letter code, else its first two as a two-letter code, else the whole code as
    /// either. "" for null, for "null" in any case and when no entry matches.
    String getLangNameFromCode(const String& code) const;
    /// The first entry whose name equals the name ignoring case; null when none does.
    std::shared_ptr<LangCodeInfo> getLangCodeInfoFromName(const String& name) const;
    /// True for a code of two characters that some entry has as its two-letter code, ignoring case.
    bool hasLanguageCode2Letter(const String& code) const;
    /// True when some entry has the code as its three-letter or two-letter code, ignoring case.
    bool hasLanguageCode(const String& code) const;

    /// Sorts by name (root collation, primary strength: case and accents do not count), then
    /// by code; entries without a name go last. Stable.
    void sortByLanguageName();

private:
    std::shared_ptr<LangCodeInfo> findByCode3Letter(const String& code) const;
    std::shared_ptr<LangCodeInfo> findByCode2Letter(const String& code) const;
    std::shared_ptr<LangCodeInfo> findByEitherCode(const String& code) const;
};

} // namespace common
