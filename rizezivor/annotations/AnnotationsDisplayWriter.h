#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/writer/TextWriter.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

class Annotation;
class Annotations;
class AppLibrary;
class Chapter;
class Reference;
class SelectedTextItems;
class VerseRange;

/// Pages and texts of the reader's annotations: the popup page of one note and the lines
/// shared with other apps.
class AnnotationsDisplayWriter : public TextWriter {
public:
    /// The value of the show-date flag that leaves the date out of sharing texts.
    static constexpr bool DO_NOT_SHOW_DATE = false;

    /// The layout direction is read from the library's configuration now; a library is
    /// needed for pages, not for sharing texts.
    explicit AnnotationsDisplayWriter(std::shared_ptr<AppLibrary> library);

    /// For every annotation in order: an empty line, then its lines.
    common::StringList getStringsForSharingAnnotations(const Annotations& annotations, bool showDate);
    /// The annotation's lines joined with "\n".
    common::String getStringForSharingAnnotation(const Annotation& annotation, bool showDate);
    /// Appends the annotation's lines: reference, title, text and (when asked) date, each
    /// only when present; title and text unchanged.
    void addStringForSharingAnnotation(common::StringList& lines, const Annotation& annotation, bool showDate);

    /// The page that shows one note in a popup: an edit button (link "A-0"), the reference
    /// and the text. Throws common::NullPointerException without a library.
    common::String getHtmlForNote(const Annotation& annotation);

    /// The library's display string of the reference within its collection; empty when the
    /// collection is not found.
    common::String formatReference(const Reference& reference);
    /// "dd MMM yyyy" in the device's locale.
    common::String formatDate(const common::Date& date) const;
    /// "&", "<", ">" and '"' as entities, "~" as "&nbsp;", line breaks as "<br/>".
    static common::String prepareTextForHtml(const common::String& text);

    /// Sets the text of every selected item to the text of its verses in the chapter, its id
    /// read as a verse or range of verses. Throws common::NullPointerException without a
    /// library.
    void addTextToSelectedItems(Chapter& chapter, SelectedTextItems& items);
    /// The plain text of the verses of the range: the content of every element of those
    /// verses but headings and titles, inline markup removed, joined with blanks.
    common::String getTextFromChapter(Chapter& chapter, const VerseRange& range);

private:
    void writeBaseCssElements();
    void writeAnnotationCssElements();
    bool isLayoutRtl() const noexcept { return mLayoutDirection == 1; }
    common::String getEditIconFilename() const;
    AppLibrary& requireLibrary() const;

    std::shared_ptr<AppLibrary> mLibrary;
    std::int32_t mLayoutDirection = 0;
};

} // namespace rizezivor
