#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/quiz/QuizQuestion.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// The questions of a quiz, in the order added.
class QuizQuestions : public common::ObjectList<QuizQuestion> {
public:
    QuizQuestions() = default;

    /// Appends a question made from the content, numbered by its position counted from 1,
    /// and returns it.
    std::shared_ptr<QuizQuestion> addQuestion(const common::String& content);
    /// The question at that position counted from 1; null outside 1 to the size.
    std::shared_ptr<QuizQuestion> getFromNumber(std::int32_t number) const;
};

} // namespace rizezivor
