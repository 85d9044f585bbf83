/*
 * Looks up languages by code or name and sorts them by name. The look-ups scan the list from the
 * front, ignore letter case and return the first match, so the list's order decides between
 * duplicates. The name look-up by code tries ever looser readings of the code, while the has-tests
 * compare the whole code. Sorting uses an ICU collator, with a plain case-insensitive comparison
 * as the fallback.
 */
#include "common/langcodes/LangCodes.h"

#include "common/text/StringUtils.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>

namespace common {

namespace {

/// Case-insensitive order of texts in which null comes after every text.
int compareIgnoreCaseNullLast(const String& a, const String& b) {
    // Two nulls are equal; otherwise the null one sorts last, so compareToIgnoreCase() is reached
    // only with two real texts.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? 1 : -1);
    return a.compareToIgnoreCase(b);
}

/// The root collator at primary strength; null when ICU cannot make it, in which case names
/// are compared ignoring case only.
std::unique_ptr<icu::Collator> makePrimaryRootCollator() {
    // ICU calls return at once when the status passed in already holds a failure, so it must start
    // at zero.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !collator) return nullptr;
    // Primary strength looks at base letters only, so names differing just in accents or case
    // compare equal and the codes decide their order.
    collator->setStrength(icu::Collator::PRIMARY);
    return collator;
}

int compareNames(const icu::Collator* collator, const String& a, const String& b) {
    if (collator == nullptr) return a.compareToIgnoreCase(b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = collator->compare(a.data(), a.length(), b.data(), b.length(), status);
    // A failed comparison falls back for this pair alone; the ICU result is -1, 0 or 1, which fits
    // the sign convention of the callers.
    return U_FAILURE(status) ? a.compareToIgnoreCase(b) : static_cast<int>(result);
}

/// Negative when a sorts before b: by name, nameless entries last, then by the two codes.
int compareEntries(const icu::Collator* collator, const LangCodeInfo* a, const LangCodeInfo* b) {
    // Also covers two null entries, so below this line at most one is null, and it goes to the
    // end.
    if (a == b) return 0;
    if (a == nullptr) return 1;
    if (b == nullptr) return -1;
    bool aBlank = StringUtils::isBlank(a->getLangName());
    bool bBlank = StringUtils::isBlank(b->getLangName());
    if (aBlank != bBlank) return aBlank ? 1 : -1;
    if (!aBlank) {
        int byName = compareNames(collator, a->getLangName(), b->getLangName());
        if (byName != 0) return byName;
    }
    int byCode = compareIgnoreCaseNullLast(a->getLangCode(), b->getLangCode());
    if (byCode != 0) return byCode;
    return compareIgnoreCaseNullLast(a->getLangCode2Letter(), b->getLangCode2Letter());
}

} // namespace

void LangCodes::addLangCode(const String& langCode3Letter, const String& langCode2Letter, const String& langName) {
    add(std::make_shared<LangCodeInfo>(langCode3Letter, langCode2Letter, langName));
}

std::shared_ptr<LangCodeInfo> LangCodes::findByCode3Letter(const String& code) const {
    for (const auto& info : mItems) {
        if (info->getLangCode().equalsIgnoreCase(code)) return info;
    }
    return nullptr;
}

// An empty two-letter code means the language has none; it never matches a code.
std::shared_ptr<LangCodeInfo> LangCodes::findByCode2Letter(const String& code) const {
    for (const auto& info : mItems) {
        const String& code2 = info->getLangCode2Letter();
        if (!code2.isEmpty() && code2.equalsIgnoreCase(code)) return info;
    }
    return nullptr;
}

// Tests both codes of an entry before moving on, so an earlier entry matching by its two-letter
// code wins over a later one matching by three letters.
std::shared_ptr<LangCodeInfo> LangCodes::findByEitherCode(const String& code) const {
    for (const auto& info : mItems) {
        const String& code2 = info->getLangCode2Letter();
        if (info->getLangCode().equalsIgnoreCase(code) || (!code2.isEmpty() && code2.equalsIgnoreCase(code))) {
            return info;
        }
    }
    return nullptr;
}

// Returns an empty text, not null, for a null code, the word "null" in any letter case, or a code
// nothing matches. Each step runs only while the name is still blank, so an entry with a blank
// name does not end the search.
String LangCodes::getLangNameFromCode(const String& code) const {
    String name(u"");
    if (code.isNull() || code.trim().equalsIgnoreCase(String(u"null"))) return name;
    // Only the first three characters count: "eng-US" is looked up as "eng". For "en-US" this
    // tries "en-", and the two-letter step below then finds "en".
    if (code.length() > 2) {
        if (auto info = findByCode3Letter(code.substring(0, 3))) name = info->getLangName();
    }
    if (StringUtils::isBlank(name) && code.length() > 1) {
        if (auto info = findByCode2Letter(code.substring(0, 2))) name = info->getLangName();
    }
    // The whole code against both fields; the only step that a code shorter than two characters
    // reaches.
    if (StringUtils::isBlank(name)) {
        if (auto info = findByEitherCode(code)) name = info->getLangName();
    }
    return name;
}

std::shared_ptr<LangCodeInfo> LangCodes::getLangCodeInfoFromName(const String& name) const {
    for (const auto& info : mItems) {
        if (info->getLangName().equalsIgnoreCase(name)) return info;
    }
    return nullptr;
}

// Takes the code as a whole, so "en-US" gives false here although getLangNameFromCode() would find
// a name through its first two letters.
bool LangCodes::hasLanguageCode2Letter(const String& code) const {
    if (code.isNull() || code.length() != 2) return false;
    for (const auto& info : mItems) {
        if (info->hasLangCode2Letter() && info->getLangCode2Letter().equalsIgnoreCase(code)) return true;
    }
    return false;
}

bool LangCodes::hasLanguageCode(const String& code) const {
    return !code.isNull() && findByEitherCode(code) != nullptr;
}

void LangCodes::sortByLanguageName() {
    // Made once for the whole sort, and owned here so that it outlives every comparison.
    std::unique_ptr<icu::Collator> collator = makePrimaryRootCollator();
    // Stable, so entries that tie on name and both codes keep their relative order. The comparison
    // must stay a strict "less than": returning true for equal entries would break the rules of
    // std::stable_sort. Indexes obtained before the sort may afterwards refer to other entries.
    std::stable_sort(mItems.begin(), mItems.end(), [&collator](const Ptr& a, const Ptr& b) {
        return compareEntries(collator.get(), a.get(), b.get()) < 0;
    });
}

} // namespace common
