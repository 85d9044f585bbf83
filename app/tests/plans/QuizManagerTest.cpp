// The quiz runner over a recording pane and a virtual clock: the page it picks, the feedback
// on an answer (colours, sounds, explanation, next button or automatic move), the question
// timer and its timeout, scores and unlocks, and nothing left queued once it is gone.

#include "../support/BuiltInStrings.h"
#include "../support/LogLines.h"
#include "../support/NullDatabase.h"
#include "../support/WiredContext.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "plans/MainQueueQuizClock.h"
#include "plans/QuizDelegate.h"
#include "plans/QuizManager.h"
#include "platform/web/JsonValueReader.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultColors.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/quiz/QuizQuestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using common::String;
using rizezivor::Quiz;
using std::chrono::milliseconds;

/// A quiz pane that writes down what the runner asks of it; clips play until finishClip.
class RecordingPane : public app::QuizDelegate {
public:
    void callQuizFunction(const String& name, const String& json) override {
        calls.push_back(name.toUtf8() + " " + json.toUtf8());
    }
    std::shared_ptr<app::Book> getBook() override { return book; }
    std::shared_ptr<app::BookCollection> getBookCollection() override { return collection; }
    void loadQuizBookHtml() override { calls.push_back("load"); }
    void playQuizAudioClip(const String& filename, ClipCompletion completion) override {
        calls.push_back("play " + filename.toUtf8());
        clips.push_back(std::move(completion));
    }
    /// Ends the clip that started first and is still playing.
    void finishClip() {
        ASSERT_FALSE(clips.empty());
        auto completion = std::move(clips.front());
        clips.erase(clips.begin());
        completion();
    }
    /// The calls since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::shared_ptr<app::Book> book;
    std::shared_ptr<app::BookCollection> collection;
    std::vector<std::string> calls;
    std::vector<ClipCompletion> clips;
};

class QuizRows : public testsupport::NullDatabase {
public:
    bool writeQuizScoreToDB(const String& bcId, const String& bookId, int score) override {
        rows.push_back("score " + bcId.toUtf8() + " " + bookId.toUtf8() + " " + std::to_string(score));
        return true;
    }
    bool writeQuizUnlockedToDB(const String& bcId, const String& bookId) override {
        rows.push_back("unlocked " + bcId.toUtf8() + " " + bookId.toUtf8());
        return true;
    }
    std::vector<std::string> rows;
};

const std::string kGreen = R"(changeAnswerColor ["answer-0","white","green"])";
const std::string kNext = "showNextButton []";
/// The header's score and the answered question's status cell, told at once.
const std::string kScore0 = "setQuizHeaderScore [0]";
const std::string kScore1 = "setQuizHeaderScore [1]";
const std::string kRightCell = R"(setQuizQuestionStatus [1,"correct"])";
const std::string kWrongCell = R"(setQuizQuestionStatus [1,"incorrect"])";
/// An answer dimmed once the time is out, and the feedback's opening then.
const std::string kClosed0 = R"(changeAnswerColor ["answer-0","#616161","#eeeeee"])";
const std::string kClosed1 = R"(changeAnswerColor ["answer-1","#616161","#eeeeee"])";
const std::string kClosed2 = R"(changeAnswerColor ["answer-2","#616161","#eeeeee"])";
const std::string kTimeIsUp = R"(showExplanation ["Time is up.)";

class QuizManagerTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        libCollection = library->addBookCollection(u"C01");
        libBook = std::make_shared<rizezivor::Book>();
        libBook->setBookId(u"Q1");
        libBook->setBookType(rizezivor::BookType::QUIZ);
        libCollection->addBook(libBook);
        wireContext();
        library->getConfig().setQuizAudioOn(false);
        // The built-in colours name quiz colours too: the defaults hold unless a test adds some.
        library->getConfig().getColorDefs().clear();
        pane->collection = std::make_shared<app::BookCollection>(libCollection);
        pane->book = std::make_shared<app::Book>(u"C01", context, libBook);
        runner = app::QuizManager::create(std::make_shared<app::MainQueueQuizClock>([this] { return queue.now() + late; }));
        runner->setQuizDelegate(pane);
        runner->setTestDbManager(&rows);
        runner->resetCurrentQuizQuestion();
    }
    void TearDown() override {
        runner.reset();
        unwire();
    }
    Quiz& quiz() { return libBook->getQuiz(); }
    /// A question with answers "A", "B", ...; the answer at `right` is right (-1: none).
    std::shared_ptr<rizezivor::QuizQuestion> addQuestion(int answers, int right, const char16_t* explanation = nullptr) {
        auto question = quiz().addQuestion(String(u"Question"));
        for (int i = 0; i < answers; ++i) question->addAnswer(String(std::u16string(1, static_cast<char16_t>(u'A' + i))), i == right);
        if (explanation) question->setExplanation(String(explanation));
        return question;
    }
    void feature(std::u16string_view name, const char16_t* value) { quiz().getFeatures().setValue(String(name), String(value)); }

    platform::ManualMainQueue& clock() { return queue; }
    /// The feedback's words, as a loaded publication has them.
    testsupport::BuiltInStrings strings;
    /// How far the runner's clock is ahead of the queue's: a tap that comes before a due tick.
    milliseconds late{0};
    std::shared_ptr<RecordingPane> pane = std::make_shared<RecordingPane>();
    QuizRows rows;
    std::shared_ptr<rizezivor::BookCollection> libCollection;
    std::shared_ptr<rizezivor::Book> libBook;
    std::shared_ptr<app::QuizManager> runner;
};

TEST_F(QuizManagerTest, ARightAnswerIsGreenWithItsExplanationAndTheNextButtonAtOnce) {
    addQuestion(3, 0, u"Why");
    runner->onQuizAnswerSelected(0);
    // The header counts the right answer at once, not on the next question's page.
    EXPECT_EQ(pane->take(), (std::vector<std::string>{kGreen, kScore1, kRightCell, kNext, R"(showExplanation ["Why"])",
                                                      R"(showExplanation ["Why"])", kNext}));
    // A second tap changes nothing.
    runner->onQuizAnswerSelected(1);
    EXPECT_TRUE(pane->take().empty());
    EXPECT_TRUE(quiz().getQuestion(1)->isAnsweredCorrectly());
}

TEST_F(QuizManagerTest, AWrongAnswerStandsAloneForASecondOrUntilItsSoundHasEnded) {
    auto question = addQuestion(3, 0, u"Why");
    question->getAnswers().get(2)->setExplanation(String(u"Not C"));
    runner->onQuizAnswerSelected(2);
    EXPECT_EQ(pane->take(),
              (std::vector<std::string>{R"(changeAnswerColor ["answer-2","white","red"])", kScore0, kWrongCell}));
    clock().advance(milliseconds{999});
    EXPECT_TRUE(pane->take().empty());
    clock().advance(milliseconds{1});
    // The explanation is the chosen answer's own.
    EXPECT_EQ(pane->take(), (std::vector<std::string>{kGreen, R"(showExplanation ["Not C"])", kNext}));

    // With quiz audio the right answer shows once the wrong sound has ended.
    question->setAnswered(false);  // (a new run would shuffle the answers)
    library->getConfig().setQuizAudioOn(true);
    runner->onQuizAnswerSelected(1);
    EXPECT_EQ(pane->take(), (std::vector<std::string>{R"(changeAnswerColor ["answer-1","white","red"])", kScore0,
                                                      kWrongCell, "play quiz-wrong-answer.mp3"}));
    clock().advance(milliseconds{5000});
    EXPECT_TRUE(pane->take().empty());
    pane->finishClip();
    EXPECT_EQ(pane->take(), (std::vector<std::string>{kGreen, R"(showExplanation ["Why"])", kNext}));
}

TEST_F(QuizManagerTest, AQuestionWithoutARightAnswerStillExplainsAndLeadsOn) {
    addQuestion(2, -1, u"No answer was right");
    runner->onQuizAnswerSelected(1);
    clock().advance(milliseconds{1000});
    EXPECT_EQ(pane->take(), (std::vector<std::string>{R"(changeAnswerColor ["answer-1","white","red"])", kScore0,
                                                      kWrongCell, R"(showExplanation ["No answer was right"])", kNext}));
}

TEST_F(QuizManagerTest, ExplanationsReachThePageAsEscapedDataWhateverTheyHold) {
    const char16_t* hostile = u"l'\u00C9vangile \"Lord's Prayer\" ');alert(1);(' </script><img src=x onerror=alert(2)>";
    addQuestion(2, 0, hostile);
    runner->onQuizAnswerSelected(0);
    const auto calls = pane->take();
    const auto explained = std::find_if(calls.begin(), calls.end(),
                                        [](const std::string& call) { return call.rfind("showExplanation ", 0) == 0; });
    ASSERT_NE(explained, calls.end());
    const std::string& call = *explained;
    const std::string json = call.substr(std::string("showExplanation ").size());
    EXPECT_EQ(json.find("</"), std::string::npos) << json;
    const auto read = platform::JsonValueReader::read(String::fromUtf8(json));
    ASSERT_TRUE(read.ok) << read.error;
    const String shown = *(*read.value->list())[0].text();
    // The page puts the text in as HTML: it arrives as text, its markup escaped.
    EXPECT_FALSE(shown.contains(u'<')) << shown.toUtf8();
    EXPECT_TRUE(shown.contains(u"&lt;/script&gt;")) << shown.toUtf8();
    EXPECT_TRUE(shown.contains(u"\u00C9vangile")) << shown.toUtf8();
}

TEST_F(QuizManagerTest, TheAutomaticMoveWaitsItsDelayAndShowsNoNextButton) {
    const struct {
        const char16_t* delay;
        int waitMs;
    } cases[] = {{u"1500", 1500}, {nullptr, 2000}, {u"abc", 0}, {u"-40", 0}};
    for (const auto& c : cases) {
        quiz().getFeatures() = common::Features();
        quiz().clear();
        addQuestion(2, 0);
        addQuestion(2, 0);
        runner->resetCurrentQuizQuestion();
        feature(Quiz::FEATURE_AUTO_ADVANCE, u"true");
        if (c.delay) feature(Quiz::FEATURE_AUTO_ADVANCE_DELAY, c.delay);
        runner->onQuizAnswerSelected(0);
        EXPECT_EQ(pane->take(), (std::vector<std::string>{kGreen, kScore1, kRightCell})) << c.waitMs;
        if (c.waitMs > 0) {
            clock().advance(milliseconds{c.waitMs - 1});
            EXPECT_TRUE(pane->take().empty()) << c.waitMs;
        }
        clock().advance(milliseconds{1});
        EXPECT_EQ(pane->take(), (std::vector<std::string>{"load"})) << c.waitMs;
        EXPECT_EQ(runner->currentQuizQuestion(), 2);
    }
}

TEST_F(QuizManagerTest, ATimedQuestionCountsDownAndTimesOutWithTheRightAnswer) {
    quiz().setQuestionTimeLimit(true);
    quiz().setQuestionTimeLimitSeconds(10);
    auto question = addQuestion(3, 1, u"B it is");
    runner->startQuestionTimerIfNeeded();
    EXPECT_EQ(pane->take(), (std::vector<std::string>{"setQuizTimingProgress [0,10]"}));
    clock().advance(milliseconds{100});
    EXPECT_EQ(pane->take(), (std::vector<std::string>{"setQuizTimingProgress [1,9.9]"}));
    clock().advance(milliseconds{4900});
    EXPECT_EQ(pane->take().back(), "setQuizTimingProgress [50,5]");
    clock().advance(milliseconds{5000});
    const auto lastTicks = pane->take();
    ASSERT_EQ(lastTicks.size(), 56u);
    EXPECT_EQ(lastTicks[lastTicks.size() - 8], "setQuizTimingProgress [99,0.1]");
    EXPECT_EQ(lastTicks[lastTicks.size() - 7], "setQuizTimingProgress [100,0]");
    // The time is out: the page's pulse stops (bar, colour and countdown stay), every answer is
    // dimmed at once as it takes no choice any more, and the header counts the question as missed.
    EXPECT_EQ(std::vector<std::string>(lastTicks.end() - 6, lastTicks.end()),
              (std::vector<std::string>{"stopQuizQuestionTimer []", kClosed0, kClosed1, kClosed2, kScore0, kWrongCell}));
    EXPECT_TRUE(question->isAnswered());
    EXPECT_FALSE(question->isAnsweredCorrectly());
    EXPECT_EQ(question->getTimeUsedMs(), 10000);
    EXPECT_FALSE(runner->questionTimerRunning());
    // No answer turns red: a second later the right one turns green with its explanation.
    clock().advance(milliseconds{1000});
    EXPECT_EQ(pane->take(), (std::vector<std::string>{R"(changeAnswerColor ["answer-1","white","green"])",
                                                      kTimeIsUp + R"(\u003Cbr\u003EB it is"])", kNext}));
    // The last question timed out: its score (0) is stored once.
    EXPECT_EQ(rows.rows, (std::vector<std::string>{"score C01 Q1 0"}));
    // A tap after the timeout changes nothing, and no tick is left.
    runner->onQuizAnswerSelected(1);
    EXPECT_TRUE(pane->take().empty());
    EXPECT_EQ(clock().pendingCount(), 0u);
}

// A tap that reaches the runner once the time is out, before the timer's tick has told it, is
// not taken as the reader's answer: the question times out, its answers dimmed, and the right
// one shown a moment later says that the time was up.
TEST_F(QuizManagerTest, AnAnswerAfterTheTimeIsOutIsNotTaken) {
    quiz().setQuestionTimeLimit(true);
    quiz().setQuestionTimeLimitSeconds(5);
    auto question = addQuestion(2, 0);
    runner->startQuestionTimerIfNeeded();
    clock().advance(milliseconds{4960});
    pane->take();
    late = milliseconds{60};
    runner->onQuizAnswerSelected(0);
    EXPECT_TRUE(question->isAnswered());
    EXPECT_FALSE(question->isAnsweredCorrectly()) << "a late right answer scores nothing";
    EXPECT_EQ(quiz().getCurrentScore(), 0);
    EXPECT_EQ(question->getTimeUsedMs(), 5000);
    EXPECT_EQ(pane->take(), (std::vector<std::string>{"stopQuizQuestionTimer []", kClosed0, kClosed1, kScore0, kWrongCell}));
    clock().advance(milliseconds{1000});
    EXPECT_EQ(pane->take(), (std::vector<std::string>{kGreen, kTimeIsUp + "\"]", kNext}));
    EXPECT_EQ(clock().pendingCount(), 0u);
}

// The feedback's opening is an interface text: a publication's translation shows, as text.
TEST_F(QuizManagerTest, TheTimeIsUpWordsAreTheInterfaceTextsAndReachThePageAsText) {
    strings.translate(rizezivor::RizezivorStringId::QUIZ_TIME_IS_UP, u"Die Zeit ist um <b>");
    quiz().setQuestionTimeLimit(true);
    quiz().setQuestionTimeLimitSeconds(1);
    addQuestion(2, 0);
    runner->startQuestionTimerIfNeeded();
    clock().advance(milliseconds{1000});
    pane->take();
    clock().advance(milliseconds{1000});
    EXPECT_EQ(pane->take(), (std::vector<std::string>{kGreen, R"(showExplanation ["Die Zeit ist um \u0026lt;b\u0026gt;"])", kNext}));
}

/// The relative luminance of "#RRGGBB" (WCAG 2).
double luminanceOf(const std::string& hex) {
    auto channel = [&hex](std::size_t at) {
        const double c = std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

// The dimmed answers of a question whose time is out are the theme's: dark on a dark theme, and
// read at 4.5:1 at least in every built-in theme (the answers stay the question's content; the
// grey once sent had 3.49:1 and stayed light on the dark themes).
TEST_F(QuizManagerTest, TheDimmedAnswersFollowTheThemeAndStayReadable) {
    rizezivor::DefaultColors::addDefaultColors(library->getConfig());
    quiz().setQuestionTimeLimit(true);
    quiz().setQuestionTimeLimitSeconds(1);
    for (const char16_t* theme : {u"Normal", u"Sepia", u"Dark", u"Sage", u"Rose", u"Charcoal"}) {
        SCOPED_TRACE(String(theme).toUtf8());
        library->getConfig().setCurrentColorTheme(String(theme));
        quiz().clear();
        addQuestion(2, 0);
        runner->resetCurrentQuizQuestion();
        runner->startQuestionTimerIfNeeded();
        clock().advance(milliseconds{1000});
        std::optional<std::pair<std::string, std::string>> dimmed;
        for (const std::string& call : pane->take()) {
            if (call.rfind(R"(changeAnswerColor ["answer-0",)", 0) != 0) continue;
            const auto read = platform::JsonValueReader::read(String::fromUtf8(call.substr(call.find('['))));
            ASSERT_TRUE(read.ok) << call;
            const auto& list = *read.value->list();
            dimmed.emplace(list[1].text()->toUtf8(), list[2].text()->toUtf8());
        }
        ASSERT_TRUE(dimmed);
        const auto& [text, background] = *dimmed;
        ASSERT_EQ(text.size(), 7u) << text;
        ASSERT_EQ(background.size(), 7u) << background;
        const double a = luminanceOf(text), b = luminanceOf(background);
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << text << " on " << background;
        const double page = luminanceOf(
            library->getConfig().getColorDefs().getColorStringFromName(u"BackgroundColor", String(theme)).toUtf8());
        EXPECT_EQ(b < 0.2, page < 0.2) << background << " on a page of luminance " << page;
        clock().advance(milliseconds{1000});
        pane->take();
    }
}

TEST_F(QuizManagerTest, AnAnswerStopsTheTimerAndRecordsTheTimeUsed) {
    quiz().setQuestionTimeLimit(true);
    auto question = addQuestion(2, 0);
    addQuestion(2, 0);
    runner->startQuestionTimerIfNeeded();
    clock().advance(milliseconds{2350});
    runner->onQuizAnswerSelected(0);
    EXPECT_EQ(question->getTimeUsedMs(), 2350);
    EXPECT_FALSE(runner->questionTimerRunning());
    EXPECT_FALSE(runner->questionStartTime().has_value());
    EXPECT_EQ(clock().pendingCount(), 0u);
    EXPECT_TRUE(rows.rows.empty());  // not the last question
}

TEST_F(QuizManagerTest, NoTimerOrStepIsLeftOnceTheRunnerIsClosed) {
    quiz().setQuestionTimeLimit(true);
    feature(Quiz::FEATURE_AUTO_ADVANCE, u"on");
    addQuestion(2, 0);
    addQuestion(2, 0);
    runner->startQuestionTimerIfNeeded();
    clock().advance(milliseconds{300});
    EXPECT_GT(clock().pendingCount(), 0u);
    runner.reset();
    EXPECT_EQ(clock().pendingCount(), 0u);

    // Also with the automatic move waiting.
    runner = app::QuizManager::create(std::make_shared<app::MainQueueQuizClock>([this] { return queue.now() + late; }));
    runner->setQuizDelegate(pane);
    runner->onQuizAnswerSelected(0);
    EXPECT_EQ(clock().pendingCount(), 1u);
    runner.reset();
    EXPECT_EQ(clock().pendingCount(), 0u);
    pane->take();
    clock().advance(milliseconds{5000});
    EXPECT_TRUE(pane->take().empty());
}

TEST_F(QuizManagerTest, ALockedQuizShowsItsLockAndStartsNoAudioOrTimer) {
    library->getConfig().setQuizAudioOn(true);
    quiz().setQuestionTimeLimit(true);
    feature(Quiz::FEATURE_QUIZ_ACCESS_TYPE, u"code");
    feature(Quiz::FEATURE_QUIZ_ACCESS_CODE, u"4711");
    auto question = addQuestion(2, 0);
    question->setAudioFilename(String(u"question.mp3"));
    EXPECT_FALSE(runner->getHtmlForCurrentQuizPage().isEmpty());
    EXPECT_EQ(runner->pageKind(), app::QuizManager::PageKind::Keypad);
    runner->playAudioForQuizQuestion();
    runner->startQuestionTimerIfNeeded();
    runner->onQuizAnswerSelected(0);
    EXPECT_TRUE(pane->take().empty());
    EXPECT_EQ(clock().pendingCount(), 0u);
    EXPECT_FALSE(question->isAnswered());

    // A wrong code (letter case and all) brings the keypad back; the right one opens the quiz.
    LogLines logLines;
    for (const char16_t* wrong : {u"471", u"", u"4711 "}) runner->onQuizUnlock(String(wrong));
    EXPECT_EQ(pane->take(), (std::vector<std::string>{"load", "load", "load"}));
    EXPECT_TRUE(rows.rows.empty());
    runner->onQuizUnlock(u"4711");
    EXPECT_EQ(pane->take(), (std::vector<std::string>{"load"}));
    EXPECT_EQ(rows.rows, (std::vector<std::string>{"unlocked C01 Q1"}));
    EXPECT_TRUE(quiz().isUnlocked());
    EXPECT_FALSE(logLines.anyContains("4711")) << "the access code reached the log";
    runner->getHtmlForCurrentQuizPage();
    EXPECT_EQ(runner->pageKind(), app::QuizManager::PageKind::Question);
    runner->playAudioForQuizQuestion();
    EXPECT_EQ(pane->take(), (std::vector<std::string>{"play question.mp3"}));
}

TEST_F(QuizManagerTest, TheLastAnswerStoresOneScoreAndTryingAgainStartsAtTheFirstQuestion) {
    addQuestion(2, 0);
    addQuestion(2, 1);
    addQuestion(2, 0);
    for (int answer : {0, 0, 0}) {
        runner->onQuizAnswerSelected(answer);
        runner->onQuizNextQuestion();
    }
    EXPECT_EQ(runner->currentQuizQuestion(), 3);  // the last number stays
    EXPECT_EQ(rows.rows, (std::vector<std::string>{"score C01 Q1 2"}));
    runner->getHtmlForCurrentQuizPage();
    EXPECT_EQ(runner->pageKind(), app::QuizManager::PageKind::Score);
    runner->onQuizTryAgain();
    EXPECT_EQ(runner->currentQuizQuestion(), 0);
    EXPECT_EQ(quiz().getScores().size(), 1);
    EXPECT_FALSE(quiz().getQuestion(1)->isAnswered());
    runner->getHtmlForCurrentQuizPage();
    EXPECT_EQ(runner->pageKind(), app::QuizManager::PageKind::Question);
    EXPECT_EQ(runner->currentQuizQuestion(), 1);
}

TEST_F(QuizManagerTest, TheQuestionAndItsAnswersAreReadOutInTurnUntilAnAnswerWithoutAudio) {
    library->getConfig().setQuizAudioOn(true);
    auto question = addQuestion(4, 0);
    question->setAudioFilename(String(u"q.mp3"));
    for (int i : {0, 1, 3}) question->getAnswers().get(i)->setAudioFilename(String(u"a").appendNumber(i).append(u".mp3"));
    runner->playAudioForQuizQuestion();
    for (int clip = 0; clip < 3; ++clip) pane->finishClip();
    const std::string grey = R"(","white","grey"])", silver = R"(","white","silver"])";
    EXPECT_EQ(pane->take(), (std::vector<std::string>{
                                "play q.mp3", R"(changeAnswerColor ["answer-0)" + grey, "play a0.mp3",
                                R"(changeAnswerColor ["answer-0)" + silver, R"(changeAnswerColor ["answer-1)" + grey,
                                "play a1.mp3", R"(changeAnswerColor ["answer-1)" + silver}));
    EXPECT_TRUE(pane->clips.empty());  // answer 2 has no audio: answer 3 is not played
}

TEST_F(QuizManagerTest, TheThemeGivesTheAnswerColoursUnlessItLeavesThemBlank) {
    auto& config = library->getConfig();
    config.getColorDefs().clear();
    config.getColorThemes().clear();
    config.addColorTheme(u"Normal", true);
    config.setCurrentColorTheme(u"Normal");
    config.getColorDefs().add(u"QuizRightAnswerBackgroundColor")->addColorMapping(u"Normal", u"#0a0");
    config.getColorDefs().add(u"QuizRightAnswerTextColor")->addColorMapping(u"Normal", u"  ");
    addQuestion(2, 0);
    runner->onQuizAnswerSelected(0);
    EXPECT_EQ(pane->take().front(), R"(changeAnswerColor ["answer-0","white","#0A0"])");
}

TEST_F(QuizManagerTest, WithoutAPaneNothingIsBuiltOrCalled) {
    addQuestion(2, 0);
    runner->setQuizDelegate(nullptr);
    EXPECT_TRUE(runner->getHtmlForCurrentQuizPage().isEmpty());
    runner->onQuizAnswerSelected(0);
    runner->startQuestionTimerIfNeeded();
    runner->onQuizNextQuestion();
    EXPECT_TRUE(pane->take().empty());
    EXPECT_EQ(clock().pendingCount(), 0u);
}

}  // namespace
