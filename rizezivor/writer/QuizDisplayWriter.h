#pragma once

#include "common/text/String.h"
#include "rizezivor/writer/TextWriter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class ColorDefs;
}

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class Quiz;
class QuizAnswer;
class QuizQuestion;

/// Writes the pages of a quiz book: a question of a run, the intro and score pages, and the
/// access keypad and the list of quizzes to pass first that stand in place of a locked quiz.
/// Every page starts from an empty buffer and carries the same style sheet and page script;
/// pages talk back only by navigating to "Q-" link codes.
///
/// Quiz texts, book names and interface strings are escaped wherever they reach a page (the
/// entities they hold keep their meaning), so publication text can add no markup or script.
class QuizDisplayWriter : public TextWriter {
public:
    QuizDisplayWriter(std::shared_ptr<AppLibrary> library, std::shared_ptr<BookCollection> collection,
                      std::shared_ptr<Book> book);
    ~QuizDisplayWriter() override;

    /// The page of one question; only "<html>" and "</html>" without a question.
    common::String getHtmlForQuizQuestion(const std::shared_ptr<QuizQuestion>& question);
    /// The same page as getHtmlForQuizIntroPage.
    virtual common::String getHtmlForIntroPage();
    /// The book's name, the introduction text and the start button ("Q-START").
    common::String getHtmlForQuizIntroPage();
    /// The score of the run with its messages, commentary and the buttons that lead on.
    common::String getHtmlForScorePage();
    /// The keypad on which the reader types the access code ("Q-UNLOCK-" and the digits).
    common::String getHtmlForKeypadWhenLocked();
    /// The quizzes that must be passed before the given book's quiz opens.
    common::String getHtmlForNeedToPassOtherQuizFirst(const BookCollection& collection, Book& book);

    /// Quiz text made fit for a page: escaped, then "~", no-break spaces and the single
    /// spaces next to "«", "»", "?" and "!" turned into the non-breaking-space text.
    common::String formatText(const common::String& text) const;

    void setIllustrationFilenames(const common::StringList& filenames) { mIllustrationFilenames = filenames; }
    /// Takes the illustrations that the library lists for the collection and book.
    void updateAvailableIllustrations(BookCollection* collection, Book* book);
    /// The address of an available illustration of that name (letter case ignored; the
    /// book's image-file prefix may stand before it in the list); null when none is listed.
    common::String getIllustrationFilename(const common::String& filename) const;

    /// "urgent" at most 1 second left, "warning" at most 3, else empty.
    static common::String getQuizTimingStateClass(double seconds);
    /// " active" at most 1 second left (the pulse), else empty.
    static common::String getQuizTimingActiveClass(double seconds);
    /// The seconds, at least 0, with two decimals and "." in the book's digits.
    common::String formatQuizTimingSeconds(std::int64_t seconds) const;
    /// The script array of the book's numerals for the digits 0 to 9.
    common::String getQuizTimingDigitsJavaScriptArray() const;
    /// The addresses of the next arrow and the keypad's keys: the publication's pictures, else
    /// the built-in drawings.
    common::String getNextArrowImage(bool rightToLeft) const;
    common::String getBackspaceImage() const;
    common::String getUnlockImage() const;

private:
    Quiz& quiz() const;
    /// The intro text: escaped, formatted, each line end a line break.
    common::String formatMultiLineText(const common::String& text) const;
    /// The decimal number in the book's numerals, escaped for the page.
    common::String numerals(std::int64_t number) const;
    /// An interface string, escaped for the page.
    static common::String pageString(const common::String& id);

    void startPage(const common::String& title, const common::String& bodyClass);
    void endPage();
    void writeHead(const common::String& title);
    void writeStyles();
    void writeCssElements();
    void writeConfiguredStyles();
    void writeFixedRules();
    void writeJavaScript();
    /// The colour of that name in the theme when it is a plain colour text, else the default.
    static common::String getColorString(const common::ColorDefs& colorDefs, const common::String& theme,
                                         const common::String& colorName, const common::String& defaultColor);

    // The question page.
    static common::String getQuizQuestionBodyClass(bool hasTimeLimit, bool showsProgress);
    void writeQuizHeader(const Quiz& quiz, const QuizQuestion& question, bool hasTimeLimit, bool showsProgress);
    void writeQuizHeaderProgress(const Quiz& quiz);
    void writeQuizTimer(std::int32_t seconds);
    void writeQuizQuestionStatusRow(const Quiz& quiz, const QuizQuestion* current);
    void writeAnswerTable(const QuizQuestion& question);
    void writeAnswerButtonAsText(std::int32_t position, const QuizAnswer& answer, std::int32_t columnCount);
    void writeAnswerButtonAsImage(std::int32_t position, const QuizAnswer& answer, std::int32_t columnCount);
    static common::String getOnClickAttr(std::int32_t position);
    /// An answer's attributes as a radio button of the answers' group (its role, its state and
    /// whether it holds the group's keyboard stop).
    static common::String getAnswerRadioAttrs(std::int32_t position);
    /// The image element's source attribute with its leading space; empty without a path.
    common::String imageSourceAttribute(const common::String& filename) const;

    // The score page.
    void writeScorePageButtons();
    bool hasNextQuiz() const;
    void writeButton(const char16_t* linkCode, const common::String& labelId);

    // The quizzes-to-pass-first page.
    /// Walks back along the "after" chain from the book: the quizzes not yet passed, the one
    /// farthest back first. A chain that comes back to a book already met ends there.
    static std::vector<Book*> getQuizzesToPassFirst(const BookCollection& collection, Book& book);

    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<BookCollection> mBookCollection;
    std::shared_ptr<Book> mBook;
    std::optional<common::StringList> mIllustrationFilenames;
};

} // namespace rizezivor
