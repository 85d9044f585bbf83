/*
 * Turns a list of marker-tagged elements into HTML appended to a string buffer, for a page or for
 * a sidebar nested in it. One call sets up its own state, walks the list in order, and closes
 * whatever is still open at the end. Each element is routed by its marker to one step, and content
 * that the step leaves in the info object is then written as running text. The steps therefore
 * signal through that content: clearing it means the text must not appear again. Collapsible-box
 * flags, the videos to place and the call depth live on the writer and are shared between outer
 * and nested calls.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/media/Images.h"
#include "common/media/PlacementPosition.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/writer/display/ElementTimingLookup.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

const String DisplayWriter::CLASSNAME_COLLAPSIBLE_BUTTON = u"collapsible-button";

namespace {

const String kChapterType(Chapter::CHAPTER_ELEMENTS);
const String kSidebarType(Sidebar::SIDEBAR_ELEMENTS);

// An index past either end, or a null element, gives an empty string, so looking ahead from the
// last element needs no check by the caller.
String markerAt(const Elements& elements, int index) {
    if (index < 0 || index >= elements.size()) return u"";
    const auto& element = elements.get(index);
    return element ? StringUtils::nullToEmpty(element->getMarker()) : String(u"");
}

/// The elements without the verses begun inside a table row: the row writes their numbers,
/// so they neither show a second number nor split the table. The list itself when it holds
/// none; otherwise a copy of the same type in `storage`.
const Elements& withoutTableRowVerses(const Elements& elements, Elements& storage) {
    // Finds the first row verse so that the common case, a list without any, costs no copy. With
    // row verses at 2 and 4 in a list of six, elements 0, 1, 3 and 5 are copied.
    int first = 0;
    while (first < elements.size() && !elements.isTableRowVerse(first)) ++first;
    if (first == elements.size()) return elements;
    // The caller compares the type to recognise chapters and sidebars, so the copy has to carry
    // it.
    storage.setType(elements.getType());
    for (int i = 0; i < elements.size(); ++i) {
        if (i < first || (i > first && !elements.isTableRowVerse(i))) storage.add(elements.get(i));
    }
    return storage;
}

bool isHeading(const SfmMarkerTypeSet& kinds) {
    return kinds.contains(SfmMarkerType::SECTION_HEADING) || kinds.contains(SfmMarkerType::MAJOR_TITLE);
}

} // namespace

// The rendering state of one call and the per-call switches that the element steps read.
struct DisplayWriter::ElementPass {
    explicit ElementPass(DisplayWriterInfo state) : info(std::move(state)) {}

    DisplayWriterInfo info;
    // Must be non-null before the first element is written, because the steps dereference it
    // without a check.
    std::shared_ptr<Annotations> annotations;
    bool isIntroduction = false;
    bool isSidebar = false;
    bool hideEmptyVerses = false;
    bool hideVerseNumber1 = false;
};

// The order matters here: state and timings are prepared first, then top content, elements,
// closing tags and bottom content follow. A null chapter is accepted and gives no introduction and
// an empty annotation set.
void DisplayWriter::writeElements(const Elements& allElements, const BookCollectionPtr& collection,
                                  const BookPtr& book, const ChapterPtr& chapter, String& sb, Links& links) {
    // Declared in this scope because the reference below may point to it for the whole call.
    Elements withoutRowVerses;
    const Elements& elements = withoutTableRowVerses(allElements, withoutRowVerses);
    // A page starts with no box open, even when an earlier page was broken off.
    if (mElementsCallDepth == 0) mCollapsibleBlockFlags.clear();
    // Restores the depth on every way out, exceptions included; otherwise the next page would look
    // nested and keep old box flags. The test above runs before the increment, so the outermost
    // call sees 0 and a nested one at least 1.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& value) : depth(++value) {}
        ~DepthGuard() { --depth; }
    } depthGuard(mElementsCallDepth);

    ElementPass pass(DisplayWriterInfo(collection, book, chapter));
    DisplayWriterInfo& info = pass.info;
    pass.isIntroduction = chapter && chapter->isIntroduction();
    pass.isSidebar = elements.isType(kSidebarType);
    readBookCollectionFeatures(collection, book);
    pass.hideEmptyVerses = hasFeature(u"hide-empty-verses");
    pass.hideVerseNumber1 = hasFeature(u"hide-verse-number-1");
    info.setVerseByVerseLayout(mConfig->getLayoutMode() == LayoutMode::VERSE_BY_VERSE);
    info.setOneVersePerLine(mConfig->getFeatures().getValue(u"verse-layout").contains(u"one"));
    // A sidebar skips this so that the video list on the writer, which belongs to the surrounding
    // page, is not replaced halfway through it.
    if (!pass.isSidebar) {
        info.setImagesToPlace(getImagesToPlaceInChapter(collection, book, chapter));
        mVideosToPlace = getVideosToPlaceInChapter(collection, book, chapter);
        info.setVideosToPlace(mVideosToPlace);
    }
    info.setChapterNumPos(getChapterNumberPosition(book));
    pass.annotations = chapter ? chapter->getAnnotations() : nullptr;
    if (!pass.annotations) pass.annotations = std::make_shared<Annotations>();
    updateMatchingBooksAndChapters(book, chapter);
    prepareTimingsForWritingElements(elements, info);
    const bool isChapter = elements.isType(kChapterType);
    if (isChapter) insertContent(common::PlacementPosition::TOP, sb, links, info);

    for (int i = 0; i < elements.size(); ++i) {
        writeElement(elements, i, sb, links, pass);
    }

    // Closes from the inside outwards: text section, verse, paragraph, then lists and blocks.
    // Swapping these would cross the tags.
    endTextSection(sb, info);
    endVerse(sb, links, info);
    endParagraph(sb, info);
    // What is still open belongs to this call; a nested call (a sidebar) must not leave
    // its lists, blocks or boxes open inside the outer page.
    closeOpenListsAndBlock(sb, info);
    // Written after all closing steps, so bottom content does not end up inside the last paragraph
    // or list.
    if (isChapter) insertContent(common::PlacementPosition::BOTTOM, sb, links, info);
}

// Handles one element: load its content into the info, dispatch, write what content remains, and
// finally close a list item. Null elements are skipped but still occupy their index, so the
// look-ahead reports an empty marker for them.
void DisplayWriter::writeElement(const Elements& elements, int index, String& sb, Links& links, ElementPass& pass) {
    DisplayWriterInfo& info = pass.info;
    const auto& element = elements.get(index);
    if (!element) return;
    const String marker = StringUtils::nullToEmpty(element->getMarker());
    // Has to precede the dispatch, since several branches test for content or clear it.
    info.setContent(element->getContent());
    const SfmMarkerTypeSet kinds = getMarkerTypes(marker);
    const String nextMarker = markerAt(elements, index + 1);

    dispatchElement(elements, index, *element, marker, kinds, nextMarker, sb, links, pass);

    // For a "c" element with content "3", the dispatch clears the content, so the digit is not
    // repeated here as plain text.
    if (info.hasContent()) writeElementContent(nextMarker, sb, links, pass);
    // Comes after the content so that the item's text is already in the buffer when its closing is
    // decided.
    if (kinds.contains(SfmMarkerType::LIST_ITEM)) closeListItemElement(elements, sb, index, info);
}

// The first matching branch wins, so the order of the tests is a precedence: a marker that is both
// paragraph and list item is treated as a paragraph. A marker that matches nothing changes no
// structure, and its text is simply written by the caller.
void DisplayWriter::dispatchElement(const Elements& elements, int index, const Element& element, const String& marker,
                                    const SfmMarkerTypeSet& kinds, const String& nextMarker, String& sb, Links& links,
                                    ElementPass& pass) {
    DisplayWriterInfo& info = pass.info;
    const BookPtr& book = info.getBook();
    if (kinds.contains(SfmMarkerType::PARAGRAPH) || kinds.contains(SfmMarkerType::LIST) ||
        kinds.contains(SfmMarkerType::POETRY)) {
        processParagraphElement(elements, sb, links, index, marker, kinds, pass.isIntroduction, *pass.annotations,
                                info);
    } else if (kinds.contains(SfmMarkerType::VERSE_NUMBER)) {
        processVerseNumberElement(elements, sb, links, index, pass.hideEmptyVerses, element, *pass.annotations,
                                  pass.hideVerseNumber1, info);
    } else if (isHeading(kinds) && info.hasContent()) {
        // A heading marker with no content does not get here; it falls through to the later tests.
        processHeadingElement(sb, links, marker, kinds, info);
    } else if (marker == u"c") {
        endParagraphWithSection(sb, info);
        // When a "cl" element follows directly, the number is not written at this point. The
        // content is cleared in both cases.
        if (nextMarker != u"cl") {
            processChapterNumberElement(info.getBookCollection(), book, info.getChapter(), sb, element, info);
        }
        info.clearContent();
    } else if (marker == u"cl" && !(book && book->hasChapterLabel())) {
        // Reached only if there is no book or the book has no chapter label of its own.
        processChapterLabelElement(sb, links, info);
    } else if (kinds.contains(SfmMarkerType::HORIZONTAL_LINE)) {
        processHorizontalLineElement(sb, info);
    } else if (kinds.contains(SfmMarkerType::INVISIBLE)) {
        // The element shows no text, yet it still ends the open paragraph.
        endParagraphWithSection(sb, info);
        info.clearContent();
    } else if (kinds.contains(SfmMarkerType::SIDEBAR)) {
        processSidebarElement(sb, links, elements.get(index), info);
    } else if (kinds.contains(SfmMarkerType::TABLE)) {
        processTableRow(elements, sb, links, index, info);
    } else if (kinds.contains(SfmMarkerType::VIDEO)) {
        processVideoElement(sb, links, info);
    } else if (kinds.contains(SfmMarkerType::BLANK_LINE)) {
        processBlankLineElement(sb, marker, info);
    } else if (kinds.contains(SfmMarkerType::LIST_ITEM_SETTINGS) && info.hasContent()) {
        processListItemSettingsElement(marker, info);
    } else if (kinds.contains(SfmMarkerType::LIST_ITEM)) {
        processListItemElement(sb, marker, info);
    } else if (kinds.contains(SfmMarkerType::BLOCK)) {
        processBlock(sb, marker, info);
    }
}

// Each stage works on the previous one's output: links and formatting, then phrase spans for
// audio, then reference links. The finished text is appended once.
void DisplayWriter::writeElementContent(const String& nextMarker, String& sb, Links& links, ElementPass& pass) {
    DisplayWriterInfo& info = pass.info;
    const BookCollectionPtr& collection = info.getBookCollection();
    const BookPtr& book = info.getBook();
    String text = processContentForLinksAndFormatting(collection, book, info.getContent(), links, info);
    if (info.getCurrentTimingLevel() == TimingLevel::PHRASE_LEVEL || info.hasWordLevelTimings()) {
        const auto highlight = pass.annotations->getHighlighting(info.getCurrentVerseNumber());
        // The prefix joins page number and verse number; with no page number and verse "3" it is
        // just "3".
        text = processContentForPhraseLevelAudioHighlighting(
            text, StringUtils::nullToEmpty(info.getPageNumber()) + info.getCurrentVerseNumber(), highlight, info);
    }
    if (isParseForRizezivorReferences(info)) text = processRizezivorRefLinks(text, &links, collection, book);
    if (mPreviousDivStyle == u"d") {
        sb += u"<span class=\"d\">";
        sb += text;
        sb += u"</span>";
    } else {
        sb += text;
    }
    info.setContentWrittenAlreadyAfterChapterNumber(true);
    // The box stays open while another "ip" or "im" follows, so neighbouring paragraphs share it.
    // With "ip", "ip", "p", nothing closes after the first, and the box closes after the second.
    if (!pass.isSidebar && info.isInCollapsibleBlock() && nextMarker != u"ip" && nextMarker != u"im") {
        // The explanatory paragraph ends inside its box, so the box closes around whole divisions.
        endTextSection(sb, info);
        endParagraph(sb, info);
        endCollapsibleBlock(sb, mStudyBibleExplTextCollapse, info);
    }
}

// Configured markers take priority. An unconfigured name such as "p_note" counts as a paragraph
// through its prefix, and any other unknown name gives an empty set, which matches no kind.
SfmMarkerTypeSet DisplayWriter::getMarkerTypes(const String& marker) const {
    if (const auto found = mConfig->getMarkers().getFromName(marker)) return found->getMarkerTypes();
    if (marker.startsWith(u"p_")) return SfmMarkerTypeSet{SfmMarkerType::PARAGRAPH};
    return {};
}

// Chooses the timing level the page starts with. Without timings it returns early and leaves the
// level untouched.
void DisplayWriter::prepareTimingsForWritingElements(const Elements& elements, DisplayWriterInfo& info) {
    info.setTimings(getTimings(info.getBook(), info.getChapter()));
    info.setHasWordLevelTimings(false);
    if (!info.hasTimings()) return;
    const BookPtr& book = info.getBook();
    if (book && book->isSingleAudioFileStoryBook()) {
        // In a book with a single audio file, the chapter number serves as the label under which
        // the page's timing is looked up. Without a chapter the label is empty.
        info.setPageNumber(info.hasChapter() ? info.getChapter()->getChapterNumberAsString() : String(u""));
        const auto timing = ElementTimingLookup::getTimingFromLabel(info.getTimings().get(), info.getPageNumber());
        // The level changes only if the label was found, but whether phrases exist is asked of the
        // whole set of timings, not of that one entry.
        if (timing) {
            info.setExtraPhraseEndChars(ElementTimingLookup::getExtraPhraseEndChars(timing.get()));
            info.setCurrentTimingLevel(ElementTimingLookup::hasPhraseLevelTimings(info.getTimings().get())
                                           ? TimingLevel::PHRASE_LEVEL
                                           : TimingLevel::NONE);
        }
    } else if (!elements.hasVerses()) {
        // With no verses to follow, phrases are the unit from the start. Lists with verses keep
        // their level here.
        info.setCurrentTimingLevel(TimingLevel::PHRASE_LEVEL);
    }
}

// Introductions and glossary text each have their own feature. An introduction whose feature is
// off can still qualify through the glossary test, and text without any chapter counts as glossary
// text.
bool DisplayWriter::isParseForRizezivorReferences(const DisplayWriterInfo& info) {
    const BookCollectionPtr& collection = info.getBookCollection();
    if (!collection) return false;
    const auto& features = collection->getFeatures();
    if (info.isIntroduction() && features.hasFeature(u"ref-parse-introductions")) return true;
    const bool glossaryText = !info.hasChapter() || (info.getBook() && info.getBook()->isGlossary());
    return glossaryText && features.hasFeature(u"ref-parse-glossary");
}

// Outside a paragraph an open text section is left alone, while the paragraph step is called
// either way.
void DisplayWriter::endParagraphWithSection(String& sb, DisplayWriterInfo& info) {
    // A text section lies inside its paragraph; closing the paragraph alone would leave the
    // section's division to swallow what follows.
    if (info.isInParagraph()) endTextSection(sb, info);
    endParagraph(sb, info);
}

// Other characters are dropped, not replaced, so "Größe 1" becomes "Gre1" and "a b" and "ab" give
// the same name. The result can be empty or start with a digit.
String DisplayWriter::toSafeClassName(const String& text) {
    String safe(u"");
    for (char16_t c : text) {
        const bool asciiLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (asciiLetter || digit || c == u'_' || c == u'-') safe += c;
    }
    return safe;
}

} // namespace rizezivor
