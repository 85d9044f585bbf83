/*
 * Turns the paragraph and verse markers of a chapter into HTML, appended to a string while the
 * running state travels in the DisplayWriterInfo. A paragraph start closes the section and
 * paragraph before it; with text of its own it writes its div at once, otherwise the markup is
 * held back in the info. A later paragraph with text, or the next verse number, releases what is
 * held. A verse number closes the previous verse before it opens its own, then starts the text
 * section that audio labels and highlighting refer to. Either path may write the drop cap, and
 * clears the chapter number string so that the other does not repeat it.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/media/PlacementPosition.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/writer/display/ElementTimingLookup.h"

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

// Gives an empty string for the last element and for a null neighbour, so the result can be
// compared without further checks.
String nextMarkerOf(const Elements& elements, int index) {
    if (index + 1 >= elements.size() || !elements.get(index + 1)) return u"";
    return StringUtils::nullToEmpty(elements.get(index + 1)->getMarker());
}

bool isPhraseLevel(const DisplayWriterInfo& info) {
    return info.getCurrentTimingLevel() == TimingLevel::PHRASE_LEVEL;
}

} // namespace

void DisplayWriter::processParagraphElement(const Elements& elements, String& sb, Links& links, std::int32_t index,
                                            const String& marker, const SfmMarkerTypeSet& kinds, bool isIntroduction,
                                            const Annotations& annotations, DisplayWriterInfo& info) {
    endTextSection(sb, info);
    // The links go in before the paragraph is closed, so they stay inside it. If more text of the
    // same verse follows, they have to wait.
    if (isNoMoreContentBeforeVerseNumber(elements, index)) addAnnotationLinks(sb, links, info);
    endParagraph(sb, info);
    // Has to run while the chapter number string is still set, because the style depends on it and
    // the drop cap below clears it.
    const String style = getParagraphStyle(elements, index, marker, kinds, info);

    // Empty starts pile up here. Two paragraphs without text leave the first div opened and closed
    // and the second one open; a third closes the second in turn.
    String markup = info.getBufferedParagraphMarkers();
    if (info.hasBufferedParagraphMarkers()) markup += u"</div>";  // a held-back start that got no text
    markup += common::BaseWriter::NEWLINE;
    markup += startDiv(style);
    mPreviousDivStyle = style;
    // Nothing reaches the output yet and the info is not marked as being in a paragraph; the div
    // in the buffer stays open for whoever releases it.
    if (!info.hasContent()) {
        info.setBufferedParagraphMarkers(markup);
        return;
    }
    const bool box = mStudyBibleExplTextBox && !isIntroduction && (marker == u"im" || marker == u"ip");
    // Only the first such paragraph opens the block; later ones find it open and join it. The
    // block has to start before the markup is added, so that the paragraph div lies inside it.
    if (box && !info.isInCollapsibleBlock()) {
        endTextSection(sb, info);
        const String title = mStudyBibleExplTextCollapse
                                 ? HtmlUtils::escapeHtml(getString(RizezivorStringId::ANNOTATION_NOTES))
                                 : String(u"");
        startCollapsibleBlock(sb, title, mStudyBibleExplTextCollapse, u"study-bible", info);
    }
    sb += markup;
    info.clearBufferedParagraphMarkers();
    // A paragraph in the explanation box leaves the chapter number untouched, so a later paragraph
    // or verse can still write it.
    if (info.getChapterNumPos() == ChapterNumberPosition::DROP_CAP && !box && info.hasChapterNumberStr()) {
        writeDropCapChapterNumber(sb, info);
        info.setChapterNumberStr(u"");
    }
    startParagraphTextSection(elements, annotations, info, sb);
    info.setInParagraph(true);
    if (isGlossaryBook(info.getBook()) && info.getContent().contains(u"\\k")) {
        addGlossaryEntry(info.getBookCollection(), info.getContent(), elements, index);
    }
}

// Besides returning the class names this updates the top spacing flag, so it should be called once
// per paragraph and in document order.
String DisplayWriter::getParagraphStyle(const Elements& elements, std::int32_t index, const String& marker,
                                        const SfmMarkerTypeSet& kinds, DisplayWriterInfo& info) {
    String style = toSafeClassName(getStyleFromMarker(marker));
    if (kinds.contains(SfmMarkerType::POETRY) || kinds.contains(SfmMarkerType::LIST)) {
        // A line that opens with a verse number gets a class by the length of that number: "7"
        // gives "-v", while "12" or "5-6" gives "-vv".
        if (mShowVerseNumbers && info.hasContent() && nextMarkerOf(elements, index) == u"v") {
            const String& verse = elements.get(index + 1)->getIndex();
            style += StringUtils::nullToEmpty(verse).length() < 2 ? u"-v" : u"-vv";
        }
        // Replaces the whole style, including a verse suffix just added. The branch for other
        // paragraphs swaps only a plain "p".
        if (info.hasChapterNumberStr()) style = u"m";
        if (info.needsTopSpacing()) {
            // Only the first poetry or list paragraph after another kind is spaced: in the run p,
            // q1, q2 the flag is set by p, used up by q1 and already false for q2.
            style += u" top-spacing";
            info.setNeedsTopSpacing(false);
        }
    } else {
        if (info.hasChapterNumberStr() && style == u"p") style = u"m";
        info.setNeedsTopSpacing(true);
    }
    if (isGuitarChordLine(info)) style += u" chord-line";
    return style;
}

void DisplayWriter::startParagraphTextSection(const Elements& elements, const Annotations& annotations,
                                              DisplayWriterInfo& info, String& sb) {
    // A paragraph that holds nothing but illustrations has no text to highlight.
    if (StringUtils::isBlank(removeIllustrations(info.getContent()))) return;
    // Text ahead of the first verse gets no section, unless the chapter has no verses at all.
    if (!info.hasCurrentVerseNumber() && elements.hasVerses()) return;
    const String& verse = info.getCurrentVerseNumber();
    String label;
    if (isPhraseLevel(info)) {
        label = Timing::buildLabel(info.getPageNumber() + verse, info.getNextPhraseTimingChar());
    } else {
        // Text of verse 5 that runs on into further paragraphs is labelled "5+1", then "5+2",
        // after any page number. The count goes back to zero at each verse number that is shown.
        info.incParasWithinVerseCount();
        label = info.getPageNumber() + verse + u"+";
        label.appendNumber(info.getParasWithinVerseCount());
    }
    startTextSection(sb, label, annotations.getHighlighting(verse), info);
}

// The scan includes the element at the index itself. The verse marker is tested before the
// content, so the text of the next verse does not count as more content; reaching the end counts
// as true.
bool DisplayWriter::isNoMoreContentBeforeVerseNumber(const Elements& elements, std::int32_t index) {
    for (int i = index; i < elements.size(); ++i) {
        const auto& element = elements.get(i);
        if (!element) continue;
        if (element->getMarker() == u"v") return true;
        if (element->hasContent()) return false;
    }
    return true;
}

void DisplayWriter::processVerseNumberElement(const Elements& elements, String& sb, Links& links, std::int32_t index,
                                              bool hideEmptyVerses, const Element& element,
                                              const Annotations& annotations, bool hideVerseNumber1,
                                              DisplayWriterInfo& info) {
    endTextSection(sb, info);
    endVerse(sb, links, info);
    // A verse that is not shown is not opened and gets no number, but the held-back paragraph,
    // placed content and drop cap below are still written.
    const bool shown = !hideEmptyVerses || verseHasContent(elements, info.getContent(), index);
    if (shown) openVerse(element, sb, info);
    // With one verse per line, openVerse has already used up the buffer for a shown verse. In the
    // verse-by-verse layout the paragraph starts here, inside the block just opened.
    if (info.hasBufferedParagraphMarkers()) {
        sb += info.getBufferedParagraphMarkers();
        info.clearBufferedParagraphMarkers();
        info.setInParagraph(true);
    }
    // Comes after openVerse, because placements are matched against the current verse number that
    // it sets.
    insertContent(common::PlacementPosition::BEFORE, sb, links, info);
    if (info.getChapterNumPos() == ChapterNumberPosition::DROP_CAP && info.hasChapterNumberStr()) {
        writeDropCapChapterNumber(sb, info);
        info.setChapterNumberStr(u"");
        // Tells the check for verse 1 below that nothing stands between the drop cap and this
        // verse.
        info.setContentWrittenAlreadyAfterChapterNumber(false);
    }
    if (!shown) return;

    const String verse = info.getCurrentVerseNumber();
    const auto highlight = annotations.getHighlighting(verse);
    mAnnotationBookmarks = annotations.getBookmarks(verse);
    mAnnotationNotes = annotations.getNotes(verse);
    const String label = isPhraseLevel(info) ? Timing::buildLabel(verse, info.getNextPhraseTimingChar())
                                             : verse;
    startTextSection(sb, label, highlight, info);
    info.setParasWithinVerseCount(0);

    String displayed = verse;
    const String content = StringUtils::nullToEmpty(info.getContent());
    const int vpEnd = content.indexOf(u"\\vp*", 1);
    // A published number replaces the verse number on screen only; label and highlighting keep the
    // real one. For "\vp 5a\vp* In" the end marker is at 6, so characters 4 to 5 give "5a" and the
    // content becomes "In". The minimum covers an empty "\vp\vp*", whose end marker is at 3.
    if (content.startsWith(u"\\vp") && vpEnd >= 0) {
        displayed = content.substring(std::min(4, vpEnd), vpEnd).trim();
        info.setContent(content.substring(vpEnd + 4).trim());
    }
    const bool hidden = verse == u"1" && !info.isContentWrittenAlreadyAfterChapterNumber() &&
                        info.getChapterNumPos() == ChapterNumberPosition::DROP_CAP && hideVerseNumber1;
    if (!hidden) writeVerseNumber(displayed, sb, info);
}

void DisplayWriter::openVerse(const Element& element, String& sb, DisplayWriterInfo& info) {
    const String verse = StringUtils::nullToEmpty(element.getIndex());
    info.setCurrentVerseNumber(verse);
    const ChapterPtr& chapter = info.getChapter();
    // Sets the timing level that decides which form of label the caller builds for this verse.
    if (chapter && chapter->hasAudio()) takeVerseTiming(verse, info);
    if (info.isVerseByVerseLayout()) {
        sb += common::BaseWriter::NEWLINE;
        sb += u"<div class=\"verse-block-";
        sb.appendNumber(info.getAlternatingStyle());
        sb += u"\" id=\"verseblock-";
        sb += HtmlUtils::escapeHtml(verse);
        sb += u"\" >";
    } else if (info.isOneVersePerLine()) {
        // The verse block stands as the verse's paragraph, so that the paragraph end at the
        // verse's end closes it; a held-back paragraph start is closed empty before it.
        endParagraphWithSection(sb, info);
        if (info.hasBufferedParagraphMarkers()) {
            sb += info.getBufferedParagraphMarkers();
            sb += u"</div>";
            info.clearBufferedParagraphMarkers();
        }
        startDiv(sb, u"verse-block");
        info.setInParagraph(true);
    } else if (info.isInParagraph()) {
        sb += u" ";
    }
    if (mExportType == common::ExportType::EPUB || mExportType == common::ExportType::HTML) {
        sb += u"<a id=\"v";
        sb += StringUtils::getFirstDigits(verse);
        sb += u"\"></a>";
    }
    info.setInVerse(true);
}

void DisplayWriter::takeVerseTiming(const String& verse, DisplayWriterInfo& info) {
    const Timings* timings = info.hasTimings() ? info.getTimings().get() : nullptr;
    const auto timing = ElementTimingLookup::getTimingFromLabel(timings, verse);
    const TimingLevel level = ElementTimingLookup::getLevel(timing.get());
    info.setCurrentTimingLevel(level);
    info.setExtraPhraseEndChars(timing ? ElementTimingLookup::getExtraPhraseEndChars(timing.get()) : String(u""));
    // Phrase labels start afresh with each verse.
    info.setNextPhraseTimingIndex(0);
    // Word timings are looked up only for a verse timed as a whole; at other levels the lookup is
    // skipped and the flag is false.
    info.setHasWordLevelTimings(level == TimingLevel::VERSE_LEVEL &&
                                ElementTimingLookup::hasWordLevelTimings(timings, verse, u""));
}

} // namespace rizezivor
