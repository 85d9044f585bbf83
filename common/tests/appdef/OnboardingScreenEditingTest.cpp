/*
 * Checks the operations that change onboarding screens: reordering the list, setting pictures by
 * language, storing height and background as features, and copying. Pictures without a language
 * serve as labels, so the order of a list can be read back as a short string. The copy test edits
 * one side and compares both, to show that nothing is shared.
 */
#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/color/ColorDef.h"
#include "common/media/Image.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// Joins the file names of the pictures without language, giving "ABCD" for an untouched list from
// fourScreens.
std::string order(const OnboardingScreens& screens) {
    std::string names;
    for (const auto& screen : screens) names += screen->getImageFilename().toUtf8();
    return names;
}

// The one-argument addImage stores a picture without language, which is the one that order reads.
OnboardingScreens fourScreens() {
    OnboardingScreens screens;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) screens.addScreen()->addImage(name);
    return screens;
}

TEST(OnboardingScreenEditingTest, ReorderPutsTheScreenBeforeTheOneAtTo) {
    struct Case {
        int from;
        int to;
        const char* result;
    };
    // Both indexes refer to the list before the move. From 0 to 2 puts A before C, giving BACD;
    // from 1 to 2 changes nothing because B already stands before C; to 4, the size, moves the
    // screen to the end.
    const Case cases[] = {{0, 2, "BACD"}, {3, 1, "ADBC"}, {1, 1, "ABCD"}, {1, 2, "ABCD"}, {0, 4, "BCDA"}, {3, 0, "DABC"}};
    for (const auto& c : cases) {
        auto screens = fourScreens();
        screens.reorder(c.from, c.to);
        EXPECT_EQ(order(screens), c.result) << c.from << " to " << c.to;
    }
    // from must lie in 0 to 3, while to may also be 4. A rejected move must leave the order as it
    // was.
    for (auto [from, to] : {std::pair{-1, 0}, {4, 0}, {0, 5}, {0, -1}}) {
        auto screens = fourScreens();
        EXPECT_THROW(screens.reorder(from, to), IndexOutOfBoundsException) << from << " to " << to;
        EXPECT_EQ(order(screens), "ABCD");
    }
}

TEST(OnboardingScreenEditingTest, PicturesByLanguageAndFileName) {
    OnboardingScreen screen;
    EXPECT_TRUE(screen.getImageFilename().isNull());
    screen.addImage(u"en", u"first.png");
    EXPECT_TRUE(screen.getImageFilename().isNull());
    // Adding the same language again appends a second entry, and lookups keep returning the first.
    screen.addImage(u"en", u"second.png");
    EXPECT_EQ(screen.getImages().size(), 2);
    EXPECT_EQ(screen.getImage(u"en")->getFilename(), u"first.png");

    // For a language with no entry, a blank name still creates one, whose file name is null.
    screen.setImageFilename(u"fr", u"  ");
    ASSERT_NE(screen.getScreenImage(u"fr"), nullptr);
    EXPECT_TRUE(screen.getImage(u"fr")->getFilename().isNull());
    // For an existing entry, an empty name is ignored and the old file name stays.
    screen.setImageFilename(u"en", u"");
    EXPECT_EQ(screen.getImage(u"en")->getFilename(), u"first.png");
    screen.setImageFilename(u"en", u"third.png");
    EXPECT_EQ(screen.getImage(u"en")->getFilename(), u"third.png");
    // This sets the picture without language as a separate entry; the first picture remains the
    // English one.
    screen.setImageFilename(u"all.png");
    EXPECT_EQ(screen.getImageFilename(), u"all.png");
    EXPECT_EQ(screen.getFirstImage()->getLanguage(), u"en");
}

TEST(OnboardingScreenEditingTest, HeightAndBackgroundSetters) {
    OnboardingScreen screen;
    // Heights are limited to 20 to 90 before they are stored, so 5 becomes "20" and 150 becomes
    // "90".
    for (auto [given, stored] : {std::pair{5, u"20"}, {150, u"90"}, {33, u"33"}}) {
        screen.setImageMaxHeight(given);
        EXPECT_EQ(screen.getFeatures().getValue(OnboardingScreen::FEATURE_IMAGE_MAX_HEIGHT), stored);
    }
    EXPECT_TRUE(screen.hasImageMaxHeight());
    screen.clearImageMaxHeight();
    EXPECT_FALSE(screen.hasImageMaxHeight());
    // With the feature gone and no texts on the screen, the height is the default again.
    EXPECT_EQ(screen.getImageMaxHeight(), 72);

    screen.setBackgroundType(OnboardingFormattingType::CUSTOM);
    EXPECT_EQ(screen.getBackgroundType(), OnboardingFormattingType::CUSTOM);
    ColorDef colors(String(u"Own"));
    colors.addColorMapping(u"Normal", u"#FFFFFF");
    colors.addColorMapping(u"Dark", u"#000000");
    // Each theme's colour is stored as its own feature, with the theme name in lower case: Dark
    // goes to background-dark.
    screen.setCustomBackgroundColor(colors);
    EXPECT_EQ(screen.getFeatures().getValue(u"background-dark"), u"#000000");
    auto read = screen.getCustomBackgroundColor(colors);
    EXPECT_EQ(read->getColorString(u"Normal"), u"#FFFFFF");
}

TEST(OnboardingScreenEditingTest, CopiesAreDeepAndEqual) {
    OnboardingScreen screen;
    screen.setType(OnboardingScreenType::LANGUAGE);
    screen.getTopTitle().add(u"en", u"Welcome");
    screen.getFeatures().add(u"image-max-height", u"50");
    screen.addImage(u"en", u"a.png");
    // A null entry checks that copying and comparing cope with one and keep its place in the list.
    screen.getImages().add(nullptr);

    OnboardingScreen copy(screen);
    EXPECT_TRUE(copy == screen);
    EXPECT_EQ(copy.getImages().get(1), nullptr);
    // Different picture objects with equal content prove a deep copy; the edit below then must not
    // reach the original.
    EXPECT_NE(copy.getImage(u"en"), screen.getImage(u"en"));
    copy.getImage(u"en")->setFilename(u"b.png");
    EXPECT_EQ(screen.getImage(u"en")->getFilename(), u"a.png");
    EXPECT_FALSE(copy == screen);

    OnboardingScreen other;
    other.copyFrom(&screen);
    EXPECT_TRUE(other == screen);
    other.getFeatures().addOrModify(u"image-max-height", u"60");
    EXPECT_FALSE(other == screen);
    // The failed copy must leave the target alone, so the height set above is still 60 afterwards.
    EXPECT_THROW(other.copyFrom(nullptr), InvalidArgumentException);
    EXPECT_EQ(other.getFeatures().getValue(u"image-max-height"), u"60");
    // Copying a screen onto itself must not empty its lists first; both entries, the null one
    // included, are still there.
    other.copyFrom(&other);
    EXPECT_EQ(other.getImages().size(), 2);

    OnboardingScreenImage image;
    EXPECT_THROW(image.copyFrom(nullptr), InvalidArgumentException);
    OnboardingScreenImage unnamed;
    EXPECT_TRUE(image == unnamed);
}

}  // namespace
}  // namespace common
