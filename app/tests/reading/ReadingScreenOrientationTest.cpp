/*
 * Checks how the reading screen locks, unlocks and reports its orientation, chooses and applies
 * its layout direction, and rearranges its bars when its size changes. The object under test is
 * driven directly, with a recording host in place of the screen and a callback in place of the
 * device's orientation locker. Inputs are the lock word in the context, the book's features, the
 * host's device orientation and root size, and the layout direction setting. Results are read from
 * the recorded locks, the host's list of calls, the view state and the context. The call lists are
 * compared whole, so the order of the steps counts as well as their presence.
 */
#include "../support/ReadingViewsTestSupport.h"

#include "context/RizezivorSetting.h"
#include "context/Vedodurod.h"
#include "reading/ReadingScreenOrientation.h"
#include "context/RizezivorSettings.h"

#include "common/features/CommonFeatureName.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/writingsystem/TextDirection.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/config/StylesInfo.h"

#include <optional>

namespace {

using app::InterfaceOrientation;
using app::ReadingScreenOrientation;
using app::ReadingScreenViews;
using common::String;

// Bit masks with one bit per orientation. Landscape is 8 + 16, both landscape sides; the full mask
// 30 is 2 + 4 + 8 + 16 and so contains the other two.
constexpr unsigned kPortraitMask = 2;
constexpr unsigned kLandscapeMask = 24;
constexpr unsigned kAllMask = 30;

/// One call of the orientation locker.
struct Lock {
    unsigned mask;
    // Empty when the locker was told which orientations are allowed but not asked to turn the
    // view.
    std::optional<InterfaceOrientation> rotateTo;
    friend bool operator==(const Lock&, const Lock&) = default;
};

// Keeps the context, the views, the host and the recorded locks that the orientation object works
// on, so a test can set any of them and then read what changed.
class ReadingScreenOrientationTest : public readingviewstest::ReadingContextFixture {
protected:
    void SetUp() override {
        ReadingContextFixture::SetUp();
        // Built here and not as a plain member because it needs the context, which is there only
        // after the base SetUp. The callback writes each request down instead of turning anything,
        // so an empty list means the locker was not called.
        orientation.emplace(*context, views, host, [this](unsigned mask, std::optional<InterfaceOrientation> to) {
            locks.push_back({mask, to});
        });
    }
    void TearDown() override {
        // Let go before the base takes the context down, since it was built on that context.
        orientation.reset();
        ReadingContextFixture::TearDown();
    }

    // A null lock leaves the feature out of the book altogether, which is a different case from a
    // book whose feature holds the word "none".
    std::shared_ptr<app::Book> lockedBook(const char16_t* id, const char16_t* lock) {
        auto made = book(id);
        if (lock) made->getLibBook()->getFeatures().addOrModify(common::CommonFeatureName::LOCK_ORIENTATION, String(lock));
        return made;
    }
    // Only the proportions of these two sizes matter: wider than high is landscape, higher than
    // wide is portrait.
    void landscapeView() { host.root = {1000, 600}; }
    void portraitView() { host.root = {600, 1000}; }

    /// The reader's own "app-layout-direction" setting, holding the value.
    void userLayoutDirection(const char16_t* value) {
        // The definition makes the key known to the context, while the value itself lives in the
        // defaults. That is why a later change of value needs only defaults.set and no second
        // definition.
        common::UserPreferenceSetting definition;
        definition.setKey(common::CommonFeatureName::APP_LAYOUT_DIRECTION);
        context->getUserPreferenceSettings().addSetting(app::RizezivorSetting::init_setting(definition, context));
        defaults.set(common::CommonFeatureName::APP_LAYOUT_DIRECTION, platform::Value(String(value)));
    }

    ReadingScreenViews views;
    readingviewstest::RecordingOrientationHost host;
    std::vector<Lock> locks;
    std::optional<ReadingScreenOrientation> orientation;
};

// The locker is called only when there is something to do: the lock word changes, or a kept lock
// no longer fits the view. A turn is requested only if the view isn't already as the new lock
// wants it. For example, from "portrait" to "landscape" with a landscape view the mask changes to
// 24 without a turn, but with a portrait view LandscapeRight is requested too.
TEST_F(ReadingScreenOrientationTest, ResetOrientationBringsTheLockInLineWithTheBook) {
    struct Case {
        const char* what;
        // The lock word in the context before the call; lockAfter is the one expected there
        // afterwards. The book's word is stored as it stands, even an unknown one such as
        // "sideways".
        const char16_t* current;
        const char16_t* bookLock;  // none: the book has no such feature
        bool landscapeNow;
        app::DeviceOrientation device;
        // Empty when the locker must not be called at all, which is not the same as a call that
        // carries no turn.
        std::vector<Lock> expected;
        const char16_t* lockAfter;
    };
    const auto P = InterfaceOrientation::Portrait;
    const auto LR = InterfaceOrientation::LandscapeRight;
    const Case cases[] = {
        {"landscape lock lifted, device in portrait", u"landscape", nullptr, true, app::DeviceOrientation::Portrait,
         {{kAllMask, P}}, u""},
        {"landscape lock kept, view already landscape", u"landscape", u"landscape", true, app::DeviceOrientation::Unknown,
         {}, u"landscape"},
        {"landscape lock kept, view turned to portrait", u"landscape", u"landscape", false,
         app::DeviceOrientation::Unknown, {{kLandscapeMask, LR}}, u"landscape"},
        {"no lock before, none wanted, view landscape", u"", nullptr, true, app::DeviceOrientation::Unknown, {}, u""},
        {"portrait lock, book wants landscape, view portrait", u"portrait", u"landscape", false,
         app::DeviceOrientation::Unknown, {{kLandscapeMask, LR}}, u"landscape"},
        {"portrait lock, book wants landscape, view landscape", u"portrait", u"landscape", true,
         app::DeviceOrientation::Unknown, {{kLandscapeMask, std::nullopt}}, u"landscape"},
        {"no lock before, book wants portrait, view landscape", u"", u"portrait", true, app::DeviceOrientation::Unknown,
         {{kPortraitMask, P}}, u"portrait"},
        {"an unknown word locks to portrait", u"", u"sideways", false, app::DeviceOrientation::Unknown,
         {{kPortraitMask, std::nullopt}}, u"sideways"},
        {"a \"none\" lock before leads to all orientations", u"none", nullptr, false, app::DeviceOrientation::Unknown,
         {{kAllMask, std::nullopt}}, u""},
        {"\"none\" on both sides changes nothing", u"none", u"none", true, app::DeviceOrientation::Unknown, {}, u"none"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        locks.clear();
        context->setOrientationLock(String(c.current));
        host.device = c.device;
        c.landscapeNow ? landscapeView() : portraitView();
        // Gives each case a book id of its own, "BA", "BB" and so on, so a lock feature added for
        // one case can't turn up in the next.
        const std::u16string id = u"B" + std::u16string(1, static_cast<char16_t>(u'A' + n++));
        orientation->resetOrientation(*lockedBook(id.c_str(), c.bookLock));
        EXPECT_EQ(locks, c.expected);
        EXPECT_EQ(context->getOrientationLock(), String(c.lockAfter));
    }
}

// Unlocking always allows all orientations and clears the lock word, but turns the view only if
// the device is held in the other way than the lock had forced. After "landscape", a device in
// Portrait turns the view to Portrait, while one in LandscapeLeft leaves it alone. Lying flat,
// unknown, or with no lock before, there is no turn either.
TEST_F(ReadingScreenOrientationTest, UnlockingTurnsToTheDevicesOrientation) {
    struct Case {
        const char16_t* current;
        app::DeviceOrientation device;
        Lock expected;
    };
    using D = app::DeviceOrientation;
    using I = InterfaceOrientation;
    const Case cases[] = {
        {u"landscape", D::Portrait, {kAllMask, I::Portrait}},
        {u"landscape", D::PortraitUpsideDown, {kAllMask, I::PortraitUpsideDown}},
        {u"landscape", D::LandscapeLeft, {kAllMask, std::nullopt}},
        {u"landscape", D::FaceUp, {kAllMask, std::nullopt}},
        {u"portrait", D::LandscapeLeft, {kAllMask, I::LandscapeLeft}},
        {u"portrait", D::LandscapeRight, {kAllMask, I::LandscapeRight}},
        {u"", D::Portrait, {kAllMask, std::nullopt}},
        {u"portrait", D::Unknown, {kAllMask, std::nullopt}},
    };
    // One book without a lock feature is enough for all the cases, as they differ only in the
    // earlier lock word and the device.
    const auto free = lockedBook(u"GEN", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.current).toUtf8() + " " + std::to_string(static_cast<int>(c.device)));
        locks.clear();
        context->setOrientationLock(String(c.current));
        host.device = c.device;
        orientation->setOrientationAll(*free);
        // Stops the test if the list is empty, because front() on an empty vector is undefined.
        ASSERT_EQ(locks.size(), 1u);
        EXPECT_EQ(locks.front(), c.expected);
        EXPECT_EQ(context->getOrientationLock(), String(u""));
    }
}

// The answer comes from the lock word in the context, but only once a book is open; until then all
// orientations are allowed, whatever the word says. Any word other than an empty one, "none" or
// "portrait" gives the landscape mask, so "odd" does too. resetOrientation, in contrast, locks an
// unknown word to portrait.
TEST_F(ReadingScreenOrientationTest, SupportedOrientationsFollowTheLockWord) {
    EXPECT_EQ(orientation->supportedInterfaceOrientations(), kAllMask) << "no book: the base answer";
    context->setOrientationLock(u"portrait");
    EXPECT_EQ(orientation->supportedInterfaceOrientations(), kAllMask) << "no book, even with a lock";
    host.book = book(u"GEN");
    const std::pair<const char16_t*, unsigned> cases[] = {
        {u"", kAllMask}, {u"none", kAllMask}, {u"portrait", kPortraitMask}, {u"landscape", kLandscapeMask}, {u"odd", kLandscapeMask}};
    for (const auto& [word, mask] : cases) {
        context->setOrientationLock(String(word));
        EXPECT_EQ(orientation->supportedInterfaceOrientations(), mask) << String(word).toUtf8();
    }
    EXPECT_TRUE(orientation->shouldAutorotate());
}

// Portrait and landscape are strict comparisons of width and height, so a 600 by 600 view is
// neither. isPortrait asks the device first and uses the proportions only when the device gives no
// upright or sideways answer.
TEST_F(ReadingScreenOrientationTest, PortraitAndLandscapeByDeviceOrProportions) {
    host.root = {600, 600};
    EXPECT_FALSE(orientation->isOrientationLandscape()) << "a square is neither";
    EXPECT_FALSE(orientation->isOrientationPortrait());
    EXPECT_FALSE(orientation->isPortrait());
    portraitView();
    EXPECT_TRUE(orientation->isPortrait());
    EXPECT_FALSE(orientation->isPortrait(app::ViewSize{900, 500})) << "a given size wins over the root view";
    // The root view is still 600 by 1000 here, so the answer can only come from the device. The
    // next step is the reverse: a device held upside down counts as portrait over a 1000 by 600
    // view.
    host.device = app::DeviceOrientation::LandscapeLeft;
    EXPECT_FALSE(orientation->isPortrait());
    host.device = app::DeviceOrientation::PortraitUpsideDown;
    landscapeView();
    EXPECT_TRUE(orientation->isPortrait());
    // A device lying flat says nothing about portrait or landscape, so the 1000 by 600 root view
    // decides.
    host.device = app::DeviceOrientation::FaceDown;
    EXPECT_FALSE(orientation->isPortrait());

    // Three things are needed together: an open book, the picture story type and a landscape view.
    // They are added one at a time, and the view is then turned to portrait to show that the first
    // two aren't enough.
    EXPECT_FALSE(orientation->isLandscapeStorybook()) << "no book";
    host.book = book(u"STY");
    EXPECT_FALSE(orientation->isLandscapeStorybook()) << "not a storybook";
    host.book->getLibBook()->setBookType(rizezivor::BookType::PICTURE_STORY);
    EXPECT_TRUE(orientation->isLandscapeStorybook());
    portraitView();
    EXPECT_FALSE(orientation->isLandscapeStorybook());
}

// Each step adds a source that outranks the one before: the built-in "ltr", then the app's
// feature, then the reader's setting. The setting's word is handed back as it is, so "text" is not
// yet worked out to a direction here; adjustRTLOrientation does that.
TEST_F(ReadingScreenOrientationTest, LayoutDirectionFromSettingThenFeatureThenLeftToRight) {
    EXPECT_EQ(orientation->getOrientationDirection(), String(u"ltr"));
    config().getFeatures().addOrModify(common::CommonFeatureName::APP_LAYOUT_DIRECTION, u"rtl");
    EXPECT_EQ(orientation->getOrientationDirection(), String(u"rtl"));
    userLayoutDirection(u"text");
    EXPECT_EQ(orientation->getOrientationDirection(), String(u"text"));
}

TEST_F(ReadingScreenOrientationTest, RightToLeftMirrorsTheChromeButNotTheAudioControls) {
    using Semantic = ReadingScreenViews::SemanticContent;
    using Edge = ReadingScreenViews::Edge;
    // Set before the change of direction, so that the "setFullscreen 1" expected below shows the
    // current state being applied again and not a fixed value.
    host.fullscreen = true;
    ASSERT_TRUE(orientation->setRTL(true));
    EXPECT_TRUE(context->rightToLeftInterface);
    EXPECT_EQ(views.appearanceSemanticContent, Semantic::ForceRightToLeft);
    EXPECT_EQ(views.customNavBarSemanticContent, Semantic::ForceRightToLeft);
    EXPECT_EQ(views.audioControlsSemanticContent, Semantic::ForceLeftToRight);
    EXPECT_EQ(views.edgePanEdge, Edge::Right);
    EXPECT_EQ(views.slideMenuCloseSwipe, Edge::Right);
    // The menu's frame is moved sideways by its own width of 1280: to the right for right to left,
    // to -1280 for left to right. The side has to agree with the edge of the swipes checked above.
    EXPECT_EQ(views.slideMenuFrame, (ReadingScreenViews::Rect{1280, 0, 1280, 1024}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"layoutDirectionApplied 1", "setFullscreen 1"}))
        << "the bars are laid out again in the full-screen state they had";

    host.calls.clear();
    // The result tells whether the direction was applied, not which one is in force. Callers that
    // must lay everything out again for an unchanged direction pass the second argument.
    EXPECT_FALSE(orientation->setRTL(true)) << "the same direction again changes nothing";
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(orientation->setRTL(true, true)) << "unless forced";

    ASSERT_TRUE(orientation->setRTL(false));
    EXPECT_FALSE(context->rightToLeftInterface);
    EXPECT_EQ(views.customNavBarSemanticContent, Semantic::ForceLeftToRight);
    EXPECT_EQ(views.edgePanEdge, Edge::Left);
    EXPECT_EQ(views.slideMenuFrame, (ReadingScreenViews::Rect{-1280, 0, 1280, 1024}));
}

// The setting is either a direction itself or the name of a source to take it from. The table
// gives the source that isn't named the opposite direction, and "ltr" two right to left sources,
// so reading the wrong one would show. An unknown word leaves the direction as it was.
TEST_F(ReadingScreenOrientationTest, AdjustAppliesEachDirectionSource) {
    struct Case {
        const char* what;
        const char16_t* setting;
        bool rtlInterfaceLanguage;
        bool rtlText;
        bool applied;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"ltr", u"ltr", true, true, false, false},
        {"rtl", u"rtl", false, false, true, true},
        {"interface language right to left", u"interface-language", true, false, true, true},
        {"interface language left to right", u"interface-language", false, true, false, false},
        {"text right to left", u"text", false, true, true, true},
        {"text left to right", u"text", true, false, false, false},
        {"an unknown value applies nothing", u"upside-down", true, true, false, false},
    };
    userLayoutDirection(u"ltr");
    auto interfaceLanguage = config().addInterfaceLanguage(u"ar");
    // Makes the added language the current one, which the assertion below confirms; otherwise
    // changing its text direction in the loop would have no effect on the result.
    config().getTranslationMappings().setLanguage(u"ar");
    ASSERT_EQ(config().getCurrentInterfaceLanguage(), interfaceLanguage);
    host.book = book(u"GEN");
    rizezivor::StylesInfo& styles = host.book->getLibBook()->getStylesInfo();
    styles.setUseDefaults(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from left to right, so a left to right outcome is no change and
        // returns false. Without this, the "rtl" case would leave its direction behind for the
        // next one.
        context->rightToLeftInterface = false;
        host.calls.clear();
        defaults.set(common::CommonFeatureName::APP_LAYOUT_DIRECTION, platform::Value(String(c.setting)));
        interfaceLanguage->setTextDirection(c.rtlInterfaceLanguage ? common::TextDirection::RIGHT_TO_LEFT
                                                                   : common::TextDirection::LEFT_TO_RIGHT);
        EXPECT_EQ(ReadingScreenOrientation::isWritingSystemRTL(*interfaceLanguage), c.rtlInterfaceLanguage);
        styles.setTextDirection(c.rtlText ? common::TextDirection::RIGHT_TO_LEFT : common::TextDirection::LEFT_TO_RIGHT);
        EXPECT_EQ(orientation->adjustRTLOrientation(), c.applied);
        EXPECT_EQ(context->rightToLeftInterface, c.rightToLeft);
        // Guards the back() below, which is undefined on an empty vector. The home button is
        // expected last, even in the cases where no direction was applied.
        ASSERT_FALSE(host.calls.empty());
        EXPECT_EQ(host.calls.back(), "setHomeButtonImage") << "the home button follows in every case";
    }
}

TEST_F(ReadingScreenOrientationTest, TextDirectionWithoutBookOrStylesIsLeftToRight) {
    userLayoutDirection(u"text");
    // Starts from right to left, so that falling back to left to right is a real change: the call
    // returns true and the flag turns false. From left to right the fallback would look the same
    // as doing nothing.
    context->rightToLeftInterface = true;
    EXPECT_TRUE(orientation->adjustRTLOrientation()) << "no book: left to right";
    EXPECT_FALSE(context->rightToLeftInterface);
    host.book = book(u"GEN");
    host.book->getLibBook()->getStylesInfo().setUseDefaults(false);
    host.book->getLibBook()->getStylesInfo().setTextDirection(std::nullopt);
    // The first half left this false, so it is set again for the case of a book whose styles have
    // no direction.
    context->rightToLeftInterface = true;
    EXPECT_TRUE(orientation->adjustRTLOrientation()) << "styles without a direction: left to right";
    EXPECT_FALSE(context->rightToLeftInterface);
}

// A resize comes in three steps: the call itself, then alongside, then completion. The lists are
// cleared between them, so each check shows the work of one step. Going full screen needs a
// picture story, audio and a landscape size together.
TEST_F(ReadingScreenOrientationTest, ResizingAStorybookWithAudioIntoLandscapeGoesFullScreen) {
    host.book = book(u"STY");
    host.book->getLibBook()->setBookType(rizezivor::BookType::PICTURE_STORY);
    host.bookHasAudio = true;
    portraitView();
    // The reading position before the resize. It has to be taken in the first step, because the
    // new layout can move the page.
    host.offset = 120;
    // The decision reads the new size: the root view still has the old one.
    auto transition = orientation->viewWillTransition({1000, 600});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"updateCustomNavBarLayout"}));
    EXPECT_EQ(host.offsetLoad, 120);
    host.calls.clear();
    // Stands for the position being lost during the resize. Completion must still restore 120,
    // which it can only do from the value kept earlier.
    host.offset = 0;
    transition.alongside();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"setAudioOn 1", "hideImageAudioBar 0", "setFullscreen 1",
                                                    "hideCustomNavBar", "hideImageTitleBar 0", "delayedHideAudioBar",
                                                    "updateNavBar", "actionBarVisibleUpdate"}));
    host.calls.clear();
    transition.completion();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"setOffset 120", "updateNavigationBarLayout"}));

    // Back to portrait: full screen is left before anything else, and the storybook bars go.
    host.root = {1000, 600};
    host.calls.clear();
    // The root view is landscape now and the new size portrait, so again only the size passed in
    // can lead to the right choice. No full-screen call follows in alongside, as that was done in
    // this first step.
    transition = orientation->viewWillTransition({600, 1000});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"setFullscreen 0", "updateCustomNavBarLayout"}));
    host.calls.clear();
    transition.alongside();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hideImageAudioBar 1", "hideImageTitleBar 1", "updateNavBar",
                                                    "actionBarVisibleUpdate"}));
}

// The same landscape size and audio as for the storybook, so the type of the book alone makes the
// difference: no audio is turned on and full screen isn't entered.
TEST_F(ReadingScreenOrientationTest, ResizingAnOrdinaryBookHidesTheStorybookBars) {
    host.book = book(u"GEN");
    host.bookHasAudio = true;
    auto transition = orientation->viewWillTransition({1000, 600});
    // Drops the calls of the first step, which this test doesn't check.
    host.calls.clear();
    transition.alongside();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hideImageAudioBar 1", "hideImageTitleBar 1", "updateNavBar",
                                                    "actionBarVisibleUpdate"}));
}

}  // namespace
