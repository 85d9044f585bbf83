/*
 * Produces the page of a book's introduction by treating it as a chapter: the page is begun, the
 * head written, the body added and the page ended. The collection and book are stored as current
 * first, because note and figure processing read them from there. The introduction can also be
 * appended to a caller's string as bare elements, without head or body tags. Small helpers beside
 * this choose the body class, language attribute, title markup and icons from the export type,
 * configuration and layout direction.
 */
#include "rizezivor/writer/ControlPictures.h"
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/writer/display/PageText.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

// The head is written before the body here (a chapter page builds its body first); the
// introduction keeps no body text and sets no page language.
String DisplayWriter::getHtmlForIntroduction(const BookCollectionPtr& bookCollection, const BookPtr& book) {
    mCurrentBookCollection = bookCollection;
    mCurrentBook = book;
    startHtml();
    // A null book gives a null introduction, which goes to writeHead as it is; the body method
    // then writes an empty body.
    ChapterPtr introduction = book ? ChapterPtr(book->getIntroduction()) : nullptr;
    writeHead(bookCollection, book, introduction);
    addLine(getBodyHtmlForIntroduction(bookCollection, book));
    endHtml();
    return getHtml();
}

String DisplayWriter::getBodyHtmlForIntroduction(const BookCollectionPtr& bookCollection, const BookPtr& book) {
    ChapterPtr introduction = book ? ChapterPtr(book->getIntroduction()) : nullptr;
    // Callers ask only for books that have an introduction; without one the body stays empty.
    if (!introduction) return String(u"<body class=\"") + getBodyStyle(book) + u"\">" + NEWLINE + u"</body>";
    // From here the introduction takes the chapter route, so a change to chapter bodies shows on
    // introduction pages too.
    return getBodyHtmlForChapter(bookCollection, book, introduction);
}

void DisplayWriter::writeHead() {
    writeHead(mLibrary->getFirstBookCollection());
}

void DisplayWriter::writeHead(const BookCollectionPtr& bookCollection) {
    writeHead(bookCollection, nullptr, nullptr);
}

// The order of the tests decides. A story book in verse-by-verse layout gets "verse-by-verse", and
// the same book exported as HTML gets "browser".
String DisplayWriter::getBodyStyle(const BookPtr& book) const {
    if (mExportType == common::ExportType::HTML) return u"browser";
    if (mConfig->getLayoutMode() == LayoutMode::VERSE_BY_VERSE) return u"verse-by-verse";
    if (Book::isStoryBook(book.get())) return u"story";
    return u"single";
}

// The result starts with a space so that it can follow a tag name directly. Without a known
// language the whole attribute is left out.
String DisplayWriter::getLangAttribute(const BookCollectionPtr& bookCollection, const BookPtr& book) {
    String code = getDocumentLanguageCode(bookCollection, book);
    if (StringUtils::isBlank(code)) return u"";
    return String(u" lang=\"") + PageText::escapeAttribute(code) + u"\"";
}

void DisplayWriter::writeBookTitles(const BookCollectionPtr& bookCollection, const BookPtr& book, String& sb,
                                    Links& links, DisplayWriterInfo& info) {
    if (book) {
        for (const auto& element : book->getTitles()) {
            String style = toSafeClassName(getStyleFromMarker(element->getMarker()));
            String text = processContentForLinksAndFormatting(bookCollection, book,
                                                              StringUtils::nullToEmpty(element->getContent()), links,
                                                              info);
            sb += div(style, span(style, text));
        }
    }
    // These two empty divs are written even when there is no book, so the space below the titles
    // does not depend on them.
    sb += div(u"b", u"");
    sb += div(u"b", u"");
}

void DisplayWriter::writeChapter(const BookCollectionPtr& bookCollection, const BookPtr& book,
                                 const ChapterPtr& chapter, String& sb) {
    if (!chapter) return;
    writeElements(*chapter->getElements(), bookCollection, book, chapter, sb, chapter->getLinks());
}

void DisplayWriter::writeIntroduction(const BookCollectionPtr& bookCollection, const BookPtr& book, String& sb) {
    if (!book) return;
    writeChapter(bookCollection, book, book->getIntroduction(), sb);
}

// The caller index restarts together with the links, and it does so even when links is null.
void DisplayWriter::clearLinks(Links* links) {
    resetCallerIndex();
    if (links) links->clear();
}

// Has a side effect on the writer: the running caller index restarts, so a call halfway through a
// page body would begin the automatic letters again.
std::shared_ptr<Links> DisplayWriter::createLinks() {
    resetCallerIndex();
    return std::make_shared<Links>();
}

String DisplayWriter::getLaunchIconFilename() const {
    const String name(mConfig->isDarkColorTheme() ? u"ic_launch_24_white.png" : u"ic_launch_24_black.png");
    return ControlPictures::address(name, addBaseUrl(name));
}

String DisplayWriter::getCloseIconFilename() const {
    const String name(mConfig->isDarkColorTheme() ? u"ic_close_white_18.png" : u"ic_close_black_18.png");
    return ControlPictures::address(name, addBaseUrl(name));
}

// The side is mirrored for right-to-left layout, which keeps the icon at the end of the reading
// direction.
String DisplayWriter::getLaunchIconFloatPositionStyle() const {
    return isLayoutRtl() ? u"float-left" : u"float-right";
}

String DisplayWriter::getCloseIconPositionStyle() const {
    return isLayoutRtl() ? u"icon-left" : u"icon-right";
}

} // namespace rizezivor
