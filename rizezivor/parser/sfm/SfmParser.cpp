/*
 * Turns the lines of an SFM text into the elements of a book, its introduction and its chapters.
 * The load methods clear the target they are given and run parseSfmLines, which cuts a line into
 * marker, index and content with splitLine and hands it to dispatchMarker, where the marker's
 * kinds decide its place. The mCurrent fields carry the open chapter, element, sidebar and quiz
 * parts from line to line, so the result depends on reading the lines in order. Section headings
 * wait in a buffer until a chapter start or other text shows which chapter they belong to.
 */
#include "rizezivor/parser/sfm/SfmParser.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/parser/sfm/Markers.h"

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

namespace {

// Folds just A to Z, so a letter outside ASCII must match exactly.
bool equalsAsciiIgnoreCase(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
        if (x != y) return false;
    }
    return true;
}

std::size_t skipSpaces(std::u16string_view text, std::size_t i) noexcept {
    while (i < text.size() && text[i] == u' ') ++i;
    return i;
}

/// The position of the element in the list, searched from the end; -1 when it is not there.
int lastIndexOf(const Elements& list, const Element* element) noexcept {
    // An empty list starts at -1 and skips the loop. Pointers are compared, not contents, so two
    // rows with the same text stay distinct.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.get(i).get() == element) return i;
    }
    return -1;
}

} // namespace

Markers& SfmParser::getMarkers() const { return mLibrary->getConfig().getMarkers(); }

// The null chapter lets the first "c" line, or the first text without one, open a chapter. The
// chapter count is checked last, on what the reading left in the book.
void SfmParser::loadBookFromStringList(const StringList& lines, const BookPtr& book) {
    if (!book) return;
    book->clearForReload();
    parseSfmLines(lines, book, nullptr);
    if (!book->hasChapter()) book->addChaptersFromChapterNumbers();
    checkChapterCount(*book);
}

// With a null chapter nothing is cleared and the lines open their own chapters. A "c" line among
// them switches to the chapter of its number, even when a chapter was given.
void SfmParser::loadChapterFromStringList(const StringList& lines, const BookPtr& book, const ChapterPtr& chapter) {
    if (!book) return;
    if (chapter) chapter->clear();
    parseSfmLines(lines, book, chapter);
}

void SfmParser::loadChapterFromLines(std::span<const std::u16string_view> lines, const BookPtr& book,
                                     const ChapterPtr& chapter) {
    if (!book) return;
    if (chapter) chapter->clear();
    parseSfmLines(lines, book, chapter);
}

void SfmParser::loadIntroductionFromStringList(const StringList& lines, const BookPtr& book) {
    if (!book) return;
    book->getIntroduction()->clear();
    parseSfmLines(lines, book, nullptr);
}

bool SfmParser::isMarkerTakesIndex(const String& marker, const Book* book) {
    // "c" and "v" therefore keep their number in the content of a quiz book: dispatchMarker reads
    // the chapter number from there, and addVersesOfTableRow adds no verses.
    if (Book::isQuizBook(book)) return equalsAsciiIgnoreCase(marker.view(), u"sc");
    return Markers::markerTakesIndex(marker);
}

bool SfmParser::isTextContentMarker(const SfmMarkerTypeSet& kinds) noexcept {
    return kinds.contains(SfmMarkerType::PARAGRAPH) || kinds.contains(SfmMarkerType::SECTION_HEADING) ||
           kinds.contains(SfmMarkerType::VERSE_NUMBER) || kinds.contains(SfmMarkerType::POETRY) ||
           kinds.contains(SfmMarkerType::LIST);
}

bool SfmParser::isQuizHandlerMarker(const String& marker) {
    static constexpr std::u16string_view kNames[] = {u"quiz", u"qn", u"qs", u"qu", u"ac", u"ar", u"aw",
                                                     u"ae",   u"sb", u"sa", u"sc", u"ra", u"wa", u"pm"};
    for (auto name : kNames) {
        if (equalsAsciiIgnoreCase(marker.view(), name)) return true;
    }
    return false;
}

// Drops what an earlier pass left open; otherwise a first line without a marker would be appended
// to an element of that pass.
void SfmParser::resetStateForNewParsing(Book& book, const ChapterPtr& chapter) {
    mCurrentChapter = chapter;
    mCurrentElement.reset();
    mCurrentSidebar.reset();
    mCurrentQuestion.reset();
    mCurrentAnswer.reset();
    book.clearNonEmptyChapters();
}

void SfmParser::startImplicitChapter(Book& book) {
    mCurrentChapter = book.getOrAddChapter(String(u"1"));
    mCurrentChapter->setLoaded(true);
    // getOrAddChapter may hand back a chapter that already has its number, which must not get a
    // second "c" element.
    if (!mCurrentChapter->hasNumber()) mCurrentChapter->addElement(String(u"c"), String(u"1"), String(u""));
}

// Without a chapter the headings stay in the buffer for a later call. The clear is needed because
// the loop leaves moved-from pointers behind.
void SfmParser::addElementsFromBuffer(const ChapterPtr& chapter, HeadingBuffer& buffer) {
    if (!chapter || buffer.empty()) return;
    for (auto& element : buffer) chapter->addElement(std::move(element));
    buffer.clear();
}

// Cuts one line into its parts. With "v" taking an index, "\v 12 Text" has its first space at 2,
// the index from 3 up to the space at 5, and the content from 6: "v", "12", "Text". A line that
// does not begin with a backslash gets no marker, which parseSfmLines takes as a continuation.
SfmParser::LineParts SfmParser::splitLine(std::u16string_view text, const Book& book, Markers& markers) const {
    LineParts parts;
    if (text.empty() || text[0] != u'\\') {
        parts.content = String(text);
        return parts;
    }
    std::size_t space = text.find(u' ');
    if (space == std::u16string_view::npos) {
        parts.marker = String(text.substr(1));
        parts.definition = markers.getFromName(parts.marker);
        return parts;
    }
    // A backslash followed at once by a space gives an empty marker, so that line too counts as a
    // continuation.
    parts.marker = String(text.substr(1, space - 1));
    parts.definition = markers.getFromName(parts.marker);
    std::size_t i = space + 1;
    if (isMarkerTakesIndex(parts.marker, &book)) {
        i = skipSpaces(text, i);
        std::size_t end = text.find(u' ', i);
        // In "\c 3" no space follows the index, so it runs to the end of the line and the content
        // comes out empty.
        if (end == std::u16string_view::npos) end = text.size();
        parts.index = String(text.substr(i, end - i));
        parts.content = String(text.substr(skipSpaces(text, end)));
        return parts;
    }
    parts.content = String(i < text.size() ? text.substr(i) : std::u16string_view());
    // A quiz book reads its own markers even where the table names them inline ("qs", "wa").
    if (book.isQuizBook() && isQuizHandlerMarker(parts.marker)) return parts;
    // An inline or closing marker at the start of a line belongs to the running text, not to a new
    // element. The line is put together again with an empty marker: "\f* and so" becomes the
    // content "\f* and so" and continues the current element.
    if (Marker::isInline(parts.definition.get()) || parts.marker.contains(u'*')) {
        String folded(u"\\");
        folded.append(parts.marker).append(u" ").append(parts.content);
        parts.content = std::move(folded);
        parts.marker = String(u"");
        parts.definition.reset();
    }
    return parts;
}

void SfmParser::parseSfmLines(const StringList& lines, const BookPtr& book, const ChapterPtr& chapter) {
    // A null first line is refused as before; any other reads as empty.
    if (!lines.empty() && lines.front().isNull()) (void)StringUtils::removeUTF8BOM(lines.front());
    // The views borrow the strings of the list, which must stay unchanged until the pass ends.
    std::vector<std::u16string_view> views(lines.begin(), lines.end());
    parseSfmLines(std::span<const std::u16string_view>(views), book, chapter);
}

void SfmParser::parseSfmLines(std::span<const std::u16string_view> lines, const BookPtr& bookPtr,
                              const ChapterPtr& chapter) {
    if (!bookPtr) return;
    Book& book = *bookPtr;
    Markers& markers = getMarkers();
    HeadingBuffer buffer;
    resetStateForNewParsing(book, chapter);
    bool introductionSeen = false;
    bool firstLine = true;
    // Declared outside the loop because rawLine may become a view into it, which has to stay valid
    // while the line is split.
    std::u16string kept;
    for (std::u16string_view rawLine : lines) {
        LineParts parts;
        if (firstLine) {
            firstLine = false;
            // With the mark left in place the first line would not begin with a backslash, and as
            // a continuation with no current element it would be dropped.
            if (!rawLine.empty() && rawLine.front() == u'\uFEFF') rawLine.remove_prefix(1);
        }
        rawLine = keepTextOnly(book, rawLine, kept);
        parts = splitLine(rawLine, book, markers);
        if (StringUtils::isBlank(parts.marker)) {
            if (mCurrentElement && StringUtils::isNotBlank(parts.content)) {
                mCurrentElement->appendContent(parts.content);
                if (mCurrentChapter) mCurrentChapter->setEmpty(false);
                // Passes on just the added text, since the verses in the row's earlier text
                // already have their elements.
                addVersesOfTableRow(book, parts.content);
            }
            continue;
        }
        const auto& definition = parts.definition;
        SfmMarkerTypeSet kinds = Marker::getMarkerTypes(definition);
        // The marker is not blank here, so reading its first character is in range.
        bool introductionLine = parts.marker.view()[0] == u'i' && kinds.contains(SfmMarkerType::INTRODUCTION);
        if (introductionLine) introductionSeen = true;
        // Text after an introduction may come without a "c" line. Chapter 1 is opened before
        // dispatching, because dispatchMarker would otherwise put that text into the introduction:
        // after "\ip About", a "\p" line starts chapter 1.
        if (introductionSeen && !mCurrentChapter && !book.hasChapter() && !introductionLine &&
            isTextContentMarker(kinds)) {
            startImplicitChapter(book);
        }
        const ElementPtr previousElement = mCurrentElement;
        dispatchMarker(book, parts, kinds, definition != nullptr, introductionLine, introductionSeen, buffer);
        // A line such as "cp" leaves the current element as it was. Scanning the element again
        // would add the verses of its row twice. The held copy also keeps the old element alive,
        // so a new one cannot have the same address.
        if (mCurrentElement && mCurrentElement != previousElement) {
            addVersesOfTableRow(book, mCurrentElement->getContent());
        }
    }
    // Headings at the very end have no text after them to place them, so they join the last
    // chapter.
    addElementsFromBuffer(mCurrentChapter, buffer);
    noteWhereTheTextEnds(book);
}

// The order of the tests is the rule, as a marker can have several kinds and the first match wins.
// Chapter markers come first, then quiz markers, the introduction, an open sidebar and at last the
// single kinds.
void SfmParser::dispatchMarker(Book& book, const LineParts& parts, const SfmMarkerTypeSet& kinds, bool knownMarker,
                               bool introductionLine, bool introductionSeen, HeadingBuffer& buffer) {
    const String& marker = parts.marker;
    const String& index = parts.index;
    const String& content = parts.content;
    if (marker == u"c") {
        // In a quiz book "c" takes no index: its number is then the content's.
        const String& number = StringUtils::isBlank(index) && book.isQuizBook() ? content : index;
        mCurrentChapter = book.getOrAddChapter(number);
        mCurrentChapter->setLoaded(true);
        // A heading read just before a "c" line goes to the new chapter, ahead of its "c" element.
        addElementsFromBuffer(mCurrentChapter, buffer);
        mCurrentElement = mCurrentChapter->addElement(marker, index, content);
        return;
    }
    if (marker == u"cp") {
        if (mCurrentChapter) mCurrentChapter->setPublishedChapterCharacter(content);
        return;
    }
    // Before the first chapter the label holds for the whole book; later a "cl" line is placed by
    // its kinds like other markers.
    if (marker == u"cl" && !mCurrentChapter) {
        book.setChapterLabel(content);
        return;
    }
    if (book.isQuizBook() && isQuizHandlerMarker(marker)) {
        processQuizMarker(book, marker, content, index);
        return;
    }
    if (introductionLine || (introductionSeen && !book.hasChapter())) {
        if (book.hasChapter()) {
            addElementsFromBuffer(mCurrentChapter, buffer);
            mCurrentElement = book.addElement(mCurrentChapter, marker, kinds, content);
        } else {
            mCurrentElement = book.getIntroduction()->addElement(marker, index, content);
        }
        return;
    }
    // Paragraphs inside an open sidebar belong to it like every other line there.
    if (kinds.contains(SfmMarkerType::SIDEBAR) || mCurrentSidebar) {
        processSidebarMarker(marker, content, index);
    } else if (kinds.contains(SfmMarkerType::PARAGRAPH)) {
        processTextContent(book, kinds, buffer, marker, index, content);
    } else if (kinds.contains(SfmMarkerType::STORY)) {
        processStoryBookMarker(book, marker, index, content);
    } else if (kinds.contains(SfmMarkerType::SECTION_HEADING)) {
        // The buffer and mCurrentElement share the element, so a continuation line still reaches a
        // heading that is waiting.
        mCurrentElement = std::make_shared<Element>(marker, index, content);
        buffer.push_back(mCurrentElement);
    } else if (kinds.contains(SfmMarkerType::COMMENT)) {
        return;
    } else if (kinds.contains(SfmMarkerType::MAJOR_TITLE) && kinds.contains(SfmMarkerType::ENDING)) {
        mCurrentElement = std::make_shared<Element>(marker, String(u""), content);
        buffer.push_back(mCurrentElement);
    } else if (kinds.contains(SfmMarkerType::ID) || kinds.contains(SfmMarkerType::BOOK_HEADER) ||
               kinds.contains(SfmMarkerType::MAJOR_TITLE)) {
        mCurrentElement = book.addElement(mCurrentChapter, marker, kinds, content);
    } else if (kinds.contains(SfmMarkerType::NOTES)) {
        book.setBookType(BookType::PLAN_NOTES);
    } else if (kinds.contains(SfmMarkerType::QUIZ) || book.isQuizBook()) {
        processQuizMarker(book, marker, content, index);
    } else if (!knownMarker && !mCurrentChapter && !book.hasChapter()) {
        // A marker the table does not know, met before the first chapter, is kept with the
        // book's header elements instead of opening chapter 1 early.
        mCurrentElement = book.addElement(nullptr, marker, SfmMarkerTypeSet{SfmMarkerType::BOOK_HEADER}, content);
    } else {
        processTextContent(book, kinds, buffer, marker, index, content);
    }
}

// A verse marker inside a table row begins that verse: an empty verse element goes right
// before the row (after those of earlier verses of the row), in the list that holds the row,
// while the marker and the verse's text stay in the row's cell.
void SfmParser::addVersesOfTableRow(const Book& book, const String& text) {
    if (!mCurrentElement || mCurrentElement->getMarker() != u"tr" || !text.contains(u"\\v ")) return;
    if (!isMarkerTakesIndex(String(u"v"), &book)) return;
    Elements* list = nullptr;
    int position = -1;
    // A chapter can be current while a sidebar is open, so both lists are searched. A row in
    // neither, such as one in the introduction, gets no verse elements.
    for (Elements* candidate : {mCurrentSidebar ? mCurrentSidebar->getElements().get() : nullptr,
                                mCurrentChapter ? mCurrentChapter->getElements().get() : nullptr}) {
        position = candidate ? lastIndexOf(*candidate, mCurrentElement.get()) : -1;
        if (position >= 0) {
            list = candidate;
            break;
        }
    }
    if (!list) return;
    for (const String& verse : Elements::getVersesInTableRow(text)) {
        // An insertion moves the row one place on, and position follows it. With the row at 4 and
        // verses 5 and 6, verse 5 goes in at 4, verse 6 at 5, and the row ends at 6.
        list->add(position++, std::make_shared<Element>(String(u"v"), verse, String(u"")));
    }
}

void SfmParser::processTextContent(Book& book, const SfmMarkerTypeSet& kinds, HeadingBuffer& buffer,
                                   const String& marker, const String& index, const String& content) {
    if (!mCurrentChapter) startImplicitChapter(book);
    if (kinds.contains(SfmMarkerType::VERSE_NUMBER) && mLibrary->isTomewright()) {
        // The trait sits in the library's configuration, so one verse in one book sets it for the
        // library, and nothing here takes it back.
        mLibrary->getConfig().setTrait(Config::TRAIT_VERSE_NUMBERS, true);
    }
    // Waiting headings go in first, so that they stand before the text they head.
    addElementsFromBuffer(mCurrentChapter, buffer);
    mCurrentElement = mCurrentChapter->addElement(marker, index, content);
}

} // namespace rizezivor
