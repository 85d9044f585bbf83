#include "rizezivor/writer/DisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/text/PercentEncoding.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"

#include <string>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

constexpr const char16_t* kComparisonRules[] = {
    u"body { margin: 0; padding: 12px 12px 60px; }",
    u"section { margin-bottom: 28px; }",
    u"h2 { margin: 0 0 4px; font-size: 20px; }",
    (u"a.verse-card, a.verse-card:link, a.verse-card:visited, a.verse-card:active { display: block; margin-top: "
     u"10px; padding: 12px; border: 1px solid rgba(127,127,127,0.18); border-radius: 8px; background-color: "
     u"rgba(127,127,127,0.10); color: inherit; text-decoration: none; }"),
    (u".verse-card:active { background-image: radial-gradient(circle, rgba(127,127,127,0.24) 0%, "
     u"rgba(127,127,127,0.10) 72%); }"),
    u".reference { margin: 8px 0 0; font-size: 0.78em; font-weight: bold; text-align: end; }",
    u".passage { white-space: pre-wrap; }",
};

} // namespace

String DisplayWriter::getHtmlForCompareVersions(const String& bookId, std::int32_t chapter,
                                                const common::StringList& selected) {
    const BookCollectionPtr current = mLibrary->getCurrentBookCollection();
    return getHtmlForCompareVersions(current ? current->getId() : String(), bookId, chapter, selected);
}

String DisplayWriter::getHtmlForCompareVersions(const String& collectionId, const String& bookId,
                                                std::int32_t chapter, const common::StringList& selected) {
    String page(u"<html><head><style>");
    page += getStylesheetCss(nullptr, nullptr, String(u""));
    for (const char16_t* rule : kComparisonRules) page += rule;
    page += u"</style></head><body>";
    if (StringUtils::isNotBlank(bookId) && chapter > 0 && !selected.empty()) {
        SelectedTextItems selection;
        for (const String& id : selected) selection.add(id);
        const auto language = mLibrary->getAppConfig().getCurrentInterfaceLanguage();
        const String languageCode = language ? language->getCode() : String(u"");
        BookCollectionPtr source = mLibrary->getBookCollection(collectionId);
        if (!source) source = mLibrary->getCurrentBookCollection();
        for (const BookCollectionPtr& target : mLibrary->getBookCollections()) {
            addComparisonPassage(page, source, target, bookId, chapter, selection, languageCode);
        }
    }
    page += u"</body></html>";
    return page;
}

std::size_t DisplayWriter::countComparisonVersions(const String& collectionId, const String& bookId,
                                                  std::int32_t chapter, const common::StringList& selected) {
    if (StringUtils::isBlank(bookId) || chapter <= 0 || selected.empty()) return 0;
    SelectedTextItems selection;
    for (const String& id : selected) selection.add(id);
    BookCollectionPtr source = mLibrary->getBookCollection(collectionId);
    if (!source) source = mLibrary->getCurrentBookCollection();
    std::size_t versions = 0;
    for (const BookCollectionPtr& target : mLibrary->getBookCollections()) {
        if (hasComparisonPassage(source, target, bookId, chapter, selection)) ++versions;
    }
    return versions;
}

bool DisplayWriter::hasComparisonPassage(const BookCollectionPtr& source, const BookCollectionPtr& target,
                                         const String& bookId, std::int32_t chapter,
                                         const SelectedTextItems& selection) const {
    if (!target) return false;
    for (const auto& item : selection) {
        const Reference carried = getComparisonReference(source, target, Reference(bookId, chapter, item->getId()));
        const BookPtr book = target->getBook(carried.getBookId());
        if (book && !book->isAudioOnly() && book->getChapter(carried.getChapterNumber())) return true;
    }
    return false;
}

void DisplayWriter::addComparisonPassage(String& sb, const BookCollectionPtr& source, const BookCollectionPtr& target,
                                         const String& bookId, std::int32_t chapter,
                                         const SelectedTextItems& selection, const String& languageCode) {
    if (!hasComparisonPassage(source, target, bookId, chapter, selection)) return;
    String section(u"");
    for (const auto& item : selection) {
        const Reference carried = getComparisonReference(source, target, Reference(bookId, chapter, item->getId()));
        const BookPtr book = target->getBook(carried.getBookId());
        const ChapterPtr targetChapter = book ? book->getChapter(carried.getChapterNumber()) : nullptr;
        if (!targetChapter || book->isAudioOnly()) continue;
        SelectedTextItems one;
        one.add(carried.getVerseRange());
        const String passage = getSelectedText(target, book, targetChapter, &one);
        const Reference passageReference = getSelectedTextReference(target, book, targetChapter, one);
        // The plain separator form: the line is escaped as a whole below.
        const String referenceLine = mLibrary->getReferenceDisplayString(target.get(), passageReference, false);
        if (section.isEmpty()) {
            section += u"<section style=\"font-family:";
            section += HtmlUtils::escapeHtml(target->getSelectedTextFontFamily(book.get()));
            section += u"; font-size:";
            section.appendNumber(getCurrentFontSizeForBook(target, book));
            section += u"px; direction:";
            section += target->isTextDirectionRTL(book.get()) ? u"rtl" : u"ltr";
            section += u";\"><h2>";
            section += HtmlUtils::escapeHtml(getComparisonCollectionName(target, book, languageCode));
            section += u"</h2>";
        }
        section += u"<a class=\"verse-card\" href=\"";
        // The link is built from encoded parts only; escaping keeps the attribute closed anyway.
        section += HtmlUtils::escapeHtml(getComparisonVerseUrl(target, book, passageReference));
        section += u"\"><div class=\"passage\">";
        section += HtmlUtils::escapeHtml(passage);
        section += u"</div><div class=\"reference\">";
        section += HtmlUtils::escapeHtml(referenceLine);
        section += u"</div></a>";
    }
    if (section.isEmpty()) return;
    section += u"</section>";
    sb += section;
}

Reference DisplayWriter::getComparisonReference(const BookCollectionPtr& source, const BookCollectionPtr& target,
                                                const Reference& reference) const {
    Reference result = reference;
    if (source) {
        const BookPtr book = source->getBook(result.getBookId());
        if (book && book->hasVersification()) {
            if (auto original = book->getVersification().getReferenceInOriginalVersification(result)) result = *original;
        }
    }
    if (target) {
        const BookPtr book = target->getBook(result.getBookId());
        if (book && book->hasVersification()) {
            if (auto mapped = book->getVersification().getReferenceInThisVersification(result)) result = *mapped;
        }
    }
    return result;
}

String DisplayWriter::getComparisonCollectionName(const BookCollectionPtr& collection, const BookPtr& book,
                                                  const String& languageCode) const {
    if (!collection) return String(u"");
    String name;
    if (book && book->isFromUserAddedYouVersion()) {
        name = collection->getDescription().getStringForLanguageOrDefaultOrFirst(languageCode);
    }
    if (StringUtils::isBlank(name)) name = collection->getName().getStringForLanguageOrDefaultOrFirst(languageCode);
    if (StringUtils::isBlank(name)) name = collection->getAbbrev().getStringForLanguageOrDefaultOrFirst(languageCode);
    return name;
}

String DisplayWriter::getComparisonVerseUrl(const BookCollectionPtr& collection, const BookPtr& book,
                                            const Reference& reference) const {
    String url = COMPARE_VERSE_URL_PREFIX;
    url += encodeComparisonUrlPart(collection ? collection->getId() : String(u""));
    url += u"/";
    url += encodeComparisonUrlPart(book ? book->getBookId() : String(u""));
    url += u"/";
    url.appendNumber(reference.getChapterNumber());
    url += u"/";
    url += encodeComparisonUrlPart(reference.getVerseRange());
    return url;
}

String DisplayWriter::encodeComparisonUrlPart(const String& text) {
    return common::PercentEncoding::encode(text, u".-*_");
}

} // namespace rizezivor
