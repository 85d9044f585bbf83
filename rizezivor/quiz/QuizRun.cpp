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
    std::vector<typename List::Ptr> items;
    for (int i = 0; i < list.size(); ++i) items.push_back(list.get(i));
    std::shuffle(items.begin(), items.end(), random);
    for (int i = 0; i < list.size(); ++i) list.set(i, items[static_cast<std::size_t>(i)]);
}

}  // namespace

void Quiz::initialize() {
    if (mQuestions.isEmpty()) return;
    // Only the first question is tested: the file order is recorded once, on the first run.
    if (!mQuestions.get(0)->hasOriginalNumber()) {
        for (int i = 0; i < mQuestions.size(); ++i) mQuestions.get(i)->setOriginalNumber(i + 1);
    }
    std::mt19937 random(std::random_device{}());
    if (mFeatures.getBooleanValue(common::String(FEATURE_SHUFFLE_QUESTIONS))) shuffleList(mQuestions, random);
    for (int i = 0; i < mQuestions.size(); ++i) {
        const auto& question = mQuestions.get(i);
        question->setNumber(i + 1);
        question->setAnswered(false);
        question->setAnsweredCorrectly(false);
        question->setTimeUsedMs(0);
        shuffleList(question->getAnswers(), random);
    }
}

}  // namespace rizezivor
