#pragma once

// The quiz pages of the hostile corpus: a quiz book whose name, questions, answers, picture
// names, explanations, commentary, score messages and introduction carry the payload, and a
// chain of "after" quizzes named with it.

#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/tests/pagesupport/QuizPageFixture.h"

#include <string>
#include <vector>

namespace rizezivor::pagetest {

/// Appends every quiz page written with the payload; Payload, withPayload and CorpusPage are
/// those of the hostile corpus, which includes this header after defining them.
template <typename PayloadType, typename CorpusPageType>
void addQuizCorpusPages(const PayloadType& payload, std::vector<CorpusPageType>& pages) {
    using common::String;
    auto text = [&](const char16_t* pattern) { return String(withPayload(pattern, payload)); };
    quiztest::QuizPageFixture fixture;
    auto first = fixture.addQuizBook(u"QA", u"First");
    first->setName(text(u"First @P@"));
    auto book = fixture.addQuizBook(u"QB", u"Second");
    book->setName(text(u"Quiz @P@ ~ name"));
    Quiz& quiz = book->getQuiz();
    quiz.setQuestionTimeLimit(true);
    quiz.setIntroductionPageText(text(u"Intro @P@\r\nline @P@"));
    quiz.getFeatures().setValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_BEFORE), text(u"Before @P@"));
    quiz.getFeatures().setValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_AFTER), text(u"@P@ of %n% ?"));
    quiz.getFeatures().setValue(String(Quiz::FEATURE_QUIZ_ACCESS_TYPE), u"after");
    quiz.getFeatures().setValue(String(Quiz::FEATURE_QUIZ_ACCESS_AFTER), u"QA");
    quiz.getCommentaries().add(text(u"Comment @P@"), 0, 5);
    auto question = quiz.addQuestion(text(u"Question @P@ ?"));
    question->setQuestionContent(text(u"@P@.png"));
    question->addAnswer(text(u"Answer @P@"), true);
    question->addAnswer(text(u"@P@.jpg"), false)->setExplanation(text(u"Why @P@"));
    question->setExplanation(text(u"Explained @P@"));

    auto writer = fixture.writer(book);
    writer.setIllustrationFilenames({text(u"C01-QB-@P@.png"), text(u"@P@.jpg")});
    pages.push_back({"quiz question", writer.getHtmlForQuizQuestion(question).toUtf8()});
    pages.push_back({"quiz intro", writer.getHtmlForQuizIntroPage().toUtf8()});
    pages.push_back({"quiz score", writer.getHtmlForScorePage().toUtf8()});
    pages.push_back({"quiz keypad", writer.getHtmlForKeypadWhenLocked().toUtf8()});
    pages.push_back({"quiz locked", writer.getHtmlForNeedToPassOtherQuizFirst(*fixture.pages.collection, *book).toUtf8()});
}

} // namespace rizezivor::pagetest
