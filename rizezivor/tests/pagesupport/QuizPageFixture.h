#pragma once

// Shared fixture of the quiz page tests: a library with the default configuration, one
// collection "C01" and quiz books made in code, the interface strings installed for the test
// (pagetest::InstalledStrings), and a page writer for a book.

#include "common/text/String.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizQuestion.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/QuizDisplayWriter.h"

#include <initializer_list>
#include <memory>

namespace rizezivor::quiztest {

struct QuizPageFixture {
    pagetest::PageFixture pages = pagetest::PageFixture::make();
    pagetest::InstalledStrings strings{*pages.library};

    /// A quiz book of the collection with that id and name, appended after its other books.
    std::shared_ptr<Book> addQuizBook(const char16_t* id, const char16_t* name) {
        auto book = std::make_shared<Book>();
        book->setBookId(common::String(id));
        book->setName(common::String(name));
        book->setBookType(BookType::QUIZ);
        pages.collection->addBook(book);
        return book;
    }

    /// Adds a question with text answers, the first of them right.
    static std::shared_ptr<QuizQuestion> addQuestion(Quiz& quiz, const common::String& text,
                                                     std::initializer_list<const char16_t*> answers) {
        auto question = quiz.addQuestion(text);
        bool first = true;
        for (const char16_t* answer : answers) {
            question->addAnswer(common::String(answer), first);
            first = false;
        }
        return question;
    }

    QuizDisplayWriter writer(const std::shared_ptr<Book>& book) const {
        return QuizDisplayWriter(pages.library, pages.collection, book);
    }
};

} // namespace rizezivor::quiztest
