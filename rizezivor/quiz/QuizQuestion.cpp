/*
 * Sorts question content, answers and explanations into text, picture or sound by testing whether
 * the string names such a file. The column count, the explanation to show and the right answer are
 * worked out on each call from the current fields and answer order, so they follow later changes
 * without any refresh.
 */
#include "rizezivor/quiz/QuizQuestion.h"

#include "common/files/FileType.h"
#include "common/text/StringUtils.h"

#include <algorithm>

namespace rizezivor {

using common::FileType;
using common::String;
using common::StringUtils;

QuizQuestion::QuizQuestion(const String& content) { setQuestionContent(content); }

void QuizQuestion::setQuestionContent(const String& content) {
    if (content.isNull()) return;
    // One call fills one field, so a question with both a picture and words takes two calls of
    // this method.
    String trimmed = content.trim();
    if (FileType::isImage(trimmed)) {
        mImageFilename = std::move(trimmed);
    } else if (FileType::isAudio(trimmed)) {
        mAudioFilename = std::move(trimmed);
    } else {
        mText = std::move(trimmed);
    }
}

std::shared_ptr<QuizAnswer> QuizQuestion::addAnswer(const String& text, bool rightAnswer) {
    if (FileType::isImage(text)) {
        auto answer = mAnswers.addAnswer(String(u""), rightAnswer);
        // The answer is already in the list; setting the file here changes that same object.
        answer->setImageFilename(text);
        return answer;
    }
    if (FileType::isAudio(text)) {
        auto answer = mAnswers.addAnswer(String(u""), rightAnswer);
        answer->setAudioFilename(text);
        return answer;
    }
    return mAnswers.addAnswer(text, rightAnswer);
}

bool QuizQuestion::hasText() const noexcept { return StringUtils::isNotBlank(mText); }

bool QuizQuestion::hasAudioFilename() const noexcept { return StringUtils::isNotBlank(mAudioFilename); }

bool QuizQuestion::hasImage() const noexcept { return StringUtils::isNotBlank(mImageFilename); }

std::int32_t QuizQuestion::getColumnCount() const noexcept {
    // 0 stands for not set; any other value wins over the rules below.
    if (mColumnCount != 0) return mColumnCount;
    // Pictures need a grid; text answers read best one per row.
    if (hasImage() && mAnswers.size() > 2) return 2;
    // One answer picture is enough, even with two answers, whereas a picture on the question needs
    // at least three: with two text answers it stays at one column.
    if (mAnswers.hasImage()) return 2;
    return 1;
}

void QuizQuestion::setExplanation(const String& text) {
    if (FileType::isAudio(text)) {
        mExplanationAudioFilename = text;
    } else {
        mExplanation = text;
    }
}

bool QuizQuestion::hasExplanation() const noexcept { return StringUtils::isNotBlank(mExplanation); }

bool QuizQuestion::hasExplanationAudio() const noexcept { return StringUtils::isNotBlank(mExplanationAudioFilename); }

// The reference points into the chosen answer or into this question, so it must not outlive them.
const String& QuizQuestion::getExplanation(const QuizAnswer* answer) const noexcept {
    return answer && answer->hasExplanation() ? answer->getExplanation() : mExplanation;
}

const String& QuizQuestion::getExplanationAudioFilename(const QuizAnswer* answer) const noexcept {
    return answer && answer->hasExplanationAudio() ? answer->getExplanationAudioFilename() : mExplanationAudioFilename;
}

std::shared_ptr<QuizAnswer> QuizQuestion::getRightAnswer() const {
    const std::int32_t index = getRightAnswerIndex();
    return index < 0 ? nullptr : mAnswers.get(index);
}

// Searched on each call, since a new answer order moves the position; with several answers flagged
// right, the lowest position wins.
std::int32_t QuizQuestion::getRightAnswerIndex() const {
    for (std::int32_t i = 0; i < mAnswers.size(); ++i) {
        if (mAnswers.get(i)->isRightAnswer()) return i;
    }
    return -1;
}

bool QuizQuestion::hasAudio() const noexcept {
    if (hasAudioFilename()) return true;
    return std::any_of(mAnswers.begin(), mAnswers.end(), [](const auto& answer) { return answer->hasAudio(); });
}

} // namespace rizezivor
