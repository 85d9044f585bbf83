#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/quiz/QuizAnswer.h"

#include <memory>

namespace rizezivor {

/// The answers of one quiz question, in the order added.
class QuizAnswers : public common::ObjectList<QuizAnswer> {
public:
    QuizAnswers() = default;

    /// Appends an answer with exactly this text and flag (the text is not looked at) and
    /// returns it.
    std::shared_ptr<QuizAnswer> addAnswer(const common::String& text, bool rightAnswer);

    /// True when at least one answer has an explanation text.
    bool hasExplanation() const noexcept;
    /// True when at least one answer has an explanation sound.
    bool hasExplanationAudio() const noexcept;
    /// True when at least one answer has a picture.
    bool hasImage() const noexcept;
};

} // namespace rizezivor
