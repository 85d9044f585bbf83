/*
 * Checks the values a page reads from an onboarding screen: picture height, picture by language,
 * background type and custom background colour. Stored features take part in most of these, and
 * the tests show which value wins when a feature is missing, out of range or unknown. Each case
 * starts from a new screen, so no feature carries over.
 */
#include "common/appdef/OnboardingScreen.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorMapping.h"
#include "common/media/Image.h"
#include "common/media/OnboardingFormattingType.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(OnboardingScreenPageValuesTest, NewScreenHasNoTextNoPictureAndDefaults) {
    OnboardingScreen screen;
    EXPECT_FALSE(screen.hasTopText());
    EXPECT_FALSE(screen.hasBottomText());
    EXPECT_FALSE(screen.hasImage());
    EXPECT_EQ(screen.getDefaultImageMaxHeight(), 72);
    EXPECT_EQ(screen.getImageMaxHeight(), 72);
    EXPECT_EQ(screen.getBackgroundType(), OnboardingFormattingType::DEFAULT);
}

TEST(OnboardingScreenPageValuesTest, ImageHeightByTextsAndStoredValue) {
    struct Case {
        const char16_t* topSubtitle;
        const char16_t* bottomTitle;
        const char16_t* stored;  // null: no feature
        int expected;
    };
    // Without a stored height, text at the top or bottom lowers 72 to 58, and text at both lowers
    // it to 45. A stored height overrides the texts and is limited to 20 to 90: 95 gives 90, and
    // -4 gives 20 even with both texts. "abc" is no number and also ends at 20.
    const Case cases[] = {
        {u"Sub", nullptr, nullptr, 58},  {nullptr, u"Bottom", nullptr, 58}, {u"Sub", u"Bottom", nullptr, 45},
        {u"   ", nullptr, nullptr, 72},  // spaces only count as no text
        {nullptr, nullptr, u"95", 90},   {nullptr, nullptr, u"abc", 20},     {nullptr, nullptr, u"33", 33},
        {u"Sub", u"Bottom", u"-4", 20},
    };
    for (const auto& c : cases) {
        OnboardingScreen screen;
        // A null column leaves that text or feature unset, which is a different case from storing
        // an empty or blank one.
        if (c.topSubtitle) screen.getTopSubtitle().add(u"en", c.topSubtitle);
        if (c.bottomTitle) screen.getBottomTitle().add(u"en", c.bottomTitle);
        if (c.stored) screen.getFeatures().addOrModify(OnboardingScreen::FEATURE_IMAGE_MAX_HEIGHT, c.stored);
        EXPECT_EQ(screen.getImageMaxHeight(), c.expected) << c.expected;
    }
}

TEST(OnboardingScreenPageValuesTest, PictureLookupIsExactAndFirstWins) {
    OnboardingScreen screen;
    // addImage without arguments returns the new entry, and changing it changes what the screen
    // holds.
    auto first = screen.addImage();
    first->setLanguage(u"en");
    first->getImage()->setFilename(u"first.png");
    auto second = screen.addImage();
    second->setLanguage(u"en");
    second->getImage()->setFilename(u"second.png");
    // This entry's language is a default-constructed String, to be looked up by the same value
    // below.
    auto unnamed = screen.addImage();
    unnamed->setLanguage(String());

    EXPECT_TRUE(screen.hasImage());
    EXPECT_EQ(screen.getScreenImage(u"en"), first);
    EXPECT_EQ(screen.getImage(u"en")->getFilename(), String(u"first.png"));
    EXPECT_EQ(screen.getScreenImage(u"EN"), nullptr);
    // "default" is an ordinary language here and does not lead to the entry without one.
    EXPECT_EQ(screen.getImage(u"default"), nullptr);
    // No match, although the last entry holds an equal language: such a lookup finds nothing.
    EXPECT_EQ(screen.getScreenImage(String()), nullptr);
}

TEST(OnboardingScreenPageValuesTest, BackgroundTypeReadsExactTextsOnly) {
    struct Case {
        const char16_t* stored;
        OnboardingFormattingType expected;
    };
    // Matching is by exact case, so "CUSTOM" is as unknown as "other". Unknown and empty texts
    // give DEFAULT and no error.
    const Case cases[] = {
        {u"custom", OnboardingFormattingType::CUSTOM}, {u"none", OnboardingFormattingType::NONE},
        {u"CUSTOM", OnboardingFormattingType::DEFAULT}, {u"", OnboardingFormattingType::DEFAULT},
        {u"other", OnboardingFormattingType::DEFAULT},
    };
    for (const auto& c : cases) {
        OnboardingScreen screen;
        screen.getFeatures().addOrModify(OnboardingScreen::FEATURE_BACKGROUND, c.stored);
        EXPECT_EQ(screen.getBackgroundType(), c.expected) << String(c.stored).toUtf8();
    }
}

TEST(OnboardingScreenPageValuesTest, CustomBackgroundKeepsTheBaseThemesInOrder) {
    ColorDef base(u"OnboardingBackgroundColor");
    base.addColorMapping(u"Normal", u"#FFFFFF");
    base.addColorMapping(u"Dark", u"#000000");
    OnboardingScreen screen;
    // One feature matches a theme of the base and the other does not, so the result shows both
    // replacement and omission.
    screen.getFeatures().addOrModify(u"background-dark", u"#223344");
    screen.getFeatures().addOrModify(u"background-sepia", u"#998877");

    auto custom = screen.getCustomBackgroundColor(base);
    EXPECT_EQ(custom->getName(), String(u""));
    // The base decides which themes appear and in what order. Normal has no feature and keeps
    // #FFFFFF, Dark takes #223344 from its feature, and sepia is left out because the base has no
    // such theme.
    ASSERT_EQ(custom->getColorMappings().size(), 2);
    EXPECT_EQ(custom->getColorMappings().get(0)->getColorTheme(), String(u"Normal"));
    EXPECT_EQ(custom->getColorString(u"Normal"), String(u"#FFFFFF"));
    EXPECT_EQ(custom->getColorMappings().get(1)->getColorTheme(), String(u"Dark"));
    EXPECT_EQ(custom->getColorString(u"Dark"), String(u"#223344"));
    // The base stays as it was.
    EXPECT_EQ(base.getColorString(u"Dark"), String(u"#000000"));
}

}  // namespace
}  // namespace common
