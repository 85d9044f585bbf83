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

namespace common {
class CharacterInventory;
}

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
    common::StringList& getWrongAnswerAudioFilenames() noexcept { return mWrongAnswerAudioFilenames; }
    bool hasRightAnswerAudioFilename() const noexcept { return !mRightAnswerAudioFilenames.empty(); }
    bool hasWrongAnswerAudioFilename() const noexcept { return !mWrongAnswerAudioFilenames.empty(); }
    common::String getIntroductionPageText() const;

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
    /// the questions; without a pass mark, half the questions (integer division, remainders
    /// dropped).
    bool isScorePassed(std::int32_t score) const;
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
    bool mUnlocked = false;
    common::StringList mRightAnswerAudioFilenames;
    common::StringList mWrongAnswerAudioFilenames;
    QuizScores mScores;
};

} // namespace rizezivor
