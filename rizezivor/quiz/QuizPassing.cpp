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
    // In 64 bits: a huge mark must not overflow. A share is reached only in full, so that a
    // score below the pass mark never passes (7 of 10 does not reach 75%, 3 of 7 not half).
    const std::int64_t questionCount = mQuestions.size();
    const std::int64_t reached = score;
    if (!hasPassMark()) return reached * 2 >= questionCount;
    const String passMark = getPassMark();
    const std::int64_t mark = StringUtils::getFirstDigitsAsInt(passMark);
    if (passMark.endsWith(u"%")) return reached * 100 >= questionCount * mark;
    return reached >= mark;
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
