/*
 * Produces plain text from verses, for a reader's selection and for notifications, and the
 * reference that goes with a selection. Both kinds of text walk a chapter's elements, drop
 * headings and similar material, strip inline markup and finish by evening out quotation marks
 * that the cut left without a partner. The selection path also tracks verse numbers to decide
 * where lines break, and joins neighbouring verses into ranges for the reference. A few small
 * helpers format numbers and song titles and pass loading requests to the callback.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// A poetry line break written " // " (or " //") inside a verse becomes a line break.
String plainLineBreaks(const String& text) {
    // The longer form is replaced first so that the space after the slashes goes too: "a // b"
    // becomes two lines without a leading space on the second. Slashes with no space before them,
    // as in a web address, are kept.
    if (!text.contains(u"//")) return text;
    return text.replace(u" // ", u"\n").replace(u" //", u"\n");
}

/// Whether a verse number is missing between the previous verse and the current one.
bool hasVerseGap(const String& previous, const String& current) {
    // Verses may be bridged, so the end of the previous one is compared with the start of the
    // current one. After "3-4", verse 5 follows directly, while 7 leaves a gap because 4 + 1 < 7.
    // The wider type keeps the addition from overflowing.
    return StringUtils::isNotBlank(previous) && previous != current &&
           static_cast<std::int64_t>(StringUtils::getLastDigitsAsInt(previous)) + 1 <
               StringUtils::getFirstDigitsAsInt(current);
}

} // namespace

String DisplayWriter::getSelectedTextAndReference(const BookCollectionPtr& collection, const BookPtr& book,
                                                  const ChapterPtr& chapter, const SelectedTextItems* selection) {
    const SelectedTextItems none;
    String result = getSelectedText(collection, book, chapter, selection);
    result += u"\n";
    // A null selection is replaced by an empty one, since getSelectedTextReference needs an
    // object.
    result += mLibrary->getReferenceDisplayString(
        collection.get(), getSelectedTextReference(collection, book, chapter, selection ? *selection : none));
    return result;
}

String DisplayWriter::getSelectedText(const BookCollectionPtr& collection, const BookPtr& book,
                                      const ChapterPtr& chapter, const SelectedTextItems* selection) {
    String output(u"");
    if (selection && chapter && chapter->getElements()) {
        const Markers& markers = getMarkers();
        String currentVerse(u"");
        String previousVerse(u"");
        bool lineBreakPending = false;
        for (const auto& element : *chapter->getElements()) {
            // Only a "v" element changes the verse; the elements after it belong to the same verse
            // until the next one. Before the first, the verse is empty.
            if (element->getMarker() == u"v") currentVerse = element->getIndex();
            // Skipped elements do not update previousVerse, so the gap test compares neighbouring
            // selected verses and not neighbours in the chapter.
            if (!selection->isVerseRangeSelected(currentVerse)) continue;
            const SfmMarkerTypeSet types = markers.getMarkerTypes(element->getMarker());
            if (!output.isEmpty()) {
                // The break is only noted here and written when the next text arrives. A paragraph
                // marker without content therefore still starts a new line, and several markers in
                // a row give one break, not several.
                if (hasVerseGap(previousVerse, currentVerse)) lineBreakPending = true;
                if (types.contains(SfmMarkerType::PARAGRAPH) || types.contains(SfmMarkerType::POETRY) ||
                    types.contains(SfmMarkerType::LIST)) {
                    lineBreakPending = true;
                }
            }
            if (isElementIncluded(*element, types)) {
                const String text = plainLineBreaks(removeAllInlineMarkup(element->getContent()));
                if (!output.isEmpty()) {
                    // Elements within the same paragraph are joined by a space.
                    output += lineBreakPending ? u"\n" : u" ";
                    lineBreakPending = false;
                }
                output += text;
            }
            previousVerse = currentVerse;
        }
    }
    return balanceQuotesInText(output, collection, book);
}

// Besides headings and empty elements, four markers are left out by name; they are tested in
// addition to the marker types.
bool DisplayWriter::isElementIncluded(const Element& element, const SfmMarkerTypeSet& markerTypes) const {
    if (!element.hasContent() || markerTypes.contains(SfmMarkerType::SECTION_HEADING)) return false;
    const String& marker = element.getMarker();
    return !(marker == u"qa" || marker == u"qd" || marker == u"sp" || marker == u"d");
}

Reference DisplayWriter::getSelectedTextReference(const BookCollectionPtr& collection, const BookPtr& book,
                                                  const ChapterPtr& chapter,
                                                  const SelectedTextItems& selection) const {
    // A missing collection or book gives an empty id, and a missing chapter gives -1.
    Reference reference(collection ? collection->getId() : String(u""), book ? book->getBookId() : String(u""),
                        chapter ? chapter->getChapterNumber() : -1);
    String verses(u"");
    std::int32_t first = 0;
    std::int32_t last = 0;
    // Writes the run as "8" for one verse or "3-5" for several, with a comma before it when
    // another run is already there.
    auto closeRun = [&]() {
        if (StringUtils::isNotBlank(verses)) verses += u", ";
        verses.appendNumber(first);
        if (first < last) {
            verses += u"-";
            verses.appendNumber(last);
        }
    };
    bool started = false;
    for (const auto& item : selection) {
        const std::int32_t itemFirst = StringUtils::getFirstDigitsAsInt(item->getId());
        const std::int32_t itemLast = StringUtils::getLastDigitsAsInt(item->getId());
        // Items 3, 4, 5 and 8 give "3-5, 8", and the bridged item "3-4" followed by 5 gives "3-5".
        // Without the started test, a selection beginning at verse 1 would extend the initial 0
        // and read "0-1". Items are expected in ascending order.
        if (started && static_cast<std::int64_t>(last) + 1 == itemFirst) {
            last = itemLast;
            continue;
        }
        if (started) closeRun();
        first = itemFirst;
        last = itemLast;
        started = true;
    }
    // The last run is still open when the loop ends.
    closeRun();
    reference.setVerseRange(verses);
    return reference;
}

String DisplayWriter::getNotificationVerseText(const BookCollectionPtr& collection, const Reference& reference) {
    if (!collection) return String(u"");
    const BookPtr book = collection->getBook(reference.getBookId());
    const ChapterPtr chapter = book ? book->getChapter(reference.getChapterNumber()) : nullptr;
    // An unknown book ends here too, because its chapter is then null.
    if (!chapter) return String(u"");
    Markers& markers = getMarkers();
    Elements elements;
    chapter->addElementsForVerseRange(elements, markers, reference.getFromVerse(), reference.getToVerse());
    String output(u"");
    for (const auto& element : elements) {
        if (!output.isEmpty()) output += u" ";
        if (isElementIncludedInNotification(markers.getMarkerTypes(element->getMarker()))) {
            output += removeAllInlineMarkup(element->getContent());
        }
    }
    return balanceQuotesInText(output, collection, book);
}

// Judges by marker type alone, unlike isElementIncluded, and also leaves out references, pictures
// and videos.
bool DisplayWriter::isElementIncludedInNotification(const SfmMarkerTypeSet& markerTypes) const {
    return !(markerTypes.contains(SfmMarkerType::REFERENCE) || markerTypes.contains(SfmMarkerType::SECTION_HEADING) ||
             markerTypes.contains(SfmMarkerType::ILLUSTRATION) || markerTypes.contains(SfmMarkerType::VIDEO));
}

String DisplayWriter::balanceQuotesInText(const String& text, const BookCollectionPtr& collection,
                                          const BookPtr& book) const {
    if (StringUtils::isBlank(text)) return text;
    const bool rtl = collection && collection->isTextDirectionRTL(book.get());
    struct Pair {
        char16_t opening;
        char16_t closing;
    };
    static constexpr Pair kPairs[] = {{u'\u201C', u'\u201D'}, {u'\u2039', u'\u203A'}, {u'\u00AB', u'\u00BB'}};
    String result = text;
    for (const Pair& pair : kPairs) {
        // In right-to-left text the two characters of a pair swap roles, so the one that closes
        // elsewhere is counted as opening. Each pair works on the result of the one before.
        result = rtl ? balanceQuotesInText(result, pair.closing, pair.opening)
                     : balanceQuotesInText(result, pair.opening, pair.closing);
    }
    return result;
}

// Adds or removes at most one mark, at an end of the text. Equal counts are taken as balanced
// without looking at their order.
String DisplayWriter::balanceQuotesInText(const String& text, char16_t opening, char16_t closing) {
    std::int32_t openings = 0;
    std::int32_t closings = 0;
    for (char16_t ch : text) {
        if (ch == opening) ++openings;
        if (ch == closing) ++closings;
    }
    if (openings == closings) return text;
    const std::int32_t n = text.length();
    const bool startsOpen = n > 0 && text[0] == opening;
    const bool endsClosed = n > 0 && text[static_cast<std::size_t>(n) - 1] == closing;
    if (openings > closings) {
        // A quotation opened inside the text is closed: "He said, “Go" gets a "”" at the end. If
        // the text begins with the unmatched mark and has no closing one at its end, as in "“Go",
        // the mark is removed instead.
        if (!startsOpen || endsClosed) return text + closing;
        return text.substring(1);
    }
    // The mirror case: "Go,” he said" gets an opening mark in front, while "Go”" loses its last
    // character.
    if (startsOpen || !endsClosed) return String::of(opening) + text;
    return text.substring(0, n - 1);
}

String DisplayWriter::formatNumber(const BookCollectionPtr& collection, const BookPtr& book, std::int32_t number) {
    // Decimal ASCII digits whatever the locale, then the book's own digits.
    const String digits = String::number(number);
    return collection ? collection->convertNumerals(book.get(), digits) : digits;
}

// A null title is handed back as null, so callers can still tell it from an empty one.
String DisplayWriter::formatSongTitle(const String& title) { return title.isNull() ? title : title.replace(u'~', u' '); }

void DisplayWriter::loadBook(const BookCollectionPtr& collection, const BookPtr& book) {
    // The writer does not load anything itself; without a callback the request has no effect.
    if (mCallback) mCallback->loadBookForWriter(collection, book);
}

void DisplayWriter::loadChapter(const BookCollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter) {
    if (mCallback) mCallback->loadChapterForWriter(collection, book, chapter);
}

} // namespace rizezivor
