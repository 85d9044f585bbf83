#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/quiz/QuizCommentary.h"

#include <cstdint>

namespace rizezivor {

/// The score commentaries of a quiz, in the order added; ranges may overlap.
class QuizCommentaries : public common::ObjectList<QuizCommentary> {
public:
    QuizCommentaries() = default;

    /// Appends a commentary for the scores from to to.
    void add(const common::String& text, std::int32_t fromScore, std::int32_t toScore);
    using common::ObjectList<QuizCommentary>::add;
    /// The text of the first commentary whose range holds the score; null when none does.
    common::String getCommentaryForScore(std::int32_t score) const;
};

} // namespace rizezivor
