// Text sections, paragraph and verse ends, and the reader's note and bookmark marks.

#include "rizezivor/writer/DisplayWriter.h"

#include "common/media/PlacementPosition.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/writer/display/ElementTimingLookup.h"
#include "rizezivor/writer/display/PageText.h"

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

// The flag in info decides whether a closing div is due, so callers can call this without checking
// first; a second call in a row writes nothing and the divs stay balanced.
void DisplayWriter::endParagraph(String& sb, DisplayWriterInfo& info) {
    if (!info.isInParagraph()) return;
    sb += endDiv();
    info.setInParagraph(false);
}

// Works like endParagraph on the flag that startTextSection sets. Where that method wrote no div
// it leaves the flag false in an HTML export, so nothing is closed here.
void DisplayWriter::endTextSection(String& sb, DisplayWriterInfo& info) {
    if (!info.isInTextSection()) return;
    sb += endDiv();
    info.setInTextSection(false);
}

// Passes no annotation, so the section gets no highlight class.
void DisplayWriter::startTextSection(String& sb, const String& id, DisplayWriterInfo& info) {
    startTextSection(sb, id, nullptr, info);
}

// Writes the opening div that suits the export type and records in info whether one was opened;
// endTextSection relies on that flag to close exactly what was written here.
void DisplayWriter::startTextSection(String& sb, const String& id, const std::shared_ptr<Annotation>& annotation,
                                     DisplayWriterInfo& info) {
    // Ids come from verse numbers and labels in the book text, so they are escaped.
    String safeId = HtmlUtils::escapeHtml(StringUtils::nullToEmpty(id));
    if (mExportType == common::ExportType::APP) {
        String classes = CLASSNAME_TEXT_SECTION;
        // In the app, a section inside a verse with an annotation of colour 3 gets three classes:
        // the section class, the selectable class and hlp3. A section outside a verse is not
        // marked selectable.
        if (info.isInVerse()) classes += String(u" ") + CLASSNAME_SELECTABLE_TEXT;
        if (annotation) classes += String(u" hlp") + String::number(annotation->getColorAsInt());
        sb += String(u"<div id=\"") + safeId + u"\" class=\"" + classes + u"\">";
        info.setInTextSection(true);
    } else if (mExportType == common::ExportType::EPUB) {
        sb += String(u"<div id=\"") + safeId + u"\" class=\"" + CLASSNAME_TEXT_SECTION + u"\">";
        info.setInTextSection(true);
    } else if (mExportType == common::ExportType::HTML) {
        // An HTML export gets a section only where a timing exists for it. The lookup takes the
        // raw id, while the id written to the page has the prefix T and each equals sign turned
        // into a hyphen, so an id of 12=a is looked up as it is and written as T12-a.
        if (info.hasTimings() && ElementTimingLookup::getTimingFromLabel(info.getTimings().get(), StringUtils::nullToEmpty(id))) {
            String label = HtmlUtils::escapeHtml(prepareTimingLabelForHtmlExport(StringUtils::nullToEmpty(id)));
            sb += String(u"<div id=\"T") + label + u"\" class=\"" + CLASSNAME_TEXT_SECTION + u"\">";
            info.setInTextSection(true);
        } else {
            // Cleared explicitly, so that the matching endTextSection does not write a closing div
            // for a section that was never opened.
            info.setInTextSection(false);
        }
    }
    // PARTIAL_HTML: no sections, and the flag stays as it was.
}

// Finishes a verse in a fixed order: annotation marks first, then the closing tags of the layout,
// then material placed after the verse.
void DisplayWriter::endVerse(String& sb, Links& links, DisplayWriterInfo& info) {
    if (!info.isInVerse()) return;
    // Cleared before anything is written, so a repeated call returns at once and startTextSection
    // no longer treats what follows as verse text.
    info.setInVerse(false);
    // Written before the paragraph is closed below, so the marks stay on the last line of the
    // verse they belong to.
    addAnnotationLinks(sb, links, info);
    if (info.isVerseByVerseLayout()) {
        endParagraph(sb, info);
        writeVerseByVerseContentForVerse(sb, links, info);
        sb += endDiv();
        // Switches between 1 and 2: a style of 1 gives 1 % 2 + 1 = 2, and 2 gives 2 % 2 + 1 = 1.
        info.setAlternatingStyle(info.getAlternatingStyle() % 2 + 1);
    } else if (info.isOneVersePerLine()) {
        endParagraph(sb, info);
    }
    // Material placed after the verse closes the paragraph it interrupts; the text that
    // follows continues in a fresh paragraph.
    bool paragraphWasOpen = info.isInParagraph();
    // The paragraph state is read before this call because the insertion can change it. In the two
    // verse-per-block layouts the paragraph has been closed above already, so no new one is
    // started.
    bool inserted = insertContent(common::PlacementPosition::AFTER, sb, links, info);
    if (inserted && paragraphWasOpen) {
        startDiv(sb, u"p");
        info.setInParagraph(true);
    }
}

// Writes the marks of a verse once, however often it is called for that verse: the number is
// remembered in info after writing and compared on entry.
void DisplayWriter::addAnnotationLinks(String& sb, Links& links, DisplayWriterInfo& info) {
    const String& verse = info.getCurrentVerseNumber();
    if (info.getAnnotationLinksWrittenForVerse() == verse) return;
    // The marks are named for assistive technology with the verse as the page shows its number.
    const BookCollectionPtr& collection = info.getBookCollection();
    // The converted number is used for the spoken name only; the ids are built from the
    // unconverted one. Without a collection both are the same.
    const String shown = collection ? collection->convertNumerals(info.getBook().get(), verse) : verse;
    addAnnotationNotes(sb, links, shown);
    addAnnotationBookmarks(sb, links, verse, shown);
    info.setAnnotationLinksWrittenForVerse(verse);
}

// Returns the attribute with a leading space, or an empty string when the name is blank, so
// callers can append the result straight after another attribute.
String DisplayWriter::markName(const char16_t* attribute, const String& id, const String& mark) {
    const String name = StringUtils::nullToEmpty(getStringFormat(id, {StringUtils::nullToEmpty(mark)})).trim();
    if (name.isEmpty()) return String(u"");
    return String(u" ") + attribute + u"=\"" + PageText::escapeAttribute(name) + u"\"";
}

// Registers each pending note in links and writes the index it gets into the N- address, which
// ties the tapped icon to its annotation.
void DisplayWriter::addAnnotationNotes(String& sb, Links& links, const String& shownVerse) {
    if (!mAnnotationNotes) return;
    String icon = HtmlUtils::escapeHtml(getNoteIconFilename());
    const String name = markName(u"aria-label", RizezivorStringId::ANNOTATION_NOTE_MARK, shownVerse);
    for (const auto& annotation : *mAnnotationNotes) {
        int index = links.addAnnotation(annotation);
        addSpan(sb, u"note",
                String(u"<a href=\"N-") + String::number(index) + u"\"" + name + u"><img src=\"" + icon +
                    u"\" class=\"annotation-note\"/></a>");
    }
    // The pending notes belong to one verse; dropping them keeps the next verse from showing them
    // again.
    mAnnotationNotes = nullptr;
}

// Verse 5 gets a container with the id bookmarks5 (plural), while each mark inside has the id
// bookmark (singular) plus its index in links. Without a verse number the marks are written with
// no container.
void DisplayWriter::addAnnotationBookmarks(String& sb, Links& links, const String& verse, const String& shownVerse) {
    // The container is written for every numbered verse, so that the page script can add a
    // bookmark to the verse later.
    bool hasVerse = StringUtils::isNotBlank(verse);
    if (hasVerse) sb += String(u"<span id=\"bookmarks") + HtmlUtils::escapeHtml(verse) + u"\">";
    if (mAnnotationBookmarks) {
        String icon = HtmlUtils::escapeHtml(getBookmarkIconFilename());
        const String name = markName(u"aria-label", RizezivorStringId::ANNOTATION_BOOKMARK_MARK, shownVerse);
        for (const auto& annotation : *mAnnotationBookmarks) {
            String index = String::number(links.addAnnotation(annotation));
            sb += String(u"<span id=\"bookmark") + index + u"\"><a href=\"B-" + index + u"\"" + name +
                  u"><img src=\"" + icon + u"\" class=\"annotation-bookmark\"/></a></span>";
        }
        mAnnotationBookmarks = nullptr;
    }
    if (hasVerse) sb += u"</span>";
}

String DisplayWriter::noteIconName(bool darkTheme) {
    return darkTheme ? u"ic_note_24_white.png" : u"ic_note_24_black.png";
}

// Without a library the theme is taken as light, which gives the black icon.
String DisplayWriter::getNoteIconFilename() {
    return addBaseUrl(noteIconName(mLibrary && mLibrary->getConfig().isDarkColorTheme()));
}

String DisplayWriter::getBookmarkIconFilename() { return addBaseUrl(u"ic_bookmark_24_red.png"); }

String DisplayWriter::prepareTimingLabelForHtmlExport(const String& label) { return label.replace(u'=', u'-'); }

} // namespace rizezivor
