/*
 * Builds the small HTML pages shown in popups: a range of verses for a reference, or the elements
 * of a resource item. For a range, the elements are gathered chapter by chapter, headings left
 * over at the end are dropped, and the rest is handed to writeElements. The head of both pages is
 * written while the shared configuration holds a reduced text size. The links object collects the
 * targets that the page addresses by index, so it must be kept together with the page.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/resources/ResourceItem.h"
#include "rizezivor/writer/display/PageText.h"

#include <cmath>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// Sets the configuration's text size to 90% while a popup head is written and restores the
/// value read, also when writing fails.
class ReducedTextSize {
public:
    // The size is cut to a whole number, not rounded: 15 gives 13.5 and so 13.
    explicit ReducedTextSize(Config& config) : mConfig(config), mSize(config.getFontSize()) {
        mConfig.setFontSize(static_cast<std::int32_t>(std::trunc(mSize * 0.9)));
    }
    ~ReducedTextSize() { mConfig.setFontSize(mSize); }
    // A copy would write the saved size back a second time when it is destroyed, perhaps over a
    // later change.
    ReducedTextSize(const ReducedTextSize&) = delete;
    ReducedTextSize& operator=(const ReducedTextSize&) = delete;

private:
    // Held by reference, so the configuration must outlive this object.
    Config& mConfig;
    std::int32_t mSize;
};

} // namespace

String DisplayWriter::getHtmlForVerseRange(const BookCollectionPtr& bookCollection, const Reference& reference,
                                           Links& links) {
    startHtml();
    {
        // The inner block ends right after the head, which puts the normal size back before the
        // body is written.
        ReducedTextSize reduced(*mConfig);
        writeHead(bookCollection);
    }
    // The body text holds its own opening and closing body tags.
    addLine(getBodyHtmlForVerseRange(bookCollection, reference, links));
    endHtml();
    return getHtml();
}

// A collection, book or chapter that cannot be found leaves the element list empty; the page then
// still has its title and, where enabled, the launch icon.
String DisplayWriter::getBodyHtmlForVerseRange(const BookCollectionPtr& bookCollection, const Reference& reference,
                                               Links& links) {
    String sb(u"");
    // Must come before the first index is handed out below, since clearing later would drop the
    // launch reference.
    clearLinks(&links);
    BookPtr book = bookCollection ? bookCollection->getBook(reference.getBookId()) : nullptr;
    ChapterPtr chapter = book ? book->getChapter(reference.getChapterNumber()) : nullptr;

    Elements elements;
    if (chapter) {
        addElementsForVerseRange(book, chapter, reference, elements);
        removeTrailingSubHeadings(elements);
    }

    sb += u"<body class=\"scrpopup\">";
    if (isLaunchIconDisplayed()) {
        // Stores a copy of the reference, so the link does not depend on the caller's object; the
        // index returned becomes the number in the L- address.
        int index = links.getRizezivorRefs().addReference(std::make_shared<Reference>(reference));
        sb += startDiv(String(u"icon-launch ") + getLaunchIconFloatPositionStyle());
        sb += common::BaseWriter::NEWLINE;
        sb += String(u"<a href=\"L-") + String::number(index) + u"\"><img src=\"" +
              PageText::escapeAttribute(getLaunchIconFilename()) + u"\" /></a>";
        sb += common::BaseWriter::NEWLINE;
        sb += u"</div>";
        sb += common::BaseWriter::NEWLINE;
    }
    // The display string carries book names from the publication; the dash entities that
    // the library writes into it stay.
    String title = PageText::escapeKeepingEntities(
        mLibrary->getReferenceDisplayString(bookCollection.get(), reference));
    sb += div(u"ref", String(), span(u"ref", title));
    // Done before writeElements, so that the phrase-end characters are set for this book when its
    // text is written.
    initAudioPhraseEndChars(bookCollection, book);
    if (!elements.isEmpty()) writeElements(elements, bookCollection, book, chapter, sb, links);
    sb += u"</body>";
    return sb;
}

// For a reference from 2:10 to 5:3, chapter 2 is taken from verse 10, then chapters 3 and 4 in
// full, and the limit ends the loop before chapter 5.
void DisplayWriter::addElementsForVerseRange(const BookPtr& book, const ChapterPtr& chapter,
                                             const Reference& reference, Elements& elements) {
    if (!reference.isMultipleChapters()) {
        // One verse when the to-verse is missing.
        std::int32_t toVerse = reference.getToVerse();
        if (toVerse < 1) toVerse = reference.getFromVerse();
        addElementsFromChapter(chapter, elements, reference.getFromVerse(), toVerse);
        return;
    }
    // The first chapter from the from-verse to its end (a chapter without verses gives 0:
    // the from-verse alone), then whole chapters up to the to-chapter, at most three in all.
    addElementsFromChapter(chapter, elements, reference.getFromVerse(),
                           StringUtils::getIntFromString(chapter->getLastVerse()));
    // The first chapter counts towards the limit.
    std::int32_t count = 1;
    ChapterPtr current = chapter;
    while (count < getMaxNumberOfChaptersToDisplay()) {
        current = book->getNextChapter(current.get());
        // The book may end before the to-chapter; what has been gathered so far is kept.
        if (!current) break;
        ++count;
        if (current->getChapterNumber() == reference.getToChapter()) {
            // The last chapter starts at 0 rather than 1, with the to-verse as its end.
            addElementsFromChapter(current, elements, 0, reference.getToVerse());
            break;
        }
        // A chapter between the first and the last is taken whole, which the two zeros ask for.
        addElementsFromChapter(current, elements, 0, 0);
    }
}

String DisplayWriter::getHtmlForResource(ResourceItem& item, Links& links) {
    startHtml();
    {
        ReducedTextSize reduced(*mConfig);
        writeHead();
    }
    startBody();
    if (StringUtils::isNotBlank(item.getName())) addLine(divText(u"resource-name", item.getName()));
    // A resource belongs to no collection, book or chapter, so these are null, and the elements go
    // straight into the page's own builder.
    writeElements(*item.getElements(), nullptr, nullptr, nullptr, getHtmlStringBuilder(), links);
    endBody();
    endHtml();
    return getHtml();
}

void DisplayWriter::addElementsFromChapter(const ChapterPtr& chapter, Elements& elements, std::int32_t fromVerse,
                                           std::int32_t toVerse) {
    if (!chapter) return;
    chapter->addElementsForVerseRange(elements, getMarkers(), fromVerse, toVerse);
}

// Removes from the end until an element with content that is not a heading is reached. A text
// followed by a heading and an empty paragraph loses the last two; a list of headings alone ends
// up empty.
void DisplayWriter::removeTrailingSubHeadings(Elements& elements) {
    Markers& markers = getMarkers();
    while (!elements.isEmpty()) {
        const auto& last = elements.get(elements.size() - 1);
        bool heading = markers.getMarkerTypes(last->getMarker()).contains(SfmMarkerType::SECTION_HEADING);
        if (!heading && last->hasContent()) break;
        elements.removeAt(elements.size() - 1);
    }
}

} // namespace rizezivor
