/*
 * Wraps an ICU collator for comparing and searching text. The constructor picks the collator for
 * the default locale and sets how strictly it matches; compare and contains both work by it, so
 * sorting and searching agree on what is equal. Should no collator be available, both fall back to
 * plain UTF-16 code units, where case counts. contains keeps its last search in mutable members,
 * so even const calls change the object.
 */
#include "YVLocaleText.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <cstring>

namespace app {

using common::String;

namespace yvlocale {

icu::UnicodeString toIcu(const String& text) {
    // A copy: the search keeps its pattern and text past the call.
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.view().data()), static_cast<int32_t>(text.size()));
}

}  // namespace yvlocale

YVLocaleText::YVLocaleText() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::getDefault();
    // The C locale reads as en_US_POSIX, whose order tells capitals from small letters at the
    // first level; the root order ignores case as asked.
    if (std::strcmp(locale.getVariant(), "POSIX") == 0) locale = icu::Locale::getRoot();
    mCollator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !mCollator) {
        // ICU functions do nothing when handed a failed status, so it must be cleared before the
        // second try.
        status = U_ZERO_ERROR;
        mCollator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (mCollator) {
        // Secondary strength compares base letters and accents but not case: "A" equals "a", while
        // "e" and "é" differ. Normalization makes "é" equal to "e" followed by a combining accent.
        mCollator->setStrength(icu::Collator::SECONDARY);
        mCollator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    }
}

// Defined here because the header only declares the ICU classes, and unique_ptr needs the complete
// types to delete them.
YVLocaleText::~YVLocaleText() = default;

int YVLocaleText::compare(const String& a, const String& b) const {
    if (!mCollator) return a.view().compare(b.view());
    UErrorCode status = U_ZERO_ERROR;
    return mCollator->compare(yvlocale::toIcu(a), yvlocale::toIcu(b), status);
}

bool YVLocaleText::contains(const String& text, const String& needle) const {
    if (needle.size() == 0) return true;
    if (text.size() == 0) return false;
    // The cast also gives null when there is no collator, so one test covers both cases. ICU's
    // string search needs a rule-based collator.
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(mCollator.get());
    if (!rules) return text.view().find(needle.view()) != std::u16string_view::npos;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString haystack = yvlocale::toIcu(text);
    if (!mSearch || !(mSearchNeedle == needle)) {
        // The search uses the collator without owning it. mCollator is declared before mSearch, so
        // it is destroyed after it.
        mSearch = std::make_unique<icu::StringSearch>(yvlocale::toIcu(needle), haystack, rules, nullptr, status);
        if (U_FAILURE(status)) {
            mSearch.reset();
            return false;
        }
        // Remembered only after the search was built; a failed build leaves no search, and the
        // next call tries again.
        mSearchNeedle = needle;
    } else {
        mSearch->setText(haystack, status);
        if (U_FAILURE(status)) return false;
    }
    return mSearch->first(status) != USEARCH_DONE && U_SUCCESS(status);
}

}  // namespace app
