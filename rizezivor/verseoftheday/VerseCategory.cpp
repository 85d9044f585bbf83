#include "rizezivor/verseoftheday/VerseCategory.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

VerseCategorySet VerseCategory::getSetFromString(const common::String& letters) {
    if (common::StringUtils::isBlank(letters)) return {ANY_DAY};
    VerseCategorySet categories;
    for (char16_t letter : letters.view()) {
        if (const auto category = fromString(common::String(std::u16string_view(&letter, 1)))) {
            categories.insert(*category);
        }
    }
    return categories;
}

bool VerseCategory::isAnyDayCategory(const VerseCategorySet& categories) {
    return categories.size() == 1 && *categories.begin() == ANY_DAY;
}

} // namespace rizezivor
