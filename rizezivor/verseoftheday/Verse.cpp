#include "rizezivor/verseoftheday/Verse.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

String Verse::toLine() const {
    String line(u"");
    if (mDate) {
        if (mDate->hasYear()) line += String::number(mDate->getYear()) + u"-";
        line += String::number(mDate->getMonth()) + u"-" + String::number(mDate->getDay()) + u" ";
    }
    line += common::StringUtils::nullToEmpty(mReference);
    const VerseCategorySet categories = mCategory.value_or(VerseCategorySet{VerseCategory::ANY_DAY});
    if (!VerseCategory::isAnyDayCategory(categories)) {
        line += u" ";
        for (const auto& category : categories) line += category.getText();
    }
    return line;
}

} // namespace rizezivor
