/*
 * Checks that a new quiz has its eight default features but no question, and that feature texts
 * feed its character inventory.
 */
#include "rizezivor/quiz/Quiz.h"

#include "common/config/CharacterInventory.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

TEST(QuizTest, NewQuizHasDefaultFeaturesAndNoQuestion) {
    Quiz quiz;
    EXPECT_FALSE(quiz.hasQuestion());
    EXPECT_EQ(quiz.getFeatures().size(), 8);
    EXPECT_EQ(quiz.getFeatures().getIntegerValue(u"auto-advance-delay"), 2000);
    EXPECT_TRUE(quiz.getFeatures().hasFeature(u"show-progress"));
    quiz.getFeatures().setValue(u"score-page-message-before", u"Well done");
    common::CharacterInventory inventory;
    quiz.addCharsToCharacterInventory(inventory);
    // The W can come from the message "Well done", while X occurs in none of the quiz's texts.
    EXPECT_TRUE(inventory.hasCharacter(U'W'));
    EXPECT_FALSE(inventory.hasCharacter(U'X'));
}

} // namespace
} // namespace rizezivor
