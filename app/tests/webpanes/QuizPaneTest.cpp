// The quiz pane over a fake web view and a virtual clock: which quiz codes reach the runner and
// which moves of the page are cancelled, when the question audio and timer start (never for a
// locked quiz's keypad, never on the first load after the pane comes back), the next quiz, and
// no timer left once the pane is gone.

#include "../support/FakeRizezivorPageDelegate.h"
#include "../support/LogLines.h"
#include "../support/NullDatabase.h"
#include "../support/WiredContext.h"

#include "audio/AudioManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "plans/MainQueueQuizClock.h"
#include "plans/QuizManager.h"
#include "screenkit/ScreenWebViews.h"
#include "webpanes/QuizPaneViewController.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/quiz/QuizQuestion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::String;
using platform::NavigationDecision;
using platform::NavigationType;
using rizezivor::Quiz;

/// An audio manager that counts the clips asked of it (each clip first resets the audio).
class CountingAudio : public app::AudioManager {
public:
    void resetAudioIfNeeded() override { ++clipsAsked; }
    int clipsAsked = 0;
};

/// A reading screen that writes down where it is sent and whether the contents were asked.
class Reader : public testsupport::FakeRizezivorPageDelegate {
public:
    app::AudioManager& getAudioManager() override { return audio; }
    void gotoReference(const rizezivor::Reference& reference, bool highlight) override {
        calls.push_back("goto " + reference.getBookId().toUtf8() + " " + std::to_string(reference.getChapterNumber()) +
                        (highlight ? " highlighted" : ""));
    }
    void displayContents() override { calls.push_back("contents"); }
    CountingAudio audio;
    std::vector<std::string> calls;
};

class QuizPaneTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        libCollection = library->addBookCollection(u"C01");
        libBook = addBook(u"Q1", rizezivor::BookType::QUIZ);
        wireContext();
        library->getConfig().setQuizAudioOn(true);
        library->getConfig().getColorDefs().clear();
        app::ScreenWebViews::setFactory([] { return std::make_unique<platform::FakeWebView>(); });
        collection = makeCollection();
    }
    void TearDown() override {
        pane.reset();
        app::ScreenWebViews::setFactory({});
        unwire();
    }
    std::shared_ptr<rizezivor::Book> addBook(const char16_t* id, rizezivor::BookType type) {
        auto book = std::make_shared<rizezivor::Book>();
        book->setBookId(String(id));
        book->setBookType(type);
        libCollection->addBook(book);
        return book;
    }
    /// The app's collection over the library's, its books listed as the book manager lists them.
    std::shared_ptr<app::BookCollection> makeCollection() {
        auto made = std::make_shared<app::BookCollection>(String(u"C01"), context);
        made->createBookArray();
        return made;
    }
    Quiz& quiz() { return libBook->getQuiz(); }
    void addQuestion(int answers, int right) {
        auto question = quiz().addQuestion(String(u"Question"));
        question->setAudioFilename(String(u"question.mp3"));
        for (int i = 0; i < answers; ++i) question->addAnswer(String(std::u16string(1, char16_t(u'A' + i))), i == right);
    }
    void feature(std::u16string_view name, const char16_t* value) { quiz().getFeatures().setValue(String(name), String(value)); }
    /// The pane of the first book, its view loaded (so its first page asked for).
    void openPane() {
        pane = std::make_shared<app::QuizPaneViewController>(
            std::make_shared<app::MainQueueQuizClock>([this] { return queue.now(); }));
        pane->bookCollection = collection;
        pane->bookNumber = 0;
        pane->rizezivorPageDelegate = reader;
        pane->quizManager().setTestDbManager(&rows);
        pane->loadViewIfNeeded();
        ASSERT_NE(web(), nullptr);
    }
    platform::FakeWebView* web() { return static_cast<platform::FakeWebView*>(pane->webView()); }
    NavigationDecision tap(const String& code) {
        return web()->navigate({String(u"file:///assets/") + code, true, true, NavigationType::LinkActivated});
    }
    std::size_t loads() { return web()->loads().size(); }

    std::shared_ptr<rizezivor::BookCollection> libCollection;
    std::shared_ptr<rizezivor::Book> libBook;
    std::shared_ptr<app::BookCollection> collection;
    std::shared_ptr<Reader> reader = std::make_shared<Reader>();
    testsupport::NullDatabase rows;
    std::shared_ptr<app::QuizPaneViewController> pane;
};

TEST_F(QuizPaneTest, QuizCodesReachTheRunnerAndEveryOtherMoveOfThePageIsCancelled) {
    addQuestion(3, 0);
    addQuestion(3, 0);
    ASSERT_NO_FATAL_FAILURE(openPane());
    ASSERT_EQ(loads(), 1u);
    EXPECT_TRUE(pane->quizManagerInitialized());
    web()->finishLoad();
    EXPECT_EQ(pane->quizManager().currentQuizQuestion(), 1);

    // The third answer: the runner marks answer 2 wrong in the page and the page stays.
    const std::size_t callsBefore = web()->calls().size();
    EXPECT_EQ(tap(u"Q-ANSWER-2"), NavigationDecision::Cancel);
    ASSERT_GT(web()->calls().size(), callsBefore);
    EXPECT_NE(web()->calls()[callsBefore].jsonArguments.toUtf8().find("answer-2"), std::string::npos);
    EXPECT_EQ(loads(), 1u);

    struct Case {
        const char16_t* code;
        std::size_t newLoads;
        std::vector<std::string> readerCalls;
    };
    const Case cases[] = {
        {u"Q-NEXT", 1, {}},                 // question 2 is loaded
        {u"Q-UNLOCK-", 0, {}},              // an unlock with nothing typed is no code
        {u"missing.html", 0, {}},           // nothing else leaves the page
        {u"Q-ANSWER-x", 0, {}},             // not a whole number: no answer
        {u"Q-ANSWER-99999999999", 0, {}},   // outside 32 bits: no answer
        {u"Q-CONTENTS", 0, {"contents"}},
        {u"Q-TRY-AGAIN", 1, {}},            // a new run from question 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.code).toUtf8());
        const std::size_t before = loads();
        reader->calls.clear();
        EXPECT_EQ(tap(String(c.code)), NavigationDecision::Cancel);
        EXPECT_EQ(loads() - before, c.newLoads);
        EXPECT_EQ(reader->calls, c.readerCalls);
        if (c.newLoads) web()->finishLoad();
    }
    EXPECT_EQ(pane->quizManager().currentQuizQuestion(), 1);
    // A script's move to a quiz code acts as a tap does; a web address goes nowhere in the pane.
    EXPECT_EQ(web()->navigate({String(u"file:///assets/Q-NEXT"), true, false, NavigationType::Other}),
              NavigationDecision::Cancel);
    EXPECT_EQ(pane->quizManager().currentQuizQuestion(), 2);
    EXPECT_EQ(tap(u"https://example.org/x"), NavigationDecision::Cancel);
}

TEST_F(QuizPaneTest, OnlyALoadedQuestionPageIsHeardAndTimedAndTheFirstLoadBackOnScreenIsNeither) {
    quiz().setQuestionTimeLimit(true);
    feature(Quiz::FEATURE_QUIZ_ACCESS_TYPE, u"code");
    feature(Quiz::FEATURE_QUIZ_ACCESS_CODE, u"4711");
    addQuestion(2, 0);
    addQuestion(2, 0);
    LogLines logLines;
    ASSERT_NO_FATAL_FAILURE(openPane());
    pane->viewWillAppear(false);  // the first appearance loads nothing more
    ASSERT_EQ(loads(), 1u);
    web()->finishLoad();
    EXPECT_EQ(pane->quizManager().pageKind(), app::QuizManager::PageKind::Keypad);
    EXPECT_EQ(reader->audio.clipsAsked, 0) << "a locked quiz played its question";
    EXPECT_FALSE(pane->quizManager().questionTimerRunning()) << "a locked quiz timed its question";
    EXPECT_EQ(queue.pendingCount(), 0u);

    // The keypad's code opens the quiz; the code stays out of the log.
    EXPECT_EQ(web()->navigate({String(u"file:///assets/Q-UNLOCK-4711"), true, false, NavigationType::Other}),
              NavigationDecision::Cancel);
    ASSERT_EQ(loads(), 2u);
    web()->finishLoad();
    EXPECT_FALSE(logLines.anyContains("4711")) << "the unlock code reached the log";
    EXPECT_EQ(pane->quizManager().pageKind(), app::QuizManager::PageKind::Question);
    EXPECT_EQ(reader->audio.clipsAsked, 1);
    EXPECT_TRUE(pane->quizManager().questionTimerRunning());
    const auto started = pane->quizManager().questionStartTime();

    // Off screen the timer stops; the first load back starts neither audio nor timer, a later one
    // both, while the question's start time stays.
    pane->viewWillDisappear(false);
    EXPECT_FALSE(pane->quizManager().questionTimerRunning());
    pane->viewWillAppear(false);
    ASSERT_EQ(loads(), 3u);
    web()->finishLoad();
    EXPECT_EQ(reader->audio.clipsAsked, 1);
    EXPECT_FALSE(pane->quizManager().questionTimerRunning());
    EXPECT_EQ(pane->quizManager().questionStartTime(), started);
    pane->loadQuizBookHtml();
    web()->finishLoad();
    EXPECT_EQ(reader->audio.clipsAsked, 2);
    EXPECT_TRUE(pane->quizManager().questionTimerRunning());

    // The pane goes: nothing of its runner stays queued.
    pane.reset();
    queue.advance(std::chrono::seconds(120));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(QuizPaneTest, TheNextQuizOpensOnlyWhenTheNextBookIsAQuiz) {
    addQuestion(2, 0);
    addBook(u"Q2", rizezivor::BookType::QUIZ);
    addBook(u"B3", rizezivor::BookType::DEFAULT);
    collection = makeCollection();
    ASSERT_NO_FATAL_FAILURE(openPane());
    struct Case {
        int64_t bookNumber;
        std::vector<std::string> calls;
    };
    // Chapter 1 of a next quiz, unhighlighted; nothing before a book that is no quiz, or after the last.
    const Case cases[] = {{0, {"goto Q2 1"}}, {1, {}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookNumber);
        reader->calls.clear();
        pane->bookNumber = c.bookNumber;
        pane->onQuizNextQuiz();
        EXPECT_EQ(reader->calls, c.calls);
    }
}

}  // namespace
