#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

/// A text that the score page shows for every score from the from score to the to score,
/// both included.
class QuizCommentary {
public:
    QuizCommentary(const common::String& text, std::int32_t fromScore, std::int32_t toScore)
        : mFromScore(fromScore), mToScore(toScore), mText(text) {}

    std::int32_t getFromScore() const noexcept { return mFromScore; }
    std::int32_t getToScore() const noexcept { return mToScore; }
    /// A range whose from score is above its to score holds no score.
    bool isScoreInRange(std::int32_t score) const noexcept { return score >= mFromScore && score <= mToScore; }
    const common::String& getText() const noexcept { return mText; }
    void setText(const common::String& text) { mText = text; }

private:
    std::int32_t mFromScore;
    std::int32_t mToScore;
    common::String mText;
};

} // namespace rizezivor
