/*
 * Tells which parts an answer has, with a blank value counting as absent, and sorts an explanation
 * into text or sound.
 */
#include "rizezivor/quiz/QuizAnswer.h"

#include "common/files/FileType.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

bool QuizAnswer::hasText() const noexcept { return StringUtils::isNotBlank(mText); }

bool QuizAnswer::hasAudio() const noexcept { return StringUtils::isNotBlank(mAudioFilename); }

bool QuizAnswer::hasImage() const noexcept { return StringUtils::isNotBlank(mImageFilename); }

bool QuizAnswer::hasExplanation() const noexcept { return StringUtils::isNotBlank(mExplanation); }

bool QuizAnswer::hasExplanationAudio() const noexcept { return StringUtils::isNotBlank(mExplanationAudioFilename); }

// The kind is judged from the text alone, so two calls, one with a sound file name and one with
// words, give the answer both.
void QuizAnswer::setExplanation(const String& text) {
    if (common::FileType::isAudio(text)) {
        mExplanationAudioFilename = text;
    } else {
        mExplanation = text;
    }
}

} // namespace rizezivor
