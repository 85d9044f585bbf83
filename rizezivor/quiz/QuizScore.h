#pragma once

#include <chrono>
#include <cstdint>

namespace rizezivor {

/// The result of one finished quiz run: the number of right answers and when the run ended.
class QuizScore {
public:
    using DateTime = std::chrono::system_clock::time_point;

    QuizScore(std::int32_t score, DateTime date) noexcept : mScore(score), mDate(date) {}

    std::int32_t getScore() const noexcept { return mScore; }
    DateTime getDate() const noexcept { return mDate; }

private:
    std::int32_t mScore;
    DateTime mDate;
};

} // namespace rizezivor
