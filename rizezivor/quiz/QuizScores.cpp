/*
 * Finds a quiz's best result in one pass over its finished runs.
 */
#include "rizezivor/quiz/QuizScores.h"

#include <algorithm>

namespace rizezivor {

std::int32_t QuizScores::getHighestScore() const noexcept {
    std::int32_t highest = 0;
    for (const auto& score : *this) highest = std::max(highest, score->getScore());
    return highest;
}

} // namespace rizezivor
