/*
 * Exercises theme selection on the reading screen: a trigger goes in, and the configuration's
 * current theme, the stored override, the host's recorded calls and the posted notifications come
 * out. Triggers are a direct load, a user's pick or a change of the fake system appearance. Most
 * appearance changes act through a step on the hand-advanced queue, due after 200 ms, so a test
 * must advance the queue before it reads the result. Tests that observe the appearance run the
 * start-up update first, because that gives the theme object an appearance to compare later
 * reports with.
 */
#include "../support/ReadingViewsTestSupport.h"

#include "context/Vedodurod.h"
#include "defaults/UserDefaultsWrapper.h"
#include "screenkit/ReadingScreenColorTheme.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/FakeSystemAppearance.h"

#include <chrono>
#include <optional>

namespace {

using app::ReadingScreenColorTheme;
using common::String;
using platform::InterfaceStyle;
using namespace std::chrono_literals;

// The theme object is declared after the views, host, wrapper and appearance it is built from, so
// it is destroyed before them. Tests may replace it midway with makeTheme() while those four live
// on, which is how a restart is imitated.
class ReadingScreenColorThemeTest : public readingviewstest::ReadingContextFixture {
protected:
    void SetUp() override {
        ReadingContextFixture::SetUp();
        host.config = &config();
        offerThemes({u"Normal", u"Sepia", u"Dark"});
        makeTheme();
        // The callback reads the configuration at the moment of posting, so a notification sent
        // before the new theme is set would record the old name and fail the order checks.
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            ReadingScreenColorTheme::kColorThemeChangedNotification,
            [this](const platform::Notification&) { posted.push_back(config().getCurrentColorTheme().toUtf8()); });
    }
    void TearDown() override {
        // The notification centre outlives the fixture and the callback captures this, so the
        // observer is removed first. The theme object then goes before the base class tears down
        // the context it was built on.
        platform::NotificationCenter::defaultCenter().removeObserver(observer);
        theme.reset();
        ReadingContextFixture::TearDown();
    }

    /// A new screen's theme object over the same stored defaults (as after a restart).
    void makeTheme() {
        theme.reset();
        theme.emplace(*context, views, host, wrapper, appearance);
    }
    std::string current() { return config().getCurrentColorTheme().toUtf8(); }
    // Reads through the current theme object, which must therefore exist. nullopt means that no
    // override is stored.
    std::optional<std::string> stored() {
        auto value = theme->darkModeColorThemeOverride();
        return value ? std::optional<std::string>(value->toUtf8()) : std::nullopt;
    }

    app::ReadingScreenViews views;
    readingviewstest::RecordingColorThemeHost host;
    app::UserDefaultsWrapper wrapper;
    platform::FakeSystemAppearance appearance;
    std::optional<ReadingScreenColorTheme> theme;
    platform::NotificationCenter::Token observer = 0;
    // One theme name per notification, in order of posting. Tests clear it after their set-up when
    // they count only what a later step posts.
    std::vector<std::string> posted;
};

TEST_F(ReadingScreenColorThemeTest, LoadingAThemeRecoloursInOrderAndPostsOnce) {
    theme->loadColorTheme(u"Dark");
    EXPECT_EQ(current(), "Dark");
    EXPECT_EQ(posted, (std::vector<std::string>{"Dark"})) << "posted after the configuration holds the theme";
    // Comparing the whole vector fixes the order and also fails on a repeated or extra call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"updateBarTheme Dark", "setEdgeViewColor Dark",
                                                    "updateActionBarButtonColors Dark",
                                                    "updateBottomNavigationBarColors Dark"}));
    // The expected colours come from the context, which answers for the theme now current, so they
    // have to be read after the load.
    EXPECT_EQ(views.rootViewBackground, context->getViewerBackgroundColor());
    EXPECT_EQ(views.vwAudioButtonTint, platform::Color::white());
    EXPECT_EQ(views.positionViewBackground, context->getAudioBackgroundColor());
    EXPECT_EQ(views.actionBarBackground, context->getActionBarBackgroundColor());
    EXPECT_EQ(views.actionBarTint, context->getActionBarButtonColor());
    EXPECT_TRUE(views.audioDividerLineBackground && views.playPauseTint && views.audioButtonTint);

    theme->loadColorTheme(u"Sepia");
    EXPECT_EQ(views.vwAudioButtonTint, platform::Color::black());
    EXPECT_EQ(posted, (std::vector<std::string>{"Dark", "Sepia"}));
}

TEST_F(ReadingScreenColorThemeTest, APickInDarkAppearanceIsRememberedAcrossRestarts) {
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    theme->updateColorThemeRespectingDarkMode(true);
    EXPECT_EQ(current(), "Dark") << "no stored override";
    theme->overrideLightDarkModeAutoColorTheme(u"Sepia");
    EXPECT_EQ(current(), "Sepia");
    EXPECT_EQ(stored(), "Sepia");

    // Puts the configuration back to Normal so that only the stored override can bring Sepia back;
    // otherwise the configured Sepia could satisfy the check by itself.
    config().setCurrentColorTheme(u"Normal");
    makeTheme();
    theme->updateColorThemeRespectingDarkMode(true);
    EXPECT_EQ(current(), "Sepia");

    theme->overrideLightDarkModeAutoColorTheme(u"Dark");
    EXPECT_EQ(stored(), std::nullopt) << "picking Dark removes the override";
    EXPECT_EQ(current(), "Dark");
}

TEST_F(ReadingScreenColorThemeTest, AStoredPickThePublicationDoesNotOfferIsIgnored) {
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    // An unknown name, an empty name, and one that differs from the offered "Dark" only in case.
    // The last must end as "Dark", not as the stored spelling.
    for (const char16_t* stale : {u"Rose", u"", u"dark"}) {
        SCOPED_TRACE(String(stale).toUtf8());
        theme->setDarkModeColorThemeOverride(String(stale));
        // Resets the result of the previous pass, so each pass has to reach Dark anew.
        config().setCurrentColorTheme(u"Normal");
        theme->updateColorThemeRespectingDarkMode(true);
        EXPECT_EQ(current(), "Dark");
    }
    offerThemes({u"Normal", u"Dark"});
    theme->setDarkModeColorThemeOverride(String(u"Sepia"));
    theme->updateColorThemeRespectingDarkMode(true);
    EXPECT_EQ(current(), "Dark") << "Sepia is no longer offered";
}

TEST_F(ReadingScreenColorThemeTest, APickInLightAppearanceIsAppliedButNotRemembered) {
    theme->overrideLightDarkModeAutoColorTheme(u"Sepia");
    EXPECT_EQ(current(), "Sepia");
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(ReadingScreenColorThemeTest, LightAppearanceTakesTheConfiguredOrDefaultTheme) {
    config().setCurrentColorTheme(u"Dark");
    // The same configured Dark meets both forms of the call in light appearance. With true it is
    // kept; with the default argument it gives way to getDefaultTheme(), which is Normal here
    // because Sepia is not current.
    theme->updateColorThemeRespectingDarkMode(true);
    EXPECT_EQ(current(), "Dark") << "start-up keeps the configured theme";
    theme->updateColorThemeRespectingDarkMode();
    EXPECT_EQ(current(), "Normal");
}

TEST_F(ReadingScreenColorThemeTest, DefaultThemeIsNormalUnlessSepiaIsCurrentOrNormalIsMissing) {
    struct Case {
        std::vector<String> themes;
        const char16_t* current;
        const char* expected;
    };
    // The rows fix an order of choice: Sepia if it is current and offered, else Normal if offered,
    // else Sepia if offered, else Normal. So {Sepia, Dark} with Dark current gives Sepia, and
    // {Dark} alone still gives Normal although it is not in the list.
    const Case cases[] = {
        {{u"Normal", u"Sepia", u"Dark"}, u"Normal", "Normal"},
        {{u"Normal", u"Sepia", u"Dark"}, u"Dark", "Normal"},
        {{u"Normal", u"Sepia", u"Dark"}, u"Sepia", "Sepia"},
        {{u"Sepia", u"Dark"}, u"Dark", "Sepia"},
        {{u"Normal", u"Dark"}, u"Sepia", "Normal"},
        {{u"Dark"}, u"Dark", "Normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.current).toUtf8() + " of " + std::to_string(c.themes.size()) + " themes");
        offerThemes(c.themes);
        config().setCurrentColorTheme(String(c.current));
        EXPECT_EQ(theme->getDefaultTheme().toUtf8(), c.expected);
    }
}

TEST_F(ReadingScreenColorThemeTest, LeavingDarkAppearanceForgetsThePickAfterTheDelay) {
    offerThemes({u"Normal", u"Sepia", u"Dark"});
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    theme->updateColorThemeRespectingDarkMode(true);
    theme->startObservingAppearance();
    theme->overrideLightDarkModeAutoColorTheme(u"Sepia");
    posted.clear();

    appearance.setInterfaceStyle(InterfaceStyle::Light);
    EXPECT_EQ(host.calls.back(), "updateCustomNavBarLayout Sepia") << "at once";
    // 199 ms and then 1 ms bracket the delay: the override must survive the first advance and be
    // gone after the second.
    queue.advance(199ms);
    EXPECT_EQ(stored(), "Sepia") << "nothing before 0.2 s";
    queue.advance(1ms);
    EXPECT_EQ(stored(), std::nullopt);
    // The override is gone, yet the theme stays, because the default theme keeps a current Sepia.
    // The theme is still loaded again, hence the single post.
    EXPECT_EQ(current(), "Sepia") << "Sepia was current and is offered";
    EXPECT_EQ(posted.size(), 1u);
    // A direct load ends with updateBottomNavigationBarColors, whereas the delayed step ends by
    // setting the edge view's colour.
    EXPECT_EQ(host.calls.back(), "setEdgeViewColor Sepia");
    EXPECT_EQ(theme->lastInterfaceStyle(), InterfaceStyle::Light);
}

TEST_F(ReadingScreenColorThemeTest, LeavingDarkWithoutSepiaGoesToNormal) {
    offerThemes({u"Normal", u"Dark"});
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    theme->updateColorThemeRespectingDarkMode(true);
    theme->startObservingAppearance();
    EXPECT_EQ(current(), "Dark");
    appearance.setInterfaceStyle(InterfaceStyle::Light);
    queue.advance(200ms);
    EXPECT_EQ(current(), "Normal");
}

TEST_F(ReadingScreenColorThemeTest, TheFirstSwitchToDarkAfterStartUpIsFollowed) {
    theme->updateColorThemeRespectingDarkMode(true);
    theme->startObservingAppearance();
    ASSERT_EQ(current(), "Normal");
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    queue.advance(200ms);
    EXPECT_EQ(current(), "Dark");
}

TEST_F(ReadingScreenColorThemeTest, TwoQuickChangesRunOneThemeChange) {
    theme->updateColorThemeRespectingDarkMode(true);
    theme->startObservingAppearance();
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    appearance.setInterfaceStyle(InterfaceStyle::Light);
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    // Cleared after the three changes but before the queue runs, so the count covers the delayed
    // steps alone. No time passes between the changes, so their steps all fall due in the one
    // advance.
    posted.clear();
    queue.advance(200ms);
    EXPECT_EQ(current(), "Dark");
    EXPECT_EQ(posted.size(), 1u) << "the later steps find the appearance already followed";
}

TEST_F(ReadingScreenColorThemeTest, WithoutStartUpTheFirstReportOnlyRecordsTheAppearance) {
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    // The argument is the style before the change, while the recorded one is read from the
    // appearance, hence Dark. With no earlier record there is nothing to compare, so no theme
    // change follows.
    theme->traitCollectionDidChange(InterfaceStyle::Light);
    EXPECT_EQ(theme->lastInterfaceStyle(), InterfaceStyle::Dark);
    queue.advance(200ms);
    EXPECT_EQ(current(), "Normal");
    EXPECT_TRUE(posted.empty());
}

TEST_F(ReadingScreenColorThemeTest, APublicationWithoutDarkIgnoresTheAppearance) {
    offerThemes({u"Normal", u"Sepia"});
    config().setCurrentColorTheme(u"Sepia");
    theme->updateColorThemeRespectingDarkMode(true);
    theme->startObservingAppearance();
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    queue.advance(200ms);
    EXPECT_EQ(current(), "Sepia");
    // The list is not cleared after start-up, so this also shows that the start-up update posted
    // nothing.
    EXPECT_TRUE(posted.empty());
}

TEST_F(ReadingScreenColorThemeTest, AStepDueAfterTheScreenHasGoneDoesNothing) {
    theme->updateColorThemeRespectingDarkMode(true);
    theme->startObservingAppearance();
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    // Destroys the object while its step is still waiting in the queue; the step must then run
    // without touching it.
    theme.reset();
    queue.advance(200ms);
    EXPECT_EQ(current(), "Normal");
    appearance.setInterfaceStyle(InterfaceStyle::Light);  // no observer left
    // Zero pending steps shows both that the old step has left the queue and that the second
    // change added none.
    EXPECT_EQ(queue.pendingCount(), 0u);
}

}  // namespace
