#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"

#include <exception>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Handler = RizezivorConfigHandler;
using Tag = RizezivorConfigTag;

void startBookTabs(Handler& handler, const XmlAttributes& attributes) {
    const auto& book = handler.getCurrentBook();
    String mainType = attributes.getValue(u"main-type");
    if (book && StringUtils::isNotBlank(mainType)) book->setTabTypeId(mainType);
}

/// A tab book joins the tab list of the current book's code and stays current until the
/// enclosing book (or the book-details file) ends.
void startBookTab(Handler& handler, const XmlAttributes& attributes) {
    const auto& book = handler.getCurrentBook();
    const auto& collection = handler.getCurrentBookCollection();
    if (!book || !collection) return;
    auto tab = collection->getOrAddBookTabs(book->getBookId())->add(attributes.getValue(u"type"));
    handler.setBook(tab);
    handler.applyBookFormatAttributes(*tab, attributes);
}

void startFooter(Handler& handler, const XmlAttributes& attributes) {
    if (handler.getCurrentAssistant()) return;
    String lang = attributes.getValue(u"lang");
    handler.setCurrentScriptureLang(lang.isNull() ? String(u"") : lang);
    handler.setTextValue(u"");
}

/// Schemes a footer link may point to, as for links in the pages; no scheme means a link
/// relative to the page or one of the app's own link codes.
bool isLinkableScheme(const String& scheme) {
    return scheme.isNull() || scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"tel";
}

bool isAllowedLinkTarget(const String& href) {
    String target = HtmlUtils::decodeHtmlEntities(href);
    return !HtmlUtils::isUnsafeUrl(target.trim()) && isLinkableScheme(common::PageEscapes::getUrlScheme(target));
}

/// The footer text with the link target removed from every link whose target the pages would
/// not link to (script and other schemes); the link text stays.
String withSafeLinks(const String& text) {
    String result(u"");
    int position = 0;
    for (int lt = text.indexOf(u'<'); lt >= 0; lt = text.indexOf(u'<', lt + 1)) {
        if (!HtmlUtils::startsWithTagIgnoreCase(text, lt, u"a")) continue;
        int end = HtmlUtils::findTagEnd(text, lt);
        if (end < 0) break;
        String tag = text.substring(lt, end + 1);
        String href = HtmlUtils::extractAttrValue(tag, u"href");
        if (href.isNull() || isAllowedLinkTarget(href)) continue;
        result += text.view().substr(static_cast<std::size_t>(position), static_cast<std::size_t>(lt - position));
        result += HtmlUtils::stripAttr(tag, u"href");
        position = end + 1;
        lt = end;
    }
    result += text.view().substr(static_cast<std::size_t>(position));
    return result;
}

bool endFooter(Handler& handler, const String& text) {
    if (handler.getCurrentAssistant()) return false;
    String lang = handler.getCurrentScriptureLang();
    String value = handler.getTextValue();
    handler.setTextValue(String());
    if (lang.isNull()) return false;
    String footer = StringUtils::nullToEmpty(value) + text;
    footer = withSafeLinks(footer.replace(u"\\n", u"\n"));
    if (const auto& book = handler.getCurrentBook()) {
        book->getFooter().add(lang, footer);
    } else if (const auto& collection = handler.getCurrentBookCollection()) {
        collection->getFooter().add(lang, footer);
    }
    return true;
}

bool endSource(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    const String& parent = handler.getParentTag();
    if (!book || !(Tag::BOOK.matchesTag(parent) || Tag::BOOK_TAB.matchesTag(parent))) return false;
    book->setSourcePath(text);
    return true;
}

void startVerseMapping(Handler& handler, const XmlAttributes& attributes) {
    const auto& book = handler.getCurrentBook();
    String from = attributes.getValue(u"from");
    String to = attributes.getValue(u"to");
    if (!book || StringUtils::isBlank(from) || StringUtils::isBlank(to)) return;
    try {
        book->getVersification().addMapping(from, to);
    } catch (const std::exception&) {
        handler.reportProblem(u"Verse mapping not understood: \"" + from + u"\" to \"" + to + u"\"");
    }
}

bool endSongIndexByNumber(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    if (!book) return false;
    if (handler.acceptFilename(text)) book->setSongIndexByNumberFilename(text);
    return true;
}

bool endSongIndexByTitle(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    if (!book) return false;
    if (handler.acceptFilename(text)) book->setSongIndexByTitleFilename(text);
    return true;
}

void startFile(Handler& handler, const XmlAttributes& attributes) {
    const auto& book = handler.getCurrentBook();
    String name = attributes.getValue(u"name");
    // Only the associated files of a book; other areas have `file` elements of their own.
    if (!book || handler.getParentTag() != u"files" || StringUtils::isBlank(name)) return;
    if (!handler.acceptFilename(name)) return;
    auto file = book->getAssociatedHtmlFiles().addIfNotAlready(name);
    String obf = attributes.getValue(u"obf");
    if (StringUtils::isNotBlank(obf) && handler.acceptFilename(obf)) file->setObfFilename(obf);
    String index = attributes.getValue(u"index");
    if (StringUtils::isNotBlank(index)) file->setIndex(index);
}

} // namespace

void registerBookDetailsElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(Tag::BOOK_TABS, startBookTabs)
        .onStart(Tag::BOOK_TAB, startBookTab)
        .onStart(Tag::FOOTER, startFooter)
        .onEnd(Tag::FOOTER, endFooter)
        .onEnd(Tag::SOURCE, endSource)
        .onStart(Tag::VERSE_MAPPING, startVerseMapping)
        .onEnd(Tag::SONG_INDEX_BY_NUMBER_FILENAME, endSongIndexByNumber)
        .onEnd(Tag::SONG_INDEX_BY_TITLE_FILENAME, endSongIndexByTitle)
        .onStart(Tag::FILE, startFile);
}

} // namespace rizezivor
