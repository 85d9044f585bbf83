#pragma once

#include "common/text/String.h"

#include <memory>

#include <unicode/utypes.h>

U_NAMESPACE_BEGIN
class Collator;
class StringSearch;
U_NAMESPACE_END

namespace app {

/// Comparison and search of texts under the current locale, letter case ignored, accents
/// counting, composed and decomposed forms equal. Make one per sort or filter; not shared
/// between threads.
class YVLocaleText {
public:
    YVLocaleText();
    ~YVLocaleText();
    YVLocaleText(const YVLocaleText&) = delete;
    YVLocaleText& operator=(const YVLocaleText&) = delete;

    /// Negative, zero or positive as a sorts before, with or after b.
    int compare(const common::String& a, const common::String& b) const;
    /// Whether needle occurs in text; an empty needle is in every text.
    bool contains(const common::String& text, const common::String& needle) const;

private:
    std::unique_ptr<icu::Collator> mCollator;
    /// The search of the last needle, reused while the needle stays the same.
    mutable std::unique_ptr<icu::StringSearch> mSearch;
    mutable common::String mSearchNeedle;
};

}  // namespace app
