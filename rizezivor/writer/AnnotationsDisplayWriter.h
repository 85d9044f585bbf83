#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/annotations/AnnotationDateText.h"
#include "rizezivor/annotations/AnnotationSortOrder.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/applibrary/ReferenceDisplayParts.h"
#include "rizezivor/writer/TextWriter.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <unicode/locid.h>

namespace rizezivor {

class Annotation;
class Annotations;
class AppLibrary;
class BookCollection;
class Chapter;
class Reference;
class SelectedTextItems;
class VerseRange;

/// Pages and texts of the reader's annotations: the list page of the highlights, notes or
/// bookmarks with a drop-down menu on every entry, the popup page of one note, the lines
/// shared with other apps and the verse texts of a selection.
///
/// The list page's entries are numbered from 0 in list order; the number is the entry's id
/// and follows the link codes "I-" (view; also a tap on the reference, title or text), "S-"
/// (share, with the feature "annotation-share"), "E-" (edit, notes only) and "D-" (delete),
/// in this order in every menu, after which the app runs the page's hideAnnotation with the number. Every text from the
/// reader or the publication is escaped where it lands.
class AnnotationsDisplayWriter : public TextWriter {
public:
    /// The value of the show-date flag that leaves the date out of sharing texts.
    static constexpr bool DO_NOT_SHOW_DATE = false;
    /// The fixed rules of the annotation pages (spelled so on purpose).
    static const char16_t* const ANNOTIATION_CSS[5];

    /// The layout direction and the device's locale are taken now; a library is needed for
    /// pages, not for sharing texts.
    explicit AnnotationsDisplayWriter(std::shared_ptr<AppLibrary> library);
    ~AnnotationsDisplayWriter() override;

    /// The annotations of the type, sorted in the order (a new list; a null list is empty).
    std::shared_ptr<Annotations> filterAndSortAnnotations(const std::shared_ptr<Annotations>& annotations,
                                                          const std::optional<AnnotationType>& type,
                                                          const std::optional<AnnotationSortOrder>& sortOrder);
    /// A new list of the annotations of the type, in their order; a null list gives an empty one.
    static std::shared_ptr<Annotations> filterAnnotations(const std::shared_ptr<Annotations>& annotations,
                                                          const std::optional<AnnotationType>& type);
    /// Sorts the list in place, stably, with an AnnotationCompare of the order.
    void sortAnnotations(Annotations& annotations, const std::optional<AnnotationSortOrder>& sortOrder);

    /// The list page of the annotations in their order; the type chooses the texts of an
    /// empty (or null) list. The page is handed over: the writer keeps none of it. Throws
    /// common::NullPointerException without a library.
    common::String getHtmlForAnnotations(const std::shared_ptr<Annotations>& annotations,
                                         const std::optional<AnnotationType>& type);
    /// The page that shows one note in a popup: an edit button (link "A-0"), the reference
    /// and the text. Throws common::NullPointerException without a library.
    common::String getHtmlForNote(const Annotation& annotation);
    /// Appends the annotation CSS (the per-collection and per-book rules, then ANNOTIATION_CSS)
    /// to the page and returns the whole page so far.
    common::String geAnnotationCss();

    /// The interface texts of an empty list: "you have none" and how to add one; empty for
    /// no type or NONE.
    static common::String getMessageForNoAnnotations(const std::optional<AnnotationType>& type);
    static common::String getMessageForAddingAnnotation(const std::optional<AnnotationType>& type);

    /// For every annotation in order: an empty line, then its lines.
    common::StringList getStringsForSharingAnnotations(const Annotations& annotations, bool showDate);
    /// The annotation's lines joined with "\n".
    common::String getStringForSharingAnnotation(const Annotation& annotation, bool showDate);
    /// Appends the annotation's lines: reference, title, text and (when asked) date, each
    /// only when present; title and text unchanged.
    void addStringForSharingAnnotation(common::StringList& lines, const Annotation& annotation, bool showDate);

    /// The library's display string of the reference within its collection, in the HTML form
    /// of the chapter pages; empty when the collection is not found.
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
    void startAnnotationPage(bool withDropdownCss);
    void writeAnnotationCssElements();
    void writeCssForDropdownMenu();
    void prepareEntryTexts();
    void addAnnotation(const Annotation& annotation, int number);
    /// Appends the entry's mark (a highlight's colour, a note's or bookmark's icon) as a line.
    void appendTypeMark(common::String& out, const Annotation& annotation) const;
    void addMenuTemplates();
    void addContentBlock(const Annotation& annotation);
    /// The reference as plain text, escaped for the page.
    common::String referenceForPage(const Reference& reference);
    /// Appends the same from the parts of the reference's collection and book (none appends nothing).
    void appendReferenceForPage(common::String& out, const ReferenceDisplayParts* parts, const Reference& reference);
    /// Appends the text as prepareTextForHtml gives it.
    static void appendTextForHtml(common::String& out, const common::String& text);
    /// Appends the text as common::HtmlUtils::escapeHtml gives it.
    static void appendEscapedHtml(common::String& out, std::u16string_view text);

    bool isLayoutRtl() const noexcept { return mLayoutDirection == 1; }
    const char16_t* getIconFloatPosition() const noexcept;
    const char16_t* getMenuFloatPosition() const noexcept;
    const char16_t* getEditButtonFloatPosition() const noexcept;
    const char16_t* getDatePosition() const noexcept;
    common::String getNoteIconFilename() const;
    common::String getMenuIconFilename() const;
    common::String getEditIconFilename() const;
    AppLibrary& requireLibrary() const;

    std::shared_ptr<AppLibrary> mLibrary;
    icu::Locale mLocale;
    std::int32_t mLayoutDirection = 0;
    /// The date texts of the page being written; made again for each page.
    mutable AnnotationDateText mDateText;
    /// The opening tags, with their class names, of an entry's reference, title and text for
    /// one collection and book, and the parts of the reference's display text (none without a
    /// collection).
    struct EntryClasses {
        common::String reference;
        common::String title;
        common::String text;
        std::optional<ReferenceDisplayParts> referenceParts;
    };
    /// What the entries of one list page share, escaped, taken once per page: the icons, the
    /// share feature, the collections by the ids the annotations name, the class names by
    /// collection and book id; and the last of each looked up, which the next entry mostly
    /// asks for again.
    struct EntryTexts {
        common::String noteIcon;
        common::String menuIcon;
        bool withShare = false;
        std::map<common::String, std::shared_ptr<BookCollection>> collections;
        std::map<std::pair<const BookCollection*, common::String>, EntryClasses> classes;
        const common::String* lastCollectionId = nullptr;
        const BookCollection* lastCollection = nullptr;
        /// The class names used last, a few collections' worth: a list by book alternates
        /// between the collections that hold the same book.
        std::array<const std::pair<const std::pair<const BookCollection*, common::String>, EntryClasses>*, 4>
            recentClasses{};
        std::size_t nextRecent = 0;
        /// The display text of the entry being written, before it is escaped into the page.
        common::String referenceText;
        /// The fixed texts of every entry, each ending in the page's line separator where the
        /// page has one: what follows the entry's number (the block's opening, its mark and the
        /// menu button up to the number again) for notes, for bookmarks and in parts for other
        /// kinds, and what follows the menu's number (up to the content block's opening).
        common::String noteHead;
        common::String bookmarkHead;
        common::String blockOpen;
        common::String menuOpen;
        common::String noteMenuEnd;
        common::String menuEnd;
        common::String dateOpen;
        /// "</div>" and the line separator.
        common::String lineEnd;
    };
    /// The class names for a collection (none when not found) and a book id as written.
    const EntryClasses& entryClasses(const BookCollection* collection, const common::String& bookId);
    const BookCollection* entryCollection(const common::String& id);
    EntryTexts mEntryTexts;
};

} // namespace rizezivor
