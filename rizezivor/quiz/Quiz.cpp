#include "rizezivor/quiz/Quiz.h"

#include "common/config/CharacterInventory.h"

namespace rizezivor {

using common::String;

Quiz::Quiz() { initFeatures(); }

void Quiz::initFeatures() {
    mFeatures.setBooleanValue(String(FEATURE_SHUFFLE_QUESTIONS), false);
    mFeatures.setBooleanValue(String(FEATURE_AUTO_ADVANCE), false);
    mFeatures.setIntegerValue(String(FEATURE_AUTO_ADVANCE_DELAY), DEFAULT_AUTO_ADVANCE_DELAY);
    mFeatures.setBooleanValue(String(FEATURE_INTRODUCTION_PAGE), false);
    mFeatures.setValue(String(FEATURE_INTRODUCTION_PAGE_TEXT), String(u""));
    mFeatures.setBooleanValue(String(FEATURE_QUESTION_TIME_LIMIT), false);
    mFeatures.setIntegerValue(String(FEATURE_QUESTION_TIME_LIMIT_SECONDS), DEFAULT_QUESTION_TIMING_SECONDS);
    mFeatures.setBooleanValue(String(FEATURE_SHOW_PROGRESS), true);
}

// No question or commentary records exist yet, so there is nothing to empty.
void Quiz::clear() {}

bool Quiz::hasQuestion() const noexcept { return false; }

String Quiz::getIntroductionPageText() const {
    return mFeatures.getValueOrDefault(String(FEATURE_INTRODUCTION_PAGE_TEXT), String(u""));
}

void Quiz::addCharsToCharacterInventory(common::CharacterInventory& inventory) const {
    inventory.addCharsFromString(mFeatures.getValue(String(FEATURE_SCORE_PAGE_MESSAGE_BEFORE)));
    inventory.addCharsFromString(mFeatures.getValue(String(FEATURE_SCORE_PAGE_MESSAGE_AFTER)));
    inventory.addCharsFromString(getIntroductionPageText());
}

} // namespace rizezivor
