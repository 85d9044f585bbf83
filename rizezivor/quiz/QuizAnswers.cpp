/*
 * Creates answers for the list and tells whether at least one of them has a given part; an empty
 * list gives false.
 */
#include "rizezivor/quiz/QuizAnswers.h"

#include <algorithm>

namespace rizezivor {

std::shared_ptr<QuizAnswer> QuizAnswers::addAnswer(const common::String& text, bool rightAnswer) {
    auto answer = std::make_shared<QuizAnswer>(text, rightAnswer);
    // The list and the caller share one object, so a picture or sound set on the returned answer
    // shows here too.
    add(answer);
    return answer;
}

bool QuizAnswers::hasExplanation() const noexcept {
    return std::any_of(begin(), end(), [](const auto& answer) { return answer->hasExplanation(); });
}

bool QuizAnswers::hasExplanationAudio() const noexcept {
    return std::any_of(begin(), end(), [](const auto& answer) { return answer->hasExplanationAudio(); });
}

bool QuizAnswers::hasImage() const noexcept {
    return std::any_of(begin(), end(), [](const auto& answer) { return answer->hasImage(); });
}

} // namespace rizezivor
