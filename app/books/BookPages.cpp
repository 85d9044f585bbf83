// Chapter and introduction pages: every page comes from the page writer through the factory,
// which loads the chapter's audio timings before it writes.

#include "books/Book.h"

#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "common/features/Features.h"
#include "common/io/InputLimits.h"
#include "common/lang/Log.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <mutex>
#include <string>

namespace app {

using common::String;

namespace {

/// What the writer's own viewport meta tag holds; a page with it keeps its head as written.
constexpr std::u16string_view kWriterViewport = u"width=device-width, initial-scale=1, maximum-scale=1.0, user-scalable=0";

const common::Regex& openingBodyTag() {
    // "<body" alone or followed by attributes on the same line; "<bodyx>" is no body tag.
    static const common::Regex regex =
        common::Regex::compile(String(u"<body([ \\t\\f][^>\\r\\n]*)?>"), common::Regex::CaseInsensitive);
    return regex;
}

/// The characters of the chapter's markers, numbers and texts, and of a page it holds written
/// (an illustrated book's): what its page would show.
std::size_t chapterChars(rizezivor::Chapter& chapter) {
    std::size_t chars = chapter.getContentHtml().size();
    if (const auto& elements = chapter.getElements()) {
        for (const auto& element : *elements) {
            if (element) chars += element->getMarker().size() + element->getIndex().size() + element->getContent().size();
        }
    }
    return chars;
}

}  // namespace

const String& Book::viewportHeadReplacement() {
    static const String text(
        u"<head> <meta\nname='viewport' content='width=device-width, initial-scale=1.0,\n"
        u"maximum-scale=1.0, user-scalable=0'>");
    return text;
}

Book::Page Book::getChapterHTML(int chapterNumber) const {
    if (chapterNumber <= 0 || chapterNumber > getLastChapterNumber()) return {false, String()};
    auto writer = contextDisplayWriter();
    String page = writer ? getChapterHtmlString_writer_chapterNumber(*writer, chapterNumber) : String(u"");
    return {true, withViewport(page)};
}

String Book::withViewport(const String& page) {
    if (page.contains(kWriterViewport)) return page;
    return page.replace(u"<head>", viewportHeadReplacement().view());
}

Book::Page Book::getIntroductionHTML() {
    if (!hasIntroduction()) return {false, String()};
    mLastChapterRequested = 0;
    // The introduction replaces the page shown; a measurement that never finished is dropped.
    mUpdatingVersePositions = false;
    auto writer = contextDisplayWriter();
    return {true, writer ? getIntroductionHtmlString_writer(*writer) : String(u"")};
}

String Book::getChapterHtmlString_writer_chapterNumber(ios::DisplayWriterIOS& writer,
                                                       std::int32_t chapterNumber) const {
    if (!mBook) return String(u"");
    ChapterPtr chapter;
    std::size_t chars = 0;
    {
        std::scoped_lock lock(mBook->getLock());
        chapter = mBook->getChapter(chapterNumber);
        if (chapter) chars = chapterChars(*chapter);
    }
    if (!chapter) return String(u"");
    if (chars > common::InputLimits::MaxChapterChars) return tooLargePage(writer, chapterNumber, chars);
    return prepareChapter_writer_chapter(writer, chapter);
}

/// The page that stands for a chapter past the cap: it names the chapter, its size and the cap.
String Book::tooLargePage(ios::DisplayWriterIOS& writer, std::int32_t chapterNumber, std::size_t chars) const {
    const String message = getName() + u" " + String::number(chapterNumber) + u" is too large to show: it holds " +
                           String::fromUtf8(std::to_string(chars)) + u" characters, and one chapter page shows at most " +
                           String::fromUtf8(std::to_string(common::InputLimits::MaxChapterChars)) + u".";
    KAV_LOG_WARNING(message);
    return writer.getHtmlForMessage(libCollection(), message);
}

String Book::prepareChapter_writer_chapter(ios::DisplayWriterIOS& writer, const ChapterPtr& chapter) const {
    auto collection = libCollection();
    auto factory = contextFactory();
    if (!mBook || !collection || !factory || !chapter) return String(u"");
    String page = factory->prepareChapter(writer, mBook, chapter, collection);
    if (mBook->hasAudioSection()) page = insertAudioOnlyReferenceIntoHtml_html_chapter(page, chapter);
    return page;
}

String Book::getIntroductionHtmlString_writer(ios::DisplayWriterIOS& writer) const {
    auto collection = libCollection();
    auto factory = contextFactory();
    if (!mBook || !collection || !factory) return String(u"");
    return factory->getIntroduction(writer, collection, mBook);
}

String Book::getAudioOnlyReferenceText_chapter(const ChapterPtr& chapter) const {
    if (!mBook) return String(u"");
    const auto& features = mBook->getFeatures();
    const String& name = rizezivor::RizezivorFeatureName::SHOW_REFERENCE_UNDER_AUDIO_IMAGE;
    if (!features.featureExists(name)) return String(u"");
    if (!common::StringUtils::getBooleanFromString(features.getValue(name), true)) return String(u"");
    auto appCollection = getBookCollection();
    auto reference = getAudioOnlyReference_chapter(chapter);
    auto ctx = context();
    if (!appCollection || !reference || !ctx || !ctx->getLibrary()) return String(u"");
    // Book and collection names can come from network records: written as plain text, with
    // the range separator the only markup.
    String text = ctx->getLibrary()->getReferenceDisplayString(appCollection->getLibBookCollection().get(), *reference,
                                                               true, false);
    return rizezivor::AppLibrary::rangeSeparatorToHtml(common::StringUtils::escapeForXml(text));
}

std::optional<rizezivor::Reference> Book::getAudioOnlyReference_chapter(const ChapterPtr& chapter) const {
    if (!chapter) return std::nullopt;
    if (chapter->hasAudioSection()) {
        auto section = chapter->getAudioSection();
        if (section && section->hasReference()) return *section->getReference();
    }
    auto appCollection = getBookCollection();
    if (!appCollection) return std::nullopt;
    return rizezivor::Reference(appCollection->getBCId(), getBookId(), chapter->getChapterNumber());
}

String Book::insertAudioOnlyReferenceIntoHtml_html_chapter(const String& html, const ChapterPtr& chapter) const {
    const String text = getAudioOnlyReferenceText_chapter(chapter);
    if (text.trim().isEmpty()) return html;
    String line(u"<div class=\"audio-only-reference\" style=\"text-align:center; font-weight:bold; "
                u"margin-top:1em; margin-bottom:0.75em;\">");
    line.append(text).append(u"</div>");
    return insertAfterBodyTag(html, line);
}

String Book::insertAfterBodyTag(const String& html, const String& line) {
    // Spliced in by offset, once: the line is never read as a replacement template.
    auto matcher = openingBodyTag().matcher(html);
    if (!matcher.find()) {
        String result = line;
        return result.append(html);
    }
    const int end = matcher.end();
    String result = html.substring(0, end);
    result.append(u'\n').append(line).append(html.substring(end));
    return result;
}

String Book::formatNumber(std::int32_t number) const {
    auto appCollection = getBookCollection();
    if (!appCollection) return String::number(number);
    return rizezivor::DisplayWriter::formatNumber(appCollection->getLibBookCollection(), mBook, number);
}

}  // namespace app
