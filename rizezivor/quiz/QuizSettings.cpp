// The run settings of a quiz kept in its features, and its date texts.
#include "rizezivor/quiz/Quiz.h"

#include "rizezivor/annotations/ReaderDateFormat.h"

#include <unicode/smpdtfmt.h>

#include <chrono>

namespace rizezivor {

using common::String;

bool Quiz::hasQuestionTimeLimit() const { return mFeatures.hasFeature(String(FEATURE_QUESTION_TIME_LIMIT)); }

void Quiz::setQuestionTimeLimit(bool timeLimit) {
    mFeatures.setBooleanValue(String(FEATURE_QUESTION_TIME_LIMIT), timeLimit);
}

// The default stands in both for a missing value and for one that is zero or negative: a stored 45
// gives 45, a stored 0 or -5 gives the default.
std::int32_t Quiz::getQuestionTimeLimitSeconds() const {
    const std::int32_t seconds =
        mFeatures.getIntegerValue(String(FEATURE_QUESTION_TIME_LIMIT_SECONDS), DEFAULT_QUESTION_TIMING_SECONDS);
    return seconds > 0 ? seconds : DEFAULT_QUESTION_TIMING_SECONDS;
}

// Stores the number as given; the range is checked on reading, in getQuestionTimeLimitSeconds.
void Quiz::setQuestionTimeLimitSeconds(std::int32_t seconds) {
    mFeatures.setIntegerValue(String(FEATURE_QUESTION_TIME_LIMIT_SECONDS), seconds);
}

bool Quiz::hasIntroductionPage() const { return mFeatures.hasFeature(String(FEATURE_INTRODUCTION_PAGE)); }

void Quiz::setIntroductionPage(bool introductionPage) {
    mFeatures.setBooleanValue(String(FEATURE_INTRODUCTION_PAGE), introductionPage);
}

void Quiz::setIntroductionPageText(const String& text) {
    mFeatures.setValue(String(FEATURE_INTRODUCTION_PAGE_TEXT), text);
}

bool Quiz::showsQuizProgress() const { return mFeatures.hasFeature(String(FEATURE_SHOW_PROGRESS)); }

void Quiz::setShowQuizProgress(bool showProgress) {
    mFeatures.setBooleanValue(String(FEATURE_SHOW_PROGRESS), showProgress);
}

// Makes a new formatter on each call, owned by the caller. ICU's SimpleDateFormat keeps state
// while it works, so one object should not be shared between threads.
std::unique_ptr<icu::SimpleDateFormat> Quiz::getDateTimeFormat() { return ReaderDateFormat::create(DATETIME_FORMAT); }

// Null text and text that cannot be parsed both give an empty optional, so a caller cannot tell
// the two apart.
std::optional<QuizScore::DateTime> Quiz::dateFromString(const String& text) {
    if (text.isNull()) return std::nullopt;
    auto date = ReaderDateFormat::parse(*getDateTimeFormat(), text);
    if (!date) return std::nullopt;
    // The clock's tick length differs between platforms, so the parsed time is converted to the
    // one QuizScore uses.
    return std::chrono::time_point_cast<QuizScore::DateTime::duration>(*date);
}

} // namespace rizezivor
