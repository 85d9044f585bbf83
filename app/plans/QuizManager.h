#pragma once

#include "common/text/String.h"
#include "plans/QuizClock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>

namespace rizezivor {
class Quiz;
class QuizAnswer;
class QuizDisplayWriter;
class QuizQuestion;
}  // namespace rizezivor

namespace app {

class DBManagerDelegate;
class QuizDelegate;

/// Runs the quiz of one quiz book while its pane shows it: which page the pane shows (the
/// current question, the score page, the keypad of a locked quiz or the quizzes to pass
/// first), the feedback on a chosen answer (colours, right and wrong sounds, the right answer
/// and the explanation, then the next button or the automatic move), the question timer, the
/// stored scores and unlocks, and the moves to the next question or a new run.
///
/// The runner changes a shown page only through its owner's page functions, with values as
/// arguments. A quiz the reader may not open yet plays no audio and times nothing. A question
/// without a right answer still ends its feedback with the explanation and the next button.
///
/// Made with create() and owned by its pane; it holds the pane weakly. Its timer and delayed
/// steps hold it weakly too, and they are cancelled when it goes: nothing of it stays queued.
/// Main thread only.
class QuizManager : public std::enable_shared_from_this<QuizManager> {
public:
    /// What the last page built shows.
    enum class PageKind { None, Question, Score, Keypad, NeedToPassOtherQuizFirst };

    /// A runner over the main queue and a steady clock, or over the given clock.
    static std::shared_ptr<QuizManager> create(std::shared_ptr<QuizClock> clock = nullptr);
    virtual ~QuizManager();
    QuizManager(const QuizManager&) = delete;
    QuizManager& operator=(const QuizManager&) = delete;

    std::shared_ptr<QuizDelegate> quizDelegate() const { return mQuizDelegate.lock(); }
    /// The number of the question on show, from 1; 0 before one is chosen.
    std::int32_t currentQuizQuestion() const { return mCurrentQuizQuestion; }
    /// True while the question timer runs.
    bool questionTimerRunning() const { return mQuestionTimer.has_value(); }
    /// When the current question's time started; none while no question is timed.
    std::optional<std::chrono::milliseconds> questionStartTime() const { return mQuestionStartTime; }
    /// The replacement database when one is set, else the app's.
    virtual DBManagerDelegate* localDbManager() const;
    /// What the last page built by getHtmlForCurrentQuizPage shows.
    PageKind pageKind() const { return mPageKind; }

    /// A database to use instead of the app's (tests); none restores the app's.
    virtual void setTestDbManager(DBManagerDelegate* manager) { mTestDbManager = manager; }
    virtual void setQuizDelegate(const std::shared_ptr<QuizDelegate>& delegate) { mQuizDelegate = delegate; }
    virtual void resetCurrentQuizQuestion() { mCurrentQuizQuestion = 0; }
    /// The page of the current state; empty without delegate, collection, book or quiz.
    virtual common::String getHtmlForCurrentQuizPage();
    /// The reader chose the answer (from 0) of the question on show.
    virtual void onQuizAnswerSelected(std::int32_t answerIndex);
    /// On to the next question (the last one stays), then the page again.
    virtual void onQuizNextQuestion();
    /// A new run from question 1; the scores stay.
    virtual void onQuizTryAgain();
    /// Opens a quiz locked by a code when the code is right (letter case counts), then the
    /// page again (a wrong code brings the keypad back).
    virtual void onQuizUnlock(const common::String& code);
    /// Plays the question's audio, then its answers' in turn while each has audio.
    virtual void playAudioForQuizQuestion();
    /// Times the question on show when the quiz has a time limit (stopping an earlier timer).
    virtual void startQuestionTimerIfNeeded();
    /// Stops the question timer; the start time stays.
    virtual void stopQuestionTimer();

private:
    explicit QuizManager(std::shared_ptr<QuizClock> clock);

    // The current state.
    std::shared_ptr<rizezivor::QuizQuestion> getCurrentQuizQuestion();
    rizezivor::Quiz* getQuiz() const;
    /// Whether the reader may open the quiz now (its lock, if any, is open).
    bool hasAccessToQuiz() const;
    std::shared_ptr<rizezivor::QuizDisplayWriter> getQuizDisplayWriter() const;
    bool isQuizAudioOn() const;
    bool isCurrent(const rizezivor::QuizQuestion& question);

    // The feedback on an answer.
    void doAfterPlayingQuizAnswerSound(const std::shared_ptr<rizezivor::QuizQuestion>& question,
                                       const std::shared_ptr<rizezivor::QuizAnswer>& answer);
    void doAfterShowingRightAnswer(const std::shared_ptr<rizezivor::QuizQuestion>& question,
                                   const std::shared_ptr<rizezivor::QuizAnswer>& answer);
    /// The right answer in its colours (when the question has one), then the rest of the
    /// feedback with the explanation for the answer given (none: the question's own).
    void showRightAnswerThenFeedback(const std::shared_ptr<rizezivor::QuizQuestion>& question,
                                     const std::shared_ptr<rizezivor::QuizAnswer>& answer);
    void showQuizAnswerExplanation(const rizezivor::QuizQuestion& question, const rizezivor::QuizAnswer* answer);
    void showNextQuizButtonIfRequired();
    /// The header of the page shown counts the answer at once: its score and the question's
    /// cell of the status row (right or wrong), rather than on the next question's page.
    void showAnsweredInHeader(const rizezivor::QuizQuestion& question);
    void showQuizNextButtonOrAutoAdvance();
    bool hasAutoAdvance() const;
    void recordScoreIfLastQuestion(const rizezivor::QuizQuestion& question);
    common::String getAudioFilenameForQuizAnswerSound(bool rightAnswer) const;

    // Colours.
    void changeAnswerColor(std::int32_t answerIndex, bool rightAnswer);
    void changeQuizAnswerColor(std::int32_t answerIndex, const common::String& textColor,
                               const common::String& backgroundColor);
    static common::String getColor(const common::String& colorName, const common::String& defaultColor);
    void highlightQuizAnswer(std::int32_t answerIndex);
    void unhighlightQuizAnswer(std::int32_t answerIndex);

    // Audio and page calls.
    void playQuizAnswerAudio(std::int32_t answerIndex);
    /// Plays the clip through the delegate; the completion reaches this runner only while it lives.
    void playAudioClip(const common::String& filename, std::function<void(QuizManager&)> then);
    void callPageFunction(const common::String& name, const common::String& jsonArguments);

    // Time.
    /// Runs the step on the main thread after the delay, while this runner lives.
    void runAfter(std::chrono::milliseconds delay, std::function<void(QuizManager&)> step);
    void scheduleTimerTick();
    void onQuestionTimerTick();
    std::int64_t getElapsedMs() const;
    /// Whether the time of the timed question on show has run out (its tick may not have run).
    bool isTimeOut() const;
    void onQuestionTimeout();

    std::weak_ptr<QuizDelegate> mQuizDelegate;
    std::int32_t mCurrentQuizQuestion = 0;
    std::optional<QuizClock::TaskId> mQuestionTimer;
    std::optional<std::chrono::milliseconds> mQuestionStartTime;
    DBManagerDelegate* mTestDbManager = nullptr;
    std::shared_ptr<QuizClock> mClock;
    std::int32_t mTimerLimitSeconds = 0;
    std::set<QuizClock::TaskId> mDelayedSteps;
    PageKind mPageKind = PageKind::None;
    /// The question whose time ran out, while it is the one timed last.
    std::weak_ptr<rizezivor::QuizQuestion> mTimedOutQuestion;
};

}  // namespace app
