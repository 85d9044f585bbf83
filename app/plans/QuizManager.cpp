/*
 * Runs a quiz for a pane: it chooses the page to show, takes answers, plays their feedback and
 * moves on. The delegate supplies the book and loads pages; the page is changed afterwards through
 * named functions with JSON arguments. A question ends by a tap or by timeout, and both paths meet
 * in showRightAnswerThenFeedback, which leads to the explanation and then the next button or
 * auto-advance. Feedback steps run later, through clips or the clock, so they hold the runner
 * weakly and check that their question is still current.
 */
#include "plans/QuizManager.h"

#include "DB/DBManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "plans/MainQueueQuizClock.h"
#include "plans/QuizDelegate.h"
#include "platform/web/ScriptArguments.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/quiz/QuizQuestion.h"
#include "rizezivor/writer/QuizDisplayWriter.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

using common::String;
using std::chrono::milliseconds;

/// The timer's interval.
constexpr milliseconds kTimerTick{100};
/// How long a wrong answer stands alone before the right one is shown, without quiz audio.
constexpr milliseconds kWrongAnswerPause{1000};

// A pair of colours, for text and background. Each name is looked up in the configured theme
// colours, and the default beside it serves when the lookup gives nothing.
struct AnswerColors {
    const char16_t* textName;
    const char16_t* textDefault;
    const char16_t* backgroundName;
    const char16_t* backgroundDefault;
};

constexpr AnswerColors kRightColors{u"QuizRightAnswerTextColor", u"white", u"QuizRightAnswerBackgroundColor", u"green"};
constexpr AnswerColors kWrongColors{u"QuizWrongAnswerTextColor", u"white", u"QuizWrongAnswerBackgroundColor", u"red"};
// While the answers are read out, the one being played gets this pair and returns to the next pair
// when its clip ends.
constexpr AnswerColors kPlayingColors{u"QuizAnswerTextColor", u"white", u"QuizAnswerHighlightBackgroundColor", u"grey"};
constexpr AnswerColors kPlayedColors{u"QuizAnswerTextColor", u"white", u"QuizAnswerBackgroundColor", u"silver"};
/// The answers of a question whose time is out: dimmed, as they take no choice any more, yet
/// still read (4.5:1 in every built-in theme).
constexpr AnswerColors kClosedColors{u"QuizClosedAnswerTextColor", u"#616161", u"QuizClosedAnswerBackgroundColor",
                                     u"#eeeeee"};

std::shared_ptr<Vedodurod> context() { return Vedodurod::sharedInstance(); }

}  // namespace

std::shared_ptr<QuizManager> QuizManager::create(std::shared_ptr<QuizClock> clock) {
    if (!clock) clock = std::make_shared<MainQueueQuizClock>();
    // The runner must be owned by a shared_ptr: its clip and clock callbacks start from
    // weak_from_this, which would be empty otherwise, and they would then do nothing.
    return std::shared_ptr<QuizManager>(new QuizManager(std::move(clock)));
}

QuizManager::QuizManager(std::shared_ptr<QuizClock> clock) : mClock(std::move(clock)) {}

QuizManager::~QuizManager() {
    // Nothing of a closed runner stays queued: neither the timer nor a pending step.
    stopQuestionTimer();
    // The set holds just the steps still waiting, because runAfter removes an id when its step
    // runs.
    for (QuizClock::TaskId id : mDelayedSteps) mClock->cancel(id);
}

DBManagerDelegate* QuizManager::localDbManager() const {
    return mTestDbManager ? mTestDbManager : &DBManager::sharedInstance();
}

// ---- The current state ----

rizezivor::Quiz* QuizManager::getQuiz() const {
    // The pointer is borrowed from the book, and the local share of the book ends on return. It
    // stays valid only as long as another owner keeps the book, so it is fetched anew rather than
    // stored.
    auto delegate = quizDelegate();
    auto book = delegate ? delegate->getBook() : nullptr;
    return book ? book->getQuiz() : nullptr;
}

std::shared_ptr<rizezivor::QuizQuestion> QuizManager::getCurrentQuizQuestion() {
    rizezivor::Quiz* quiz = getQuiz();
    if (!quiz) return nullptr;
    // Question numbers start at 1, and 0 means that the quiz has not begun. Asking for the current
    // question therefore begins it.
    if (mCurrentQuizQuestion == 0) mCurrentQuizQuestion = 1;
    return quiz->getQuestion(mCurrentQuizQuestion);
}

// Compares objects, not numbers, so a step left over from a question object that has since been
// replaced does not match.
bool QuizManager::isCurrent(const rizezivor::QuizQuestion& question) { return getCurrentQuizQuestion().get() == &question; }

bool QuizManager::hasAccessToQuiz() const {
    auto delegate = quizDelegate();
    auto collection = delegate ? delegate->getBookCollection() : nullptr;
    auto book = delegate ? delegate->getBook() : nullptr;
    auto libCollection = collection ? collection->getLibBookCollection() : nullptr;
    auto libBook = book ? book->getLibBook() : nullptr;
    auto shared = context();
    // Access is refused when anything needed to decide it is missing, so a pane without book or
    // collection counts as locked.
    if (!libCollection || !libBook || !shared || !shared->getLibrary()) return false;
    return shared->getLibrary()->hasAccessToQuiz(*libCollection, *libBook);
}

bool QuizManager::isQuizAudioOn() const {
    auto shared = context();
    return shared && shared->getLibrary() && shared->getConfig().isQuizAudioOn();
}

std::shared_ptr<rizezivor::QuizDisplayWriter> QuizManager::getQuizDisplayWriter() const {
    auto shared = context();
    auto delegate = quizDelegate();
    if (!shared || !shared->getLibrary() || !delegate) return nullptr;
    auto collection = delegate->getBookCollection();
    auto book = delegate->getBook();
    auto writer = std::make_shared<rizezivor::QuizDisplayWriter>(
        shared->getLibrary(), collection ? collection->getLibBookCollection() : nullptr,
        book ? book->getLibBook() : nullptr);
    std::optional<std::vector<String>> illustrations;
    if (shared->getFactory()) illustrations = shared->getFactory()->getIllustrationFilenamesFromAssets();
    // Without a factory or a list of files the writer still gets an empty list.
    writer->setIllustrationFilenames(illustrations.value_or(common::StringList{}));
    return writer;
}

String QuizManager::getHtmlForCurrentQuizPage() {
    // Cleared first so that each early return with an empty page leaves the kind as None; a kind
    // is set only next to the page it names.
    mPageKind = PageKind::None;
    auto delegate = quizDelegate();
    auto collection = delegate ? delegate->getBookCollection() : nullptr;
    auto libCollection = collection ? collection->getLibBookCollection() : nullptr;
    auto book = delegate ? delegate->getBook() : nullptr;
    auto libBook = book ? book->getLibBook() : nullptr;
    rizezivor::Quiz* quiz = getQuiz();
    if (!libCollection || !libBook || !quiz) return String(u"");
    auto writer = getQuizDisplayWriter();
    if (!writer) return String(u"");
    // Comes before the checks for access and completion, so that they are made on the quiz as it
    // stands after the stored information is read.
    if (DBManagerDelegate* database = localDbManager()) database->readQuizInfoFromLocalDatabase();
    if (!hasAccessToQuiz()) {
        const auto access = quiz->getAccessType();
        if (access == rizezivor::QuizAccessType::CODE) {
            mPageKind = PageKind::Keypad;
            return writer->getHtmlForKeypadWhenLocked();
        }
        if (access == rizezivor::QuizAccessType::AFTER) {
            mPageKind = PageKind::NeedToPassOtherQuizFirst;
            return writer->getHtmlForNeedToPassOtherQuizFirst(*libCollection, *libBook);
        }
        // Locked by some other access type: there is no page for it, and the kind stays None.
        return String(u"");
    }
    // Completion is tested before the question is fetched, so a finished quiz shows its score
    // whatever the current number is.
    if (quiz->isCompleted()) {
        mPageKind = PageKind::Score;
        return writer->getHtmlForScorePage();
    }
    auto question = getCurrentQuizQuestion();
    if (!question) return String(u"");
    mPageKind = PageKind::Question;
    return writer->getHtmlForQuizQuestion(question);
}

// ---- Answers and their feedback ----

void QuizManager::onQuizAnswerSelected(std::int32_t answerIndex) {
    auto question = getCurrentQuizQuestion();
    // A second tap, a tap after the timeout, or one on a quiz still locked changes nothing.
    if (!question || question->isAnswered() || !hasAccessToQuiz()) return;
    // A tap once the time is out, before the timer's tick has told it, is too late as well.
    if (isTimeOut()) {
        // Handled as a timeout, not as a choice: the tapped answer is neither judged nor coloured.
        onQuestionTimeout();
        return;
    }
    // Measured before the start time is cleared below; after that getElapsedMs gives 0.
    const std::int64_t elapsed = getElapsedMs();
    stopQuestionTimer();
    getQuiz()->recordQuestionTimeUsed(question.get(), elapsed);
    mQuestionStartTime.reset();
    // From here on a second tap, a waiting timer tick and the reading out of answers all see an
    // answered question and stop.
    question->setAnswered(true);
    const auto& answers = question->getAnswers();
    if (answerIndex < 0 || answerIndex >= answers.size() || !answers.get(answerIndex)) return;
    auto answer = answers.get(answerIndex);
    const bool right = answer->isRightAnswer();
    // Set before the score and the page header are updated, since both take the quiz's current
    // score and the header also reads this result.
    question->setAnsweredCorrectly(right);
    recordScoreIfLastQuestion(*question);
    changeAnswerColor(answerIndex, right);
    showAnsweredInHeader(*question);
    // A right answer gets its explanation and next button at once instead of waiting for the
    // sound. The steps after the sound call for them again, and with auto-advance the button stays
    // away both times.
    if (right) {
        showNextQuizButtonIfRequired();
        showQuizAnswerExplanation(*question, answer.get());
    }
    if (isQuizAudioOn()) {
        // The callback shares ownership of the question and the answer, so both outlive the clip
        // even if the quiz lets go of them meanwhile.
        playAudioClip(getAudioFilenameForQuizAnswerSound(right),
                      [question, answer](QuizManager& self) { self.doAfterPlayingQuizAnswerSound(question, answer); });
    } else {
        doAfterPlayingQuizAnswerSound(question, answer);
    }
}

void QuizManager::doAfterPlayingQuizAnswerSound(const std::shared_ptr<rizezivor::QuizQuestion>& question,
                                                const std::shared_ptr<rizezivor::QuizAnswer>& answer) {
    // The reader may have moved on while the sound played; the feedback of the earlier question
    // then ends here.
    if (!isCurrent(*question)) return;
    if (answer->isRightAnswer()) {
        doAfterShowingRightAnswer(question, answer);
    } else if (isQuizAudioOn()) {
        // The sound has already given the wrong colour its time alone, so no further pause is
        // needed.
        showRightAnswerThenFeedback(question, answer);
    } else {
        // Without sound the wrong colour stands alone for a moment.
        runAfter(kWrongAnswerPause,
                 [question, answer](QuizManager& self) { self.showRightAnswerThenFeedback(question, answer); });
    }
}

void QuizManager::showRightAnswerThenFeedback(const std::shared_ptr<rizezivor::QuizQuestion>& question,
                                              const std::shared_ptr<rizezivor::QuizAnswer>& answer) {
    // A late step of an earlier question would colour an answer of the page shown now.
    if (!isCurrent(*question)) return;
    // A negative index means that no answer is marked right, and nothing is coloured then.
    const std::int32_t right = question->getRightAnswerIndex();
    if (right >= 0) changeAnswerColor(right, true);
    // Without a right answer the explanation and the way on are still shown.
    doAfterShowingRightAnswer(question, answer);
}

void QuizManager::doAfterShowingRightAnswer(const std::shared_ptr<rizezivor::QuizQuestion>& question,
                                            const std::shared_ptr<rizezivor::QuizAnswer>& answer) {
    if (!isCurrent(*question)) return;
    // The answer may be null here after a timeout in a question without a right answer, which is
    // why it is passed on as a plain pointer and not dereferenced.
    showQuizAnswerExplanation(*question, answer.get());
    const String& audio = question->getExplanationAudioFilename(answer.get());
    // The next button or auto-advance waits for the end of the spoken explanation; without a clip
    // or with sound off it follows at once.
    if (isQuizAudioOn() && common::StringUtils::isNotBlank(audio)) {
        playAudioClip(audio, [](QuizManager& self) { self.showQuizNextButtonOrAutoAdvance(); });
    } else {
        showQuizNextButtonOrAutoAdvance();
    }
}

void QuizManager::showQuizAnswerExplanation(const rizezivor::QuizQuestion& question, const rizezivor::QuizAnswer* answer) {
    const String& text = question.getExplanation(answer);
    // Compares with the question that last ran out of time, held weakly. An expired pointer gives
    // null and cannot equal the address of a live question.
    const bool timedOut = mTimedOutQuestion.lock().get() == &question;
    // A question without an explanation changes nothing on the page, unless its time ran out: the
    // notice of that is then shown by itself.
    if (!common::StringUtils::isNotBlank(text) && !timedOut) return;
    // The page shows it as HTML: publication text is escaped as everywhere else in quiz pages
    // (entities it holds keep their meaning), and it goes in as an argument, never as script.
    String html = common::StringUtils::isNotBlank(text) ? common::HtmlUtils::escapePlainTextForHtml(text) : String(u"");
    // The right answer shown after the time ran out is not the reader's: the feedback says why.
    if (timedOut) {
        auto shared = context();
        const String timeIsUp = shared ? shared->getString(rizezivor::RizezivorStringId::QUIZ_TIME_IS_UP) : String(u"");
        // The two texts are escaped one by one and joined afterwards, so the line break is the
        // only markup added here. It is left out when there is no explanation to separate.
        html = common::HtmlUtils::escapePlainTextForHtml(timeIsUp) + (html.isEmpty() ? String(u"") : String(u"<br>") + html);
    }
    callPageFunction(u"showExplanation", platform::ScriptArguments().add(html).json());
}

bool QuizManager::hasAutoAdvance() const {
    rizezivor::Quiz* quiz = getQuiz();
    return quiz && quiz->getFeatures().hasFeature(String(rizezivor::Quiz::FEATURE_AUTO_ADVANCE));
}

void QuizManager::showNextQuizButtonIfRequired() {
    // With auto-advance there is no button, as the next page comes by itself after the feedback.
    if (getQuiz() && !hasAutoAdvance()) callPageFunction(u"showNextButton", u"[]");
}

void QuizManager::showQuizNextButtonOrAutoAdvance() {
    rizezivor::Quiz* quiz = getQuiz();
    if (!quiz) return;
    if (!hasAutoAdvance()) {
        callPageFunction(u"showNextButton", u"[]");
        return;
    }
    const std::int32_t delay = quiz->getFeatures().getIntegerValue(String(rizezivor::Quiz::FEATURE_AUTO_ADVANCE_DELAY),
                                                                   rizezivor::Quiz::DEFAULT_AUTO_ADVANCE_DELAY);
    // A negative delay counts as none: -200 becomes 0 and the step is still queued rather than run
    // inside this call.
    runAfter(milliseconds{std::max(delay, 0)}, [](QuizManager& self) { self.onQuizNextQuestion(); });
}

void QuizManager::recordScoreIfLastQuestion(const rizezivor::QuizQuestion& question) {
    rizezivor::Quiz* quiz = getQuiz();
    auto delegate = quizDelegate();
    // The score is recorded as the last question is answered or runs out of time, not when the
    // score page is opened.
    if (!quiz || !delegate || !quiz->isLastQuestion(&question)) return;
    auto collection = delegate->getBookCollection();
    auto book = delegate->getBook();
    if (!collection || !book) return;
    const std::int32_t score = quiz->getCurrentScore();
    // Added in memory before the write, with the same value that goes to the database.
    quiz->addScore(score, std::chrono::system_clock::now());
    // A failed write keeps the score in the quiz for this run.
    if (DBManagerDelegate* database = localDbManager()) database->writeQuizScoreToDB(collection->getBCId(), book->getBookId(), score);
}

String QuizManager::getAudioFilenameForQuizAnswerSound(bool rightAnswer) const {
    rizezivor::Quiz* quiz = getQuiz();
    return quiz ? quiz->getAudioFilenameForQuizAnswerSound(rightAnswer) : String(u"");
}

// ---- Moving on ----

void QuizManager::onQuizNextQuestion() {
    if (rizezivor::Quiz* quiz = getQuiz()) {
        // The number stops at the last question: in a quiz of 10 it stays 10. The page is loaded
        // again all the same, and a completed quiz then gives its score page.
        if (mCurrentQuizQuestion < quiz->getQuestions().size()) ++mCurrentQuizQuestion;
    }
    if (auto delegate = quizDelegate()) delegate->loadQuizBookHtml();
}

void QuizManager::onQuizTryAgain() {
    rizezivor::Quiz* quiz = getQuiz();
    if (!quiz) return;
    quiz->initialize();
    // Back to the value for a quiz not begun; the next request for the current question turns it
    // into 1.
    mCurrentQuizQuestion = 0;
    if (auto delegate = quizDelegate()) delegate->loadQuizBookHtml();
}

void QuizManager::onQuizUnlock(const String& code) {
    rizezivor::Quiz* quiz = getQuiz();
    if (!quiz) return;
    // The code is content, not a secret kept from the reader; it is never logged all the same.
    const String expected =
        quiz->getFeatures().getValueOrDefault(String(rizezivor::Quiz::FEATURE_QUIZ_ACCESS_CODE), String(u""));
    const std::u16string_view typed = code.isNull() ? std::u16string_view{} : code.view();
    const std::u16string_view wanted = expected.isNull() ? std::u16string_view{} : expected.view();
    auto delegate = quizDelegate();
    if (typed == wanted) {
        auto collection = delegate ? delegate->getBookCollection() : nullptr;
        auto book = delegate ? delegate->getBook() : nullptr;
        if (collection && book) {
            if (DBManagerDelegate* database = localDbManager()) database->writeQuizUnlockedToDB(collection->getBCId(), book->getBookId());
        }
        // Set in memory whether or not there was a database to write to, so the unlock holds for
        // this run.
        quiz->setUnlocked(true);
    }
    // Loaded after both outcomes: the page is chosen anew from the access that holds now, so a
    // code that does not match brings the locked page back.
    if (delegate) delegate->loadQuizBookHtml();
}

// ---- Colours ----

String QuizManager::getColor(const String& colorName, const String& defaultColor) {
    auto shared = context();
    if (!shared || !shared->getLibrary()) return defaultColor;
    rizezivor::Config& config = shared->getConfig();
    // Looked up under the theme in use at this moment, so a change of theme shows with the next
    // colouring and nothing has to be refreshed.
    const String color = config.getColorDefs().getColorStringFromName(colorName, config.getCurrentColorTheme());
    return common::StringUtils::isNotBlank(color) ? color : defaultColor;
}

void QuizManager::showAnsweredInHeader(const rizezivor::QuizQuestion& question) {
    auto quiz = getQuiz();
    if (!quiz) return;
    // Both calls read results already stored in the quiz and the question, so callers must set
    // answered and correct before they come here.
    callPageFunction(u"setQuizHeaderScore", platform::ScriptArguments().add(quiz->getCurrentScore()).json());
    callPageFunction(u"setQuizQuestionStatus",
                     platform::ScriptArguments()
                         .add(question.getNumber())
                         .add(question.isAnsweredCorrectly() ? u"correct" : u"incorrect")
                         .json());
}

void QuizManager::changeQuizAnswerColor(std::int32_t answerIndex, const String& textColor, const String& backgroundColor) {
    // The page finds the answer by an id built from its zero-based index: index 2 gives
    // "answer-2".
    callPageFunction(u"changeAnswerColor", platform::ScriptArguments()
                                               .add(String(u"answer-").appendNumber(answerIndex))
                                               .add(textColor)
                                               .add(backgroundColor)
                                               .json());
}

void QuizManager::changeAnswerColor(std::int32_t answerIndex, bool rightAnswer) {
    const AnswerColors& colors = rightAnswer ? kRightColors : kWrongColors;
    changeQuizAnswerColor(answerIndex, getColor(colors.textName, colors.textDefault),
                          getColor(colors.backgroundName, colors.backgroundDefault));
}

void QuizManager::highlightQuizAnswer(std::int32_t answerIndex) {
    changeQuizAnswerColor(answerIndex, getColor(kPlayingColors.textName, kPlayingColors.textDefault),
                          getColor(kPlayingColors.backgroundName, kPlayingColors.backgroundDefault));
}

void QuizManager::unhighlightQuizAnswer(std::int32_t answerIndex) {
    changeQuizAnswerColor(answerIndex, getColor(kPlayedColors.textName, kPlayedColors.textDefault),
                          getColor(kPlayedColors.backgroundName, kPlayedColors.backgroundDefault));
}

// ---- Audio and page calls ----

void QuizManager::playAudioForQuizQuestion() {
    // A locked quiz shows its keypad or the quizzes to pass first: nothing of it is read out.
    if (!isQuizAudioOn() || !hasAccessToQuiz()) return;
    auto question = getCurrentQuizQuestion();
    if (!question || !question->hasAudio()) return;
    if (question->hasAudioFilename()) {
        // The question is read first and the answers follow from index 0, each clip starting the
        // next when it ends.
        playAudioClip(question->getAudioFilename(), [](QuizManager& self) { self.playQuizAnswerAudio(0); });
    } else {
        playQuizAnswerAudio(0);
    }
}

// Reads out one answer and continues with the next from its clip's completion, so the index moves
// forward without a loop. With three answers it is called for 0, 1, 2 and then 3, where it only
// puts the colour of answer 2 back.
void QuizManager::playQuizAnswerAudio(std::int32_t answerIndex) {
    auto question = getCurrentQuizQuestion();
    if (!question) return;
    // Once answered the feedback colours the answers: the reading out stops there, and no
    // played colour covers the feedback's.
    if (question->isAnswered()) return;
    // Must come before the range check: the call with the index past the last answer is what ends
    // the last highlight.
    if (answerIndex > 0) unhighlightQuizAnswer(answerIndex - 1);
    const auto& answers = question->getAnswers();
    if (answerIndex >= answers.size()) return;
    const auto& answer = answers.get(answerIndex);
    // An answer without audio ends the reading out, and the answers after it are not read.
    if (!answer || !answer->hasAudio()) return;
    highlightQuizAnswer(answerIndex);
    playAudioClip(answer->getAudioFilename(),
                  [answerIndex](QuizManager& self) { self.playQuizAnswerAudio(answerIndex + 1); });
}

void QuizManager::playAudioClip(const String& filename, std::function<void(QuizManager&)> then) {
    auto delegate = quizDelegate();
    if (!delegate) return;
    std::weak_ptr<QuizManager> weak = weak_from_this();
    // The delegate may keep this callback for as long as the clip plays. It holds the runner
    // weakly, so a clip that ends after the runner is gone does nothing. Without a delegate the
    // following step is not run at all.
    delegate->playQuizAudioClip(filename, [weak, then = std::move(then)] {
        if (auto self = weak.lock()) then(*self);
    });
}

void QuizManager::callPageFunction(const String& name, const String& jsonArguments) {
    if (auto delegate = quizDelegate()) delegate->callQuizFunction(name, jsonArguments);
}

// ---- Time ----

void QuizManager::runAfter(milliseconds delay, std::function<void(QuizManager&)> step) {
    // The task needs its own id to remove itself from the set, but the id is known only once the
    // clock returns it. The shared cell is captured first and filled afterwards, so the clock must
    // not run the task inside its own runAfter.
    auto id = std::make_shared<QuizClock::TaskId>(0);
    std::weak_ptr<QuizManager> weak = weak_from_this();
    *id = mClock->runAfter(delay, [weak, id, step = std::move(step)] {
        auto self = weak.lock();
        if (!self) return;
        // Removed before the step runs, as the step may queue another one and a call that has run
        // needs no cancelling.
        self->mDelayedSteps.erase(*id);
        step(*self);
    });
    mDelayedSteps.insert(*id);
}

void QuizManager::startQuestionTimerIfNeeded() {
    // The old timer and the timeout mark are cleared before any check, so a page without a time
    // limit does not inherit those of the question before it.
    stopQuestionTimer();
    mTimedOutQuestion.reset();
    rizezivor::Quiz* quiz = getQuiz();
    if (!quiz || !quiz->hasQuestionTimeLimit() || !hasAccessToQuiz()) return;
    auto question = getCurrentQuizQuestion();
    if (!question || question->isAnswered()) return;
    // Kept for the whole question, so its ticks and its timeout test are measured against one
    // limit.
    mTimerLimitSeconds = quiz->getQuestionTimeLimitSeconds();
    mQuestionStartTime = mClock->now();
    // The display starts at 0 percent with the full number of seconds left, ahead of the first
    // tick.
    callPageFunction(u"setQuizTimingProgress", platform::ScriptArguments().add(0).add(mTimerLimitSeconds).json());
    scheduleTimerTick();
}

void QuizManager::scheduleTimerTick() {
    // Ticks keep to whole tenths after the start however late each one ran.
    const std::int64_t since = mQuestionStartTime ? (mClock->now() - *mQuestionStartTime).count() : 0;
    // 230 ms after the start the next tick is due in 70 ms, at 300. Exactly on a tenth it is due
    // in a full 100, so the delay is never 0.
    const milliseconds delay = since < 0 ? kTimerTick : kTimerTick - milliseconds{since % kTimerTick.count()};
    std::weak_ptr<QuizManager> weak = weak_from_this();
    mQuestionTimer = mClock->runAfter(delay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // This tick has run, so its id is dropped first; the handler below may store the id of the
        // next tick in its place.
        self->mQuestionTimer.reset();
        self->onQuestionTimerTick();
    });
}

void QuizManager::onQuestionTimerTick() {
    if (!mQuestionStartTime) return;
    auto question = getCurrentQuizQuestion();
    if (!question || question->isAnswered()) return;
    // Multiplied in 64 bits, so a large limit in seconds does not overflow.
    const std::int64_t limitMs = std::int64_t{mTimerLimitSeconds} * 1000;
    const std::int64_t elapsedMs = std::max<std::int64_t>((mClock->now() - *mQuestionStartTime).count(), 0);
    const std::int64_t remainingMs = std::max<std::int64_t>(limitMs - elapsedMs, 0);
    // With a limit of 30 seconds and 7450 ms gone this is 24, rounded down, and 22.55 seconds are
    // left. A limit of 0 or less counts as 100 percent instead of being divided by.
    const std::int64_t percent = limitMs > 0 ? std::min<std::int64_t>(elapsedMs * 100 / limitMs, 100) : 100;
    callPageFunction(u"setQuizTimingProgress",
                     platform::ScriptArguments().add(percent).add(static_cast<double>(remainingMs) / 1000.0).json());
    // The page has been told the final values before the timeout is handled. No further tick is
    // scheduled on this path.
    if (elapsedMs >= limitMs) {
        onQuestionTimeout();
    } else {
        scheduleTimerTick();
    }
}

void QuizManager::stopQuestionTimer() {
    if (!mQuestionTimer) return;
    mClock->cancel(*mQuestionTimer);
    mQuestionTimer.reset();
}

bool QuizManager::isTimeOut() const {
    rizezivor::Quiz* quiz = getQuiz();
    if (!mQuestionStartTime || !quiz || !quiz->hasQuestionTimeLimit()) return false;
    // The limit itself is already too late: with 30 seconds, 29999 ms still takes an answer and
    // 30000 does not.
    return (mClock->now() - *mQuestionStartTime).count() >= std::int64_t{mTimerLimitSeconds} * 1000;
}

std::int64_t QuizManager::getElapsedMs() const {
    if (!mQuestionStartTime) return 0;
    std::int64_t elapsed = (mClock->now() - *mQuestionStartTime).count();
    rizezivor::Quiz* quiz = getQuiz();
    if (quiz && quiz->hasQuestionTimeLimit()) {
        // A late tick does not lengthen the time used: 30080 ms under a limit of 30 seconds is
        // recorded as 30000. Without a limit the measured time stands.
        elapsed = std::min<std::int64_t>(elapsed, std::int64_t{quiz->getQuestionTimeLimitSeconds()} * 1000);
    }
    return std::max<std::int64_t>(elapsed, 0);
}

void QuizManager::onQuestionTimeout() {
    // Needed when a late tap brings the timeout on, since the next tick is then still queued.
    stopQuestionTimer();
    rizezivor::Quiz* quiz = getQuiz();
    auto question = getCurrentQuizQuestion();
    if (!quiz || !question || question->isAnswered()) return;
    // Read before the start time is cleared, as in onQuizAnswerSelected, or the time used would be
    // 0.
    const std::int64_t elapsed = getElapsedMs();
    mQuestionStartTime.reset();
    quiz->recordQuestionTimeUsed(question.get(), elapsed);
    question->setAnswered(true);
    question->setAnsweredCorrectly(false);
    // Lets showQuizAnswerExplanation add the notice that time is up when the feedback reaches it;
    // the mark lasts until the question timer is next started.
    mTimedOutQuestion = question;
    // The time is out: the page's urgent pulse stops as it does when an answer is chosen (left
    // on, it would redraw the page at the display's full rate while the explanation shows).
    callPageFunction(u"stopQuizQuestionTimer", u"[]");
    // The answers are dimmed at once: none can be chosen now, and the right one, shown in a
    // moment, is not taken for the reader's late choice.
    for (std::int32_t index = 0; index < question->getAnswers().size(); ++index) {
        // Answers are dimmed by their index, the right one included; the feedback step colours
        // that one again later.
        changeQuizAnswerColor(index, getColor(kClosedColors.textName, kClosedColors.textDefault),
                              getColor(kClosedColors.backgroundName, kClosedColors.backgroundDefault));
    }
    showAnsweredInHeader(*question);
    recordScoreIfLastQuestion(*question);
    // No answer turns red; the explanation is the right answer's own, else the question's.
    auto rightAnswer = question->getRightAnswer();
    // Enters the feedback behind the step that judges an answer, since no answer was chosen and
    // the right one may be missing.
    auto feedback = [question, rightAnswer](QuizManager& self) { self.showRightAnswerThenFeedback(question, rightAnswer); };
    if (isQuizAudioOn()) {
        // The sound for a wrong answer takes the place of the pause, as it does after a wrong
        // choice.
        playAudioClip(getAudioFilenameForQuizAnswerSound(false), feedback);
    } else {
        runAfter(kWrongAnswerPause, feedback);
    }
}

}  // namespace app
