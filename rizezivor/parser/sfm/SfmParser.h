#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rizezivor {

class AppLibrary;
class Book;
class Chapter;
class Element;
class Elements;
class Marker;
class Markers;
class Quiz;
class QuizAnswer;
class QuizQuestion;
class Sidebar;

/// The reader of SFM/USFM lines into a book's chapters and elements, for the marker table of
/// a library's configuration. It is line-oriented and forgiving: a line that begins with a
/// backslash opens a marker, any other line continues the element read last; inline markup
/// stays inside the content text. One reader per load, used by one thread.
class SfmParser {
public:
    using ChapterPtr = std::shared_ptr<Chapter>;
    using BookPtr = std::shared_ptr<Book>;

    /// The library is shared and outlives the reader.
    explicit SfmParser(AppLibrary& library) : mLibrary(&library) {}

    /// Clears the book for a reload and reads the lines; a book that still has no chapter
    /// then gets the chapters named by its chapter-numbers text.
    void loadBookFromStringList(const common::StringList& lines, const BookPtr& book);
    /// Clears the chapter (when given) and reads the lines into it.
    void loadChapterFromStringList(const common::StringList& lines, const BookPtr& book, const ChapterPtr& chapter);
    /// The same from lines that the caller keeps (a common::TextLines block's views).
    void loadChapterFromLines(std::span<const std::u16string_view> lines, const BookPtr& book,
                              const ChapterPtr& chapter);
    /// Clears the book's introduction and reads the lines with no current chapter.
    void loadIntroductionFromStringList(const common::StringList& lines, const BookPtr& book);
    /// The reading pass.
    void parseSfmLines(const common::StringList& lines, const BookPtr& book, const ChapterPtr& chapter);
    void parseSfmLines(std::span<const std::u16string_view> lines, const BookPtr& book, const ChapterPtr& chapter);

    /// What a note opened in the content and not closed by its end is ("a footnote", "a cross
    /// reference"); none when every note it opens is closed.
    static const char16_t* noteOpenAtEnd(std::u16string_view content);

    /// The marker table of the library's configuration.
    Markers& getMarkers() const;
    AppLibrary& getLibrary() const noexcept { return *mLibrary; }

    const ChapterPtr& getCurrentChapter() const noexcept { return mCurrentChapter; }
    const std::shared_ptr<Element>& getCurrentElement() const noexcept { return mCurrentElement; }
    const std::shared_ptr<Sidebar>& getCurrentSidebar() const noexcept { return mCurrentSidebar; }
    const std::shared_ptr<QuizQuestion>& getCurrentQuestion() const noexcept { return mCurrentQuestion; }
    const std::shared_ptr<QuizAnswer>& getCurrentAnswer() const noexcept { return mCurrentAnswer; }

    /// In a quiz book only "sc" (any case) takes an index; elsewhere "c", "v" and "page".
    static bool isMarkerTakesIndex(const common::String& marker, const Book* book);
    static bool isTextContentMarker(const SfmMarkerTypeSet& kinds) noexcept;

    // File utilities over raw lines; none needs a reader.

    /// The trimmed content of the first "\name text" line whose marker equals the name ignoring
    /// case; null when none. For "id" only the first word, without "," and ".".
    static common::String getMarkerContentFromUsfmStringList(const common::String& marker,
                                                             const common::StringList& lines);
    static bool hasMarkerInUsfmStringList(const common::String& marker, const common::StringList& lines);
    static bool isPictureStoryBook(const common::StringList& lines);
    /// ":" or "." as the content of "r" holds it; empty otherwise.
    static common::String getChapterVerseSeparator(const common::StringList& lines);
    static void updateBookNameFromSfmFile(const common::StringList& lines, Book& book);
    static void updateBookAbbrevFromSfmFile(const common::StringList& lines, Book& book);
    /// Up to four contents longer than 7 characters (not of "id"), joined by spaces.
    static common::String getSampleTextFromFile(const common::StringList& lines);
    /// New lines in which every block marker that is not first on its line starts a line,
    /// except a verse marker inside a table row, which stays in the row. Lines are never joined.
    static common::StringList reformatWithLineBreaks(const common::StringList& lines, Markers& markers);
    /// The book written back as USFM lines.
    common::StringList getUsfmForBook(Book& book);
    /// One USFM line per element; verses begun inside a table row are written by the row.
    void addElements(Elements& elements, common::StringList& lines);

private:
    using ElementPtr = std::shared_ptr<Element>;
    using HeadingBuffer = std::vector<ElementPtr>;

    void resetStateForNewParsing(Book& book, const ChapterPtr& chapter);
    void startImplicitChapter(Book& book);
    static void addElementsFromBuffer(const ChapterPtr& chapter, HeadingBuffer& buffer);
    void processTextContent(Book& book, const SfmMarkerTypeSet& kinds, HeadingBuffer& buffer,
                            const common::String& marker, const common::String& index,
                            const common::String& content);
    void addVersesOfTableRow(const Book& book, const common::String& text);
    void processSidebarMarker(const common::String& marker, const common::String& content,
                              const common::String& index);
    void processStoryBookMarker(Book& book, const common::String& marker, const common::String& index,
                                const common::String& content);
    void processQuizMarker(Book& book, const common::String& marker, const common::String& content,
                           const common::String& index);
    /// "qu": a new question, or more content for the current one while it has no answer.
    void processQuizQuestion(Quiz& quiz, const common::String& content);
    /// "ae": the explanation goes to the current answer or to the whole question.
    void processQuizExplanation(const common::String& content);
    /// Adds an answer to the question, or gives a sound file name to the current answer that
    /// has none yet; returns the answer that becomes current (the given one without a question).
    static std::shared_ptr<QuizAnswer> addAnswerContent(const std::shared_ptr<QuizQuestion>& question,
                                                        const std::shared_ptr<QuizAnswer>& answer,
                                                        const common::String& content, bool correct);

    struct LineParts {
        common::String marker;
        common::String index;
        common::String content;
        /// The table's definition of a marker line's marker, looked up once per line.
        std::shared_ptr<Marker> definition;
    };
    LineParts splitLine(std::u16string_view line, const Book& book, Markers& markers) const;
    /// Places one marker line; returns nothing, updates the current-state fields.
    void dispatchMarker(Book& book, const LineParts& parts, const SfmMarkerTypeSet& kinds,
                        bool knownMarker, bool introductionLine, bool introductionSeen, HeadingBuffer& buffer);
    static bool isQuizHandlerMarker(const common::String& marker);
    /// The line as the book keeps it: its NUL characters taken out (into `kept`), its damage
    /// counted in the book's (SfmParserDamage.cpp).
    static std::u16string_view keepTextOnly(Book& book, std::u16string_view line, std::u16string& kept);
    /// At the end of the lines: a sidebar or a note still open tells a text cut short.
    void noteWhereTheTextEnds(Book& book) const;
    /// After a whole book: fewer chapters than its definition counts tell a text cut short.
    static void checkChapterCount(Book& book);

    AppLibrary* mLibrary;
    ChapterPtr mCurrentChapter;
    ElementPtr mCurrentElement;
    std::shared_ptr<Sidebar> mCurrentSidebar;
    std::shared_ptr<QuizQuestion> mCurrentQuestion;
    std::shared_ptr<QuizAnswer> mCurrentAnswer;
};

} // namespace rizezivor
