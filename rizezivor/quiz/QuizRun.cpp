// Preparing a quiz for a new run.

#include "rizezivor/quiz/Quiz.h"

#include <algorithm>
#include <random>
#include <vector>

namespace rizezivor {

namespace {

/// Puts the list's items into a uniformly random order.
template <typename List>
void shuffleList(List& list, std::mt19937& random) {
    // The order is drawn on a copy of the pointers and written back through set, so the items
    // themselves are neither copied nor moved.
    std::vector<typename List::Ptr> items;
    for (int i = 0; i < list.size(); ++i) items.push_back(list.get(i));
    std::shuffle(items.begin(), items.end(), random);
    for (int i = 0; i < list.size(); ++i) list.set(i, items[static_cast<std::size_t>(i)]);
}

}  // namespace

// Resets each question for a new run. The order of steps matters: original numbers are recorded
// before any shuffling, and the run's numbers are given after it.
void Quiz::initialize() {
    if (mQuestions.isEmpty()) return;
    // Only the first question is tested: the file order is recorded once, on the first run.
    if (!mQuestions.get(0)->hasOriginalNumber()) {
        for (int i = 0; i < mQuestions.size(); ++i) mQuestions.get(i)->setOriginalNumber(i + 1);
    }
    std::mt19937 random(std::random_device{}());
    if (mFeatures.getBooleanValue(common::String(FEATURE_SHUFFLE_QUESTIONS))) shuffleList(mQuestions, random);
    // With shuffling on, a question recorded as original number 3 that lands first gets number 1
    // here and keeps its original 3. Numbering by position keeps getFromNumber in step with
    // getNumber.
    for (int i = 0; i < mQuestions.size(); ++i) {
        const auto& question = mQuestions.get(i);
        question->setNumber(i + 1);
        question->setAnswered(false);
        question->setAnsweredCorrectly(false);
        question->setTimeUsedMs(0);
        // Answers are shuffled on each run, whether or not the question shuffle feature is set.
        shuffleList(question->getAnswers(), random);
    }
}

std::int32_t Quiz::getCurrentScore() const noexcept {
    return static_cast<std::int32_t>(std::count_if(mQuestions.begin(), mQuestions.end(),
                                                   [](const auto& question) { return question->isAnsweredCorrectly(); }));
}

std::int64_t Quiz::getTimeUsedMs() const noexcept {
    std::int64_t total = 0;
    for (const auto& question : mQuestions) total += question->getTimeUsedMs();
    return total;
}

// Replaces the question's earlier time rather than adding to it; a null question is ignored.
void Quiz::recordQuestionTimeUsed(QuizQuestion* question, std::int64_t ms) noexcept {
    if (question) question->setTimeUsedMs(ms);
}

bool Quiz::hasAudio() const noexcept {
    return std::any_of(mQuestions.begin(), mQuestions.end(), [](const auto& question) { return question->hasAudio(); });
}

// Counts answered questions, right or wrong; a quiz without questions counts as completed, since 0
// equals 0.
bool Quiz::isCompleted() const noexcept {
    const auto answered =
        std::count_if(mQuestions.begin(), mQuestions.end(), [](const auto& question) { return question->isAnswered(); });
    return answered == mQuestions.size();
}

// Goes by the place in the current, perhaps shuffled, order: in a quiz of 5, index 4 gives 4 + 1
// == 5.
bool Quiz::isLastQuestion(const QuizQuestion* question) const noexcept {
    return mQuestions.indexOf(question) + 1 == mQuestions.size();
}

common::String Quiz::getAudioFilenameForQuizAnswerSound(bool rightAnswer) const {
    const common::StringList& own = rightAnswer ? mRightAnswerAudioFilenames : mWrongAnswerAudioFilenames;
    if (own.empty()) return common::String(rightAnswer ? DEFAULT_RIGHT_ANSWER_AUDIO : DEFAULT_WRONG_ANSWER_AUDIO);
    std::mt19937 random(std::random_device{}());
    // Both bounds are inclusive, hence size - 1. The empty list must have returned before this, or
    // 0 - 1 would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, own.size() - 1);
    return own[pick(random)];
}

}  // namespace rizezivor
