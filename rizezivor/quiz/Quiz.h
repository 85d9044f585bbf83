#pragma once

#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/quiz/QuizAccessType.h"
#include "rizezivor/quiz/QuizCommentaries.h"
#include "rizezivor/quiz/QuizQuestions.h"
#include "rizezivor/quiz/QuizScores.h"

#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/uversion.h>

namespace common {
class CharacterInventory;
}

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace rizezivor {

/// The quiz of a quiz book: its questions, score commentaries, named settings (features),
/// scores, unlocked flag and answer sounds. The SFM reader fills questions, commentaries,
/// sounds and score messages; the app definition reader fills the features.
class Quiz {
public:
    static constexpr std::u16string_view FEATURE_AUTO_ADVANCE = u"auto-advance";
    static constexpr std::u16string_view FEATURE_AUTO_ADVANCE_DELAY = u"auto-advance-delay";
    static constexpr std::u16string_view FEATURE_QUIZ_ACCESS_TYPE = u"access-type";
    static constexpr std::u16string_view FEATURE_QUIZ_ACCESS_CODE = u"access-code";
    static constexpr std::u16string_view FEATURE_QUIZ_ACCESS_AFTER = u"access-after";
    static constexpr std::u16string_view FEATURE_PASS_MARK = u"pass-mark";
    static constexpr std::u16string_view FEATURE_SHUFFLE_QUESTIONS = u"shuffle-questions";
    static constexpr std::u16string_view FEATURE_INTRODUCTION_PAGE = u"introduction-page";
    static constexpr std::u16string_view FEATURE_INTRODUCTION_PAGE_TEXT = u"introduction-page-text";
    static constexpr std::u16string_view FEATURE_QUESTION_TIME_LIMIT = u"question-time-limit";
    static constexpr std::u16string_view FEATURE_QUESTION_TIME_LIMIT_SECONDS = u"question-time-limit-seconds";
    static constexpr std::u16string_view FEATURE_SHOW_PROGRESS = u"show-progress";
    static constexpr std::u16string_view FEATURE_SCORE_PAGE_MESSAGE_BEFORE = u"score-page-message-before";
    static constexpr std::u16string_view FEATURE_SCORE_PAGE_MESSAGE_AFTER = u"score-page-message-after";
    static constexpr std::int32_t DEFAULT_AUTO_ADVANCE_DELAY = 2000;
    static constexpr std::int32_t DEFAULT_QUESTION_TIMING_SECONDS = 30;
    static constexpr std::u16string_view DATETIME_FORMAT = u"yyyy-MM-dd HH:mm:ss";
    /// The sounds played after an answer when the quiz names none of its own.
    static constexpr std::u16string_view DEFAULT_RIGHT_ANSWER_AUDIO = u"quiz-right-answer.mp3";
    static constexpr std::u16string_view DEFAULT_WRONG_ANSWER_AUDIO = u"quiz-wrong-answer.mp3";

    Quiz();

    /// Sets the eight defaulted features; existing ones keep their place.
    void initFeatures();
    /// Empties the questions and commentaries; features, scores and the unlocked flag stay.
    void clear();
    /// Prepares a run: original numbers on the first run, the question order shuffled when
    /// "shuffle-questions" is on, questions renumbered 1.. with their run state cleared and
    /// their answers shuffled. Nothing for a quiz without questions.
    void initialize();
    /// Appends a question made from the content, numbered by its position counted from 1.
    std::shared_ptr<QuizQuestion> addQuestion(const common::String& content);
    QuizQuestions& getQuestions() noexcept { return mQuestions; }
    const QuizQuestions& getQuestions() const noexcept { return mQuestions; }
    /// True when the quiz has at least one question.
    bool hasQuestion() const noexcept { return !mQuestions.isEmpty(); }
    /// The question at that position counted from 1 in the current order; null outside 1 to
    /// the count.
    std::shared_ptr<QuizQuestion> getQuestion(std::int32_t number) const { return mQuestions.getFromNumber(number); }

    // ----- The current run -----
    /// The number of questions answered right.
    std::int32_t getCurrentScore() const noexcept;
    /// The time used on all questions, in milliseconds.
    std::int64_t getTimeUsedMs() const noexcept;
    /// Stores the time on the question (negative as 0); nothing for a null question.
    void recordQuestionTimeUsed(QuizQuestion* question, std::int64_t ms) noexcept;
    /// True when any question or answer has a sound (explanation sounds do not count).
    bool hasAudio() const noexcept;
    /// True when every question is answered (so also for a quiz without questions).
    bool isCompleted() const noexcept;
    /// True when the question's position plus one is the number of questions; a question not
    /// in the quiz has the position -1.
    bool isLastQuestion(const QuizQuestion* question) const noexcept;
    QuizCommentaries& getCommentaries() noexcept { return mCommentaries; }
    const QuizCommentaries& getCommentaries() const noexcept { return mCommentaries; }
    /// Adds the texts of questions, answers, explanations and commentaries (without their SFM
    /// markers), then the score messages and the introduction page text.
    void addCharsToCharacterInventory(common::CharacterInventory& inventory) const;

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }
    bool isUnlocked() const noexcept { return mUnlocked; }
    void setUnlocked(bool unlocked) noexcept { mUnlocked = unlocked; }
    common::StringList& getRightAnswerAudioFilenames() noexcept { return mRightAnswerAudioFilenames; }
    const common::StringList& getRightAnswerAudioFilenames() const noexcept { return mRightAnswerAudioFilenames; }
    common::StringList& getWrongAnswerAudioFilenames() noexcept { return mWrongAnswerAudioFilenames; }
    const common::StringList& getWrongAnswerAudioFilenames() const noexcept { return mWrongAnswerAudioFilenames; }
    bool hasRightAnswerAudioFilename() const noexcept { return !mRightAnswerAudioFilenames.empty(); }
    bool hasWrongAnswerAudioFilename() const noexcept { return !mWrongAnswerAudioFilenames.empty(); }
    /// A file name of the sounds for a right or a wrong answer, drawn at random; the built-in
    /// sound when the quiz lists none.
    common::String getAudioFilenameForQuizAnswerSound(bool rightAnswer) const;

    // ----- Settings of a run -----
    bool hasQuestionTimeLimit() const;
    void setQuestionTimeLimit(bool timeLimit);
    /// "question-time-limit-seconds"; 30 when absent or not above 0.
    std::int32_t getQuestionTimeLimitSeconds() const;
    void setQuestionTimeLimitSeconds(std::int32_t seconds);
    bool hasIntroductionPage() const;
    void setIntroductionPage(bool introductionPage);
    common::String getIntroductionPageText() const;
    void setIntroductionPageText(const common::String& text);
    bool showsQuizProgress() const;
    void setShowQuizProgress(bool showProgress);

    /// A new formatter of DATETIME_FORMAT with US symbols in the device's time zone.
    static std::unique_ptr<icu::SimpleDateFormat> getDateTimeFormat();
    /// The text read with that formatter; none for a null text or one that does not parse.
    static std::optional<QuizScore::DateTime> dateFromString(const common::String& text);

    // ----- Scores and passing -----
    QuizScores& getScores() noexcept { return mScores; }
    const QuizScores& getScores() const noexcept { return mScores; }
    /// Appends the score of a finished run with the time it ended.
    void addScore(std::int32_t score, QuizScore::DateTime date);
    bool hasScore() const noexcept { return !mScores.isEmpty(); }
    std::int32_t getHighestScore() const noexcept { return mScores.getHighestScore(); }
    /// The feature "pass-mark": a number of right answers, or a percentage ending in "%".
    common::String getPassMark() const;
    bool hasPassMark() const;
    void setPassMark(const common::String& passMark);
    /// Whether the score reaches the pass mark: a number of right answers, or a percentage of
    /// the questions; without a pass mark, half the questions. A share of the questions is
    /// reached only in full: 75% of 10 questions needs 8 right answers, half of 7 needs 4.
    bool isScorePassed(std::int32_t score) const;
    bool isCurrentScorePassed() const { return isScorePassed(getCurrentScore()); }
    /// Has a score and its highest score passes.
    bool isPassed() const;

    // ----- Access -----
    /// The feature "access-type" ("default" when not set); none for a text naming no type.
    std::optional<QuizAccessType> getAccessType() const;
    /// The feature "access-after": the id of the book whose quiz must be passed first.
    common::String getAccessAfterBookId() const;

private:
    QuizQuestions mQuestions;
    QuizCommentaries mCommentaries;
    common::Features mFeatures;
    QuizScores mScores;
    bool mUnlocked = false;
    common::StringList mRightAnswerAudioFilenames;
    common::StringList mWrongAnswerAudioFilenames;
};

} // namespace rizezivor
