#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/quiz/QuizScore.h"

#include <cstdint>

namespace rizezivor {

/// The scores of a quiz's finished runs, in the order added.
class QuizScores : public common::ObjectList<QuizScore> {
public:
    QuizScores() = default;

    /// The largest score, counted from 0: 0 for an empty list, never below 0.
    std::int32_t getHighestScore() const noexcept;
};

} // namespace rizezivor
