/*
 * Fills a quiz with its default settings and gathers the characters its pages show. The
 * constructor writes the defaults into the features, which the getters read later, so values set
 * afterwards replace them. For the character inventory, the texts of questions, answers,
 * explanations and commentaries pass through a small scanner that strips SFM markers, while the
 * texts held as features are added as stored.
 */
#include "rizezivor/quiz/Quiz.h"

#include "common/config/CharacterInventory.h"
#include "common/text/StringUtils.h"

#include <string>

namespace rizezivor {

using common::String;
using common::StringUtils;

Quiz::Quiz() { initFeatures(); }

// Calling this again puts these eight settings back to their defaults; the pass mark, the access
// settings and the score page messages are not among them.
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

void Quiz::clear() {
    mQuestions.clear();
    mCommentaries.clear();
}

std::shared_ptr<QuizQuestion> Quiz::addQuestion(const String& content) { return mQuestions.addQuestion(content); }

String Quiz::getIntroductionPageText() const {
    return mFeatures.getValueOrDefault(String(FEATURE_INTRODUCTION_PAGE_TEXT), String(u""));
}

namespace {

bool isLowerAsciiLetter(char16_t c) noexcept { return c >= u'a' && c <= u'z'; }

/// The text without its SFM markers: a backslash, an optional "+", one or more lower-case
/// ASCII letters and an optional "*". A backslash that starts no marker stays, and so does
/// anything after the letters (the digit of "\q1").
String removeSfmMarkers(const String& text) {
    std::u16string_view view = text.view();
    std::u16string result;
    // Markers are only taken out, so the result never outgrows the input.
    result.reserve(view.size());
    std::size_t i = 0;
    while (i < view.size()) {
        if (view[i] == u'\\') {
            // j looks ahead while i stays on the backslash, so a failed match loses no character.
            std::size_t j = i + 1;
            if (j < view.size() && view[j] == u'+') ++j;
            std::size_t letters = j;
            while (j < view.size() && isLowerAsciiLetter(view[j])) ++j;
            // At least one letter is needed: "\+nd*" is dropped whole, while in "\+1" the
            // backslash is kept and "+1" follows as plain text.
            if (j > letters) {
                if (j < view.size() && view[j] == u'*') ++j;
                i = j;
                continue;
            }
        }
        result.push_back(view[i]);
        ++i;
    }
    return String(result);
}

void addTextWithoutMarkers(common::CharacterInventory& inventory, const String& text) {
    // Blank texts are skipped; an explanation, for one, is null until it is set.
    if (StringUtils::isNotBlank(text)) inventory.addCharsFromString(removeSfmMarkers(text));
}

} // namespace

void Quiz::addCharsToCharacterInventory(common::CharacterInventory& inventory) const {
    // Explanations are shown on the question page too, so their characters count as well.
    for (const auto& question : mQuestions) {
        addTextWithoutMarkers(inventory, question->getText());
        addTextWithoutMarkers(inventory, question->getExplanation());
        for (const auto& answer : question->getAnswers()) {
            addTextWithoutMarkers(inventory, answer->getText());
            addTextWithoutMarkers(inventory, answer->getExplanation());
        }
    }
    for (const auto& commentary : mCommentaries) addTextWithoutMarkers(inventory, commentary->getText());
    inventory.addCharsFromString(mFeatures.getValue(String(FEATURE_SCORE_PAGE_MESSAGE_BEFORE)));
    inventory.addCharsFromString(mFeatures.getValue(String(FEATURE_SCORE_PAGE_MESSAGE_AFTER)));
    inventory.addCharsFromString(getIntroductionPageText());
}

} // namespace rizezivor
