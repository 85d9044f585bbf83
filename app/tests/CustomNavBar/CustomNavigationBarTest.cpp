// The navigation bar view's model: the count of right-hand buttons that fit, the width limits
// its stacks give their items, the two button factories, restyling a title and hiding.
#include "CustomNavBar/CustomNavigationBar.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using app::CustomNavigationBar;
using app::NavBarButton;

TEST(CustomNavigationBarTest, TheRightHandBudgetIsAtLeastOneButtonForAnyWidth) {
    const struct {
        double width;
        double left;
        int expected;
    } cases[] = {
        {375, 200, 3},    // (375 - 200 - 16) / 50 = 3.18
        {320, 300, 1},    // 0.08 truncates to 0, raised to 1
        {200, 300, 1},    // a left group wider than the bar
        {1280, 0, 25},
        {std::numeric_limits<double>::quiet_NaN(), 0, 1},
        {std::numeric_limits<double>::infinity(), 0, 1},
        {1e300, 0, 1000},  // held at a count that cannot overflow
    };
    for (const auto& c : cases) {
        CustomNavigationBar bar;
        bar.setLeftStackWidth(c.left);
        EXPECT_EQ(bar.maxNumberRightButtons(c.width), c.expected) << c.width << " " << c.left;
    }
}

TEST(CustomNavigationBarTest, StacksGiveButtonsTheirMinimumAndLimitedOnesTheirShare) {
    CustomNavigationBar bar;
    auto title = CustomNavigationBar::makeNavTitleButton(u"Genesis", {}, platform::Color::white());
    auto icon = CustomNavigationBar::makeBarButton(u"menu", common::String::null(), std::nullopt,
                                                   platform::Color::white(), {});
    auto label = std::make_shared<platform::Label>();
    bar.setLeftItems({icon, title, label}, {{title.get(), 0.6}, {label.get(), 0.3}});
    EXPECT_EQ(icon->minimumWidth, 40);
    EXPECT_FALSE(icon->maxWidthFraction);
    EXPECT_EQ(title->minimumWidth, 60);
    EXPECT_EQ(title->maxWidthFraction, 0.6);
    ASSERT_EQ(bar.leftItems().size(), 3u) << "a view that is not a button is placed, without a minimum";
    // The tint reaches every button of both stacks, titles included.
    bar.setButtonTintColor(platform::Color::black());
    EXPECT_EQ(title->titleColor, platform::Color::black());
    EXPECT_EQ(icon->tintColor, platform::Color::black());
    bar.setRightItems({});
    EXPECT_TRUE(bar.rightItems().empty());
    // A button that moves to the other stack without a share loses its limit.
    bar.setRightItems({title});
    EXPECT_FALSE(title->maxWidthFraction);
    EXPECT_EQ(title->minimumWidth, 40);
}

TEST(CustomNavigationBarTest, AButtonWithPictureAndTitleShowsOnlyThePicture) {
    auto both = CustomNavigationBar::makeBarButton(u"ic_search", u"Search", platform::Font::systemFont(12),
                                                   platform::Color::white(), {});
    EXPECT_EQ(both->imageName, u"ic_search");
    EXPECT_TRUE(both->title.isEmpty());
    EXPECT_FALSE(both->font);
    EXPECT_FALSE(both->plainInsets);
    auto titled = CustomNavigationBar::makeBarButton(u"", u"Done", platform::Font::systemFont(12),
                                                     platform::Color::white(), {});
    EXPECT_EQ(titled->title, u"Done");
    EXPECT_TRUE(titled->plainInsets);
    EXPECT_EQ(titled->font, platform::Font::systemFont(12));
    auto empty = CustomNavigationBar::makeBarButton(u"", common::String::null(), std::nullopt, platform::Color::white(), {});
    EXPECT_TRUE(empty->title.isEmpty());
    EXPECT_TRUE(empty->imageName.isEmpty());
}

TEST(CustomNavigationBarTest, RestylingATitleButtonSetsItsTitleOrClearsItAndIgnoresNoButton) {
    int taps = 0;
    auto title = CustomNavigationBar::makeNavTitleButton(u"Ruth", [&] { ++taps; }, platform::Color::white());
    title->tap();
    EXPECT_EQ(taps, 1);
    CustomNavigationBar::setNavTitleButtonTitle(title, u"Psalms ▾", platform::Color::black(), platform::Font::systemFont(18));
    EXPECT_EQ(title->title, u"Psalms ▾");
    EXPECT_EQ(title->titleColor, platform::Color::black());
    EXPECT_EQ(title->font, platform::Font::systemFont(18));
    CustomNavigationBar::setNavTitleButtonTitle(title, common::String::null(), platform::Color::black(), std::nullopt);
    EXPECT_TRUE(title->title.isEmpty());
    EXPECT_FALSE(title->title.isNull());
    CustomNavigationBar::setNavTitleButtonTitle(nullptr, u"x", platform::Color::black(), std::nullopt);
}

TEST(CustomNavigationBarTest, HidingTakesEffectAtOnceAndAnAnimatedShowFadesIn) {
    CustomNavigationBar bar;
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setHidden(true, true);
    EXPECT_TRUE(bar.hidden);
    EXPECT_EQ(bar.alpha(), 0);
    bar.setHidden(false, true);
    EXPECT_FALSE(bar.hidden) << "shown at once";
    EXPECT_EQ(bar.fadeDuration(), 0.2);
    bar.setHidden(false, false);
    EXPECT_EQ(bar.fadeDuration(), 0);
    EXPECT_EQ(changes, 3);
}

}  // namespace
