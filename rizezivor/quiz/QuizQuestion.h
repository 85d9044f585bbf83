#pragma once

#include "common/text/String.h"
#include "rizezivor/quiz/QuizAnswers.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// One question of a quiz: a text, picture and/or sound, its answers, an explanation shown
/// when the chosen answer has none, and the number of answer columns. Texts and file names
/// are null until set.
class QuizQuestion {
public:
    /// A question with number 0 and no answer, its content taken as setQuestionContent does.
    explicit QuizQuestion(const common::String& content);

    /// Nothing for null. Otherwise the trimmed text becomes the picture when it names an
    /// image file, else the sound when it names an audio file, else the text; each replaces
    /// only the earlier value of its own kind.
    void setQuestionContent(const common::String& content);

    /// Appends an answer and returns it: a picture or sound file name gives an answer with
    /// empty text and that file, any other text an answer with that text (not trimmed).
    std::shared_ptr<QuizAnswer> addAnswer(const common::String& text, bool rightAnswer);
    QuizAnswers& getAnswers() noexcept { return mAnswers; }
    const QuizAnswers& getAnswers() const noexcept { return mAnswers; }
    bool hasAnswer() const noexcept { return !mAnswers.isEmpty(); }

    std::int32_t getNumber() const noexcept { return mNumber; }
    void setNumber(std::int32_t number) noexcept { mNumber = number; }
    /// The position in file order, counted from 1; 0 until the first run.
    std::int32_t getOriginalNumber() const noexcept { return mOriginalNumber; }
    void setOriginalNumber(std::int32_t number) noexcept { mOriginalNumber = number; }
    bool hasOriginalNumber() const noexcept { return mOriginalNumber > 0; }

    // State of the current run.
    bool isAnswered() const noexcept { return mAnswered; }
    void setAnswered(bool answered) noexcept { mAnswered = answered; }
    bool isAnsweredCorrectly() const noexcept { return mAnsweredCorrectly; }
    void setAnsweredCorrectly(bool correct) noexcept { mAnsweredCorrectly = correct; }
    std::int64_t getTimeUsedMs() const noexcept { return mTimeUsedMs; }
    /// Stores the larger of the value and 0.
    void setTimeUsedMs(std::int64_t ms) noexcept { mTimeUsedMs = ms < 0 ? 0 : ms; }

    const common::String& getText() const noexcept { return mText; }
    void setText(const common::String& text) { mText = text; }
    bool hasText() const noexcept;
    const common::String& getAudioFilename() const noexcept { return mAudioFilename; }
    void setAudioFilename(const common::String& filename) { mAudioFilename = filename; }
    bool hasAudioFilename() const noexcept;
    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    void setImageFilename(const common::String& filename) { mImageFilename = filename; }
    bool hasImage() const noexcept;

    /// The set number when it is not 0; otherwise 2 for a question with a picture and more
    /// than two answers or with any answer picture, else 1.
    std::int32_t getColumnCount() const noexcept;
    void setColumnCount(std::int32_t count) noexcept { mColumnCount = count; }

    /// The question's own explanation.
    const common::String& getExplanation() const noexcept { return mExplanation; }
    /// The chosen answer's explanation when it has one, else the question's own.
    const common::String& getExplanation(const QuizAnswer* answer) const noexcept;
    /// An audio file name becomes the explanation sound, any other text the explanation text;
    /// the other value stays.
    void setExplanation(const common::String& text);
    bool hasExplanation() const noexcept;
    const common::String& getExplanationAudioFilename() const noexcept { return mExplanationAudioFilename; }
    /// The chosen answer's explanation sound when it has one, else the question's own.
    const common::String& getExplanationAudioFilename(const QuizAnswer* answer) const noexcept;
    void setExplanationAudioFilename(const common::String& filename) { mExplanationAudioFilename = filename; }
    bool hasExplanationAudio() const noexcept;

    /// The first answer, in the current order, flagged right; null when none is.
    std::shared_ptr<QuizAnswer> getRightAnswer() const;
    /// The position of getRightAnswer counted from 0 in the current order; -1 without one.
    std::int32_t getRightAnswerIndex() const;
    /// The question or any of its answers has a sound; explanation sounds do not count.
    bool hasAudio() const noexcept;

private:
    std::int32_t mNumber = 0;
    std::int32_t mOriginalNumber = 0;
    common::String mText;
    common::String mAudioFilename;
    common::String mImageFilename;
    QuizAnswers mAnswers;
    common::String mExplanation;
    common::String mExplanationAudioFilename;
    std::int32_t mColumnCount = 0;
    bool mAnswered = false;
    bool mAnsweredCorrectly = false;
    std::int64_t mTimeUsedMs = 0;
};

} // namespace rizezivor
