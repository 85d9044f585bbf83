// The pass test and access settings of a quiz.
#include "rizezivor/quiz/Quiz.h"

#include "common/text/StringUtils.h"

#include <memory>

namespace rizezivor {

using common::String;
using common::StringUtils;

void Quiz::addScore(std::int32_t score, QuizScore::DateTime date) {
    mScores.add(std::make_shared<QuizScore>(score, date));
}

String Quiz::getPassMark() const { return mFeatures.getValueOrDefault(String(FEATURE_PASS_MARK), String(u"")); }

bool Quiz::hasPassMark() const { return StringUtils::isNotBlank(getPassMark()); }

void Quiz::setPassMark(const String& passMark) { mFeatures.setValue(String(FEATURE_PASS_MARK), passMark); }

bool Quiz::isScorePassed(std::int32_t score) const {
    const std::int32_t questionCount = mQuestions.size();
    if (!hasPassMark()) return score >= questionCount / 2;
    const String passMark = getPassMark();
    const std::int32_t mark = StringUtils::getFirstDigitsAsInt(passMark);
    // The product is taken in 64 bits: a huge percentage must not overflow.
    if (passMark.endsWith(u"%")) return score >= (std::int64_t{questionCount} * mark) / 100;
    return score >= mark;
}

bool Quiz::isPassed() const { return hasScore() && isScorePassed(getHighestScore()); }

std::optional<QuizAccessType> Quiz::getAccessType() const {
    return QuizAccessType::fromString(
        mFeatures.getValueOrDefault(String(FEATURE_QUIZ_ACCESS_TYPE), QuizAccessType::DEFAULT.getText()));
}

String Quiz::getAccessAfterBookId() const {
    return mFeatures.getValueOrDefault(String(FEATURE_QUIZ_ACCESS_AFTER), String(u""));
}

} // namespace rizezivor
