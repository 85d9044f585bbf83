/*
 * Builds commentaries and finds the one that fits a score.
 */
#include "rizezivor/quiz/QuizCommentaries.h"

#include <memory>

namespace rizezivor {

void QuizCommentaries::add(const common::String& text, std::int32_t fromScore, std::int32_t toScore) {
    add(std::make_shared<QuizCommentary>(text, fromScore, toScore));
}

common::String QuizCommentaries::getCommentaryForScore(std::int32_t score) const {
    // With ranges 0 to 5 and 5 to 10, a score of 5 gets the text added first.
    for (const auto& commentary : *this) {
        if (commentary->isScoreInRange(score)) return commentary->getText();
    }
    return common::String();
}

} // namespace rizezivor
