/*
 * Drives the app delegate through launch, links, remote payloads, notifications and scene set-up,
 * and checks what it hands on. Two recorders take the place of the link handler and the
 * notification lists, and a fake notification centre is made the current one around each test.
 * Calls go either straight to the delegate or through the centre, which reaches the delegate only
 * after it has registered, at launch or by notificationRegister. The recorders append to plain
 * lists, so a test that repeats a call must clear them or count on.
 */
#include "interfaces/AppDelegate.h"
#include "ApplicationCommon/SupportFolders.h"
#include "../support/LogLines.h"
#include "interfaces/PageLoading.h"
#include "../support/TempDataHome.h"
#include "platform/ui/FakeLocalNotifications.h"

#include <gtest/gtest.h>

#include <fstream>

namespace app {
namespace {

/// Records what the delegate hands on, and answers links with a set answer.
class RecordingDeepLinks : public DeepLinkHandling {
public:
    // Stored as an optional, so a launch without options can be told from one with an empty
    // dictionary.
    void setupBranchSDK(const std::optional<platform::ValueDictionary>& options) override {
        setups.push_back(options);
    }
    // Both kinds of link are added to the same list, in the order they arrive, and get the same
    // answer.
    bool deepLinkURIReceived(const common::String& url, const platform::ValueDictionary&) override {
        urls.push_back(url);
        return answer;
    }
    bool deepLinkURLReceived(const UserActivity& activity) override {
        urls.push_back(activity.webpageUrl);
        return answer;
    }
    void handlePushNotifications(const platform::ValueDictionary& payload) override { payloads.push_back(payload); }
    // The category comes first in the recorded text: identifier "v1" of category "vod" is kept as
    // "vod/v1".
    void goToNotificationReference(const common::String& identifier, const common::String& category) override {
        references.push_back(category + u"/" + identifier);
    }

    bool answer = false;
    std::vector<std::optional<platform::ValueDictionary>> setups;
    std::vector<common::String> urls;
    std::vector<platform::ValueDictionary> payloads;
    std::vector<common::String> references;
};

class RecordingLists : public NotificationListsReset {
public:
    // The flag is kept and not just the call, since a reset that initializes differs from one that
    // does not.
    void resetUserNotificationLists_initialize(bool initialize) override { resets.push_back(initialize); }
    std::vector<bool> resets;
};

class AppDelegateTest : public testing::Test {
protected:
    void SetUp() override { platform::LocalNotifications::setCurrent(&centre); }
    // Runs before the fixture's members are destroyed, so nobody can reach the centre through the
    // current pointer once it is gone.
    void TearDown() override { platform::LocalNotifications::setCurrent(nullptr); }

    TempDataHome home;
    platform::FakeLocalNotifications centre;
    RecordingDeepLinks links;
    RecordingLists lists;
    // Declared last because it takes pointers to links and lists: members are built in order and
    // destroyed in reverse, so both outlive the delegate.
    AppDelegate delegate{&links, &lists};
};

TEST_F(AppDelegateTest, LaunchRegistersExactlyTheThreeCategoriesAndSetsUpLinks) {
    // A category is already present, so the equality check below shows that registering replaces
    // the set and does not add to it.
    centre.setCategories({u"old"});
    LogLines log;
    EXPECT_TRUE(delegate.didFinishLaunching(std::nullopt));
    EXPECT_EQ(centre.categories(), (std::set<common::String>{u"vod", u"daily", u"plan"}));
    EXPECT_EQ(centre.delegate(), &delegate);
    EXPECT_EQ(log.count("AppDelegate Registering as notification delegate"), 1);
    ASSERT_EQ(links.setups.size(), 1u);
    EXPECT_FALSE(links.setups[0]) << "absent launch options stay absent";

    platform::ValueDictionary options{{u"url", platform::Value(u"x-w://a")}};
    // A second launch on the same delegate; its options are appended as entry 1.
    EXPECT_TRUE(delegate.didFinishLaunching(options));
    ASSERT_EQ(links.setups.size(), 2u);
    EXPECT_EQ(links.setups[1], options);
}

TEST_F(AppDelegateTest, LaunchRemovesPageFilesOfEarlierRuns) {
    // Asking for the folder is enough to have it there, so the files below can be written straight
    // away.
    std::optional<std::filesystem::path> folder = pageFileFolder();
    ASSERT_TRUE(folder);
    // "CA", eight letters or digits and ".html" is the form of a page file, so this one counts as
    // left over; the style sheet does not match and must stay.
    std::ofstream(*folder / "CAabcdefgh.html") << "left over";
    std::ofstream(*folder / "style.css") << "p{}";
    delegate.didFinishLaunching(std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(*folder / "CAabcdefgh.html"));
    EXPECT_TRUE(std::filesystem::exists(*folder / "style.css"));
}

TEST_F(AppDelegateTest, LinksAnswerWhatTheDeepLinkHandlerAnswers) {
    for (bool answer : {true, false}) {
        links.answer = answer;
        EXPECT_EQ(delegate.openUrl(u"x-w://open", {}), answer);
        bool restored = false;
        // The restoration callback must not be run whether the link was taken or not. Two rounds
        // with two links each give the four recorded addresses.
        EXPECT_EQ(delegate.continueUserActivity({u"https://example.org/a"}, [&] { restored = true; }), answer);
        EXPECT_FALSE(restored);
    }
    EXPECT_EQ(links.urls.size(), 4u);
    // With no handler at all both kinds of link are answered with false, and an empty restoration
    // callback is accepted.
    AppDelegate alone;
    EXPECT_FALSE(alone.openUrl(u"x-w://open", {}));
    EXPECT_FALSE(alone.continueUserActivity({u"https://example.org/a"}, {}));
}

TEST_F(AppDelegateTest, RemotePayloadsGoToTheHandlerAndReportNoData) {
    std::vector<FetchResult> results;
    delegate.didReceiveRemoteNotification({{u"k", platform::Value(1)}}, [&](FetchResult r) { results.push_back(r); });
    ASSERT_EQ(links.payloads.size(), 1u);
    // Comparing the whole list checks the number of calls as well as the value: the completion
    // runs exactly once.
    EXPECT_EQ(results, std::vector<FetchResult>{FetchResult::NoData});
}

TEST_F(AppDelegateTest, TappedNotificationsByCategory) {
    struct Case {
        const char16_t* category;
        const char* logLine;
        bool opensReference;
        bool resetsLists;
    };
    // Only "plan" both opens a reference and resets the lists. "daily", though a registered
    // category, is treated just like an unknown one.
    const Case cases[] = {
        {u"vod", "userNotificationCenter:didReceive: Verse of the day notification received", true, false},
        {u"plan", "userNotificationCenter:didReceive: Plan reminder notification received", true, true},
        {u"daily", "userNotificationCenter:didReceive: Other notification received", false, false},
        {u"unknown", "userNotificationCenter:didReceive: Other notification received", false, false},
    };
    // The calls in the loop go straight to the delegate; it is the activation through the centre
    // at the end that depends on this registration.
    delegate.notificationRegister();
    for (const Case& c : cases) {
        // Cleared in each round, and the log is new as well, so every check sees the effects of
        // one tap only.
        links.references.clear();
        lists.resets.clear();
        LogLines log;
        int completions = 0;
        delegate.didReceive({u"id-7", c.category}, [&] {
            ++completions;
            EXPECT_EQ(links.references.empty(), !c.opensReference) << "the completion comes after the hand-over";
        });
        EXPECT_EQ(completions, 1) << common::String(c.category);
        EXPECT_EQ(log.count(c.logLine), 1) << common::String(c.category);
        EXPECT_EQ(links.references, c.opensReference ? std::vector<common::String>{common::String(c.category) + u"/id-7"}
                                                     : std::vector<common::String>{});
        // A plan tap asks for exactly one reset, with false; the other categories ask for none.
        EXPECT_EQ(lists.resets, c.resetsLists ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(log.count("identifier: id-7"), c.resetsLists ? 1 : 0);
    }
    // Through the centre: an activation reaches the registered delegate.
    links.references.clear();
    centre.activate({u"v1", u"vod"});
    EXPECT_EQ(links.references, std::vector<common::String>{u"vod/v1"});
}

TEST_F(AppDelegateTest, NotificationsInFrontAreShownAsBannerListAndSound) {
    delegate.notificationRegister();
    // Tells the centre that the app is in front, the case in which a notification sent through it
    // is shown by way of the delegate.
    centre.setForegroundCheck([] { return true; });
    for (const char16_t* category : {u"vod", u"plan", u"daily"}) {
        LogLines log;
        unsigned options = delegate.willPresent({u"n1", category, u"title", u"body"});
        EXPECT_EQ(options, platform::PresentBanner | platform::PresentList | platform::PresentSound);
        EXPECT_EQ(log.count("userNotificationCenter:willPresent:"), 1);
    }
    centre.send({u"n2", u"plan", u"Plan", u"Read today"});
    // The direct willPresent calls above showed nothing themselves; only the one sent through the
    // centre is counted.
    ASSERT_EQ(centre.shown().size(), 1u);
    EXPECT_EQ(centre.shown()[0].identifier, u"n2");
}

TEST_F(AppDelegateTest, AGoneDelegateLeavesNoDanglingRegistration) {
    {
        // Lives in its own block so that it is destroyed while the centre is still current: its
        // end must withdraw the registration, or the activation below would call a dead object.
        AppDelegate shortLived;
        shortLived.notificationRegister();
        EXPECT_EQ(centre.delegate(), &shortLived);
    }
    EXPECT_EQ(centre.delegate(), nullptr);
    centre.activate({u"v1", u"vod"});  // reaches nobody, and nothing breaks
}

TEST_F(AppDelegateTest, OrientationsAndSceneConfiguration) {
    // 30 is 2 + 4 + 8 + 16, one bit for each orientation. The lock replaces the whole mask, so a
    // lock of 2 leaves that single bit.
    EXPECT_EQ(delegate.supportedInterfaceOrientations(), 30u) << "all four orientations, upside down included";
    delegate.setOrientationLock(2);
    int window = 0;
    // The window makes no difference: some address, nullptr and no argument are all accepted, and
    // the lock decides.
    EXPECT_EQ(delegate.supportedInterfaceOrientations(&window), 2u);
    EXPECT_EQ(delegate.supportedInterfaceOrientations(nullptr), 2u);
    // The role is handed back as given, while the configuration's name is constant.
    SceneConfiguration configuration = delegate.configurationForConnecting(u"windowApplication");
    EXPECT_EQ(configuration.name, u"Default Configuration");
    EXPECT_EQ(configuration.role, u"windowApplication");
}

}  // namespace
}  // namespace app
