// The texts the search screen shows: result titles and the results-count line.

#include "ios/SearchTaskIOS.h"

#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringFormatter.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace ios {

namespace {

/// The count with the digit grouping of the default locale (ICU's, from the environment's
/// locale): 1,234 in en_US, 1.234 in de_DE. None when ICU cannot format it.
std::optional<common::String> groupedCount(std::int32_t count) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status) || !format) return std::nullopt;
    format->setGroupingUsed(true);
    icu::UnicodeString text;
    format->format(count, text);
    return common::String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

/// The format with its one "%,d" turned into "%s" (the locale-grouped count goes in as text);
/// false when it holds no "%,d". "%%" is left as it is.
bool replaceGroupedPlaceholder(const common::String& format, common::String& rewritten) {
    rewritten = common::String(u"");
    bool found = false;
    const std::u16string_view text = format.view();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u'%') {
            rewritten.append(u"%%");
            ++i;
        } else if (text.substr(i, 3) == u"%,d") {
            rewritten.append(u"%s");
            found = true;
            i += 2;
        } else {
            rewritten.append(text[i]);
        }
    }
    return found;
}

} // namespace

common::String SearchTaskIOS::getReferenceTitle(const rizezivor::Reference& reference,
                                                const std::shared_ptr<rizezivor::BookCollection>& collection) const {
    if (!collection) return common::String(u"");
    try {
        const auto book = collection->getBook(reference.getBookId());
        const common::String name = book && !book->getName().isNull() ? book->getName() : common::String(u"");
        const bool rightToLeft =
            collection->isTextDirectionRTL() && !common::StringUtils::containsRomanScriptLetter(name);
        const rizezivor::StylesInfo& styles = collection->getStylesInfo();
        const common::String chapter = styles.convertNumerals(common::String::number(reference.getChapterNumber()));
        common::String title = rightToLeft ? u" " + name + u" " + chapter : name + u" " + chapter;
        const common::String verses = styles.convertNumerals(reference.getVerseRange());
        if (common::StringUtils::isNotBlank(verses)) {
            if (rightToLeft) title.append(common::StringUtils::RIGHT_TO_LEFT_MARK);
            title.append(u":").append(verses);
        }
        return title;
    } catch (const std::exception& error) {
        KAV_LOG_WARNING(std::string("no title for a search result: ") + error.what());
        return common::String(u"");
    }
}

common::String SearchTaskIOS::getResultsString(std::int32_t count, const common::String& format) {
    // Interface texts come from translations, so they are filled by the safe formatter, never
    // by printf. "%,d" groups digits as the reader's locale does (the formatter's own "%,d"
    // always uses ","), so the count is grouped here and goes in as text.
    std::optional<common::String> filled;
    if (!format.isNull()) {
        common::String rewritten;
        if (replaceGroupedPlaceholder(format, rewritten)) {
            if (const auto grouped = groupedCount(count)) {
                filled = common::StringFormatter::format(rewritten, {common::StringFormatter::Argument(*grouped)});
            }
        } else {
            filled = common::StringFormatter::format(format, {common::StringFormatter::Argument(count)});
        }
    }
    return filled ? *filled : common::String::number(count);
}

} // namespace ios
