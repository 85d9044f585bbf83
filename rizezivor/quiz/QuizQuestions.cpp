/*
 * Builds a quiz's question list and turns question numbers, counted from 1, into list positions,
 * counted from 0.
 */
#include "rizezivor/quiz/QuizQuestions.h"

namespace rizezivor {

std::shared_ptr<QuizQuestion> QuizQuestions::addQuestion(const common::String& content) {
    auto question = std::make_shared<QuizQuestion>(content);
    add(question);
    // Read after the add, so the size already counts this question: the first one gets 1.
    question->setNumber(size());
    return question;
}

std::shared_ptr<QuizQuestion> QuizQuestions::getFromNumber(std::int32_t number) const {
    if (number < 1 || number > size()) return nullptr;
    return get(number - 1);
}

} // namespace rizezivor
