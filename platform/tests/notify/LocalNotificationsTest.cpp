/*
 * Checks on a fake centre when a sent notification shows and how an activation reaches the
 * delegate. In the background a notification shows without a question; in front, the options
 * returned by the delegate decide. The recording delegate keeps what it was asked and told, so
 * each test can compare that with what the centre shows. The last test also swaps the current
 * centre and restores the default.
 */
#include "platform/ui/FakeLocalNotifications.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class RecordingDelegate : public LocalNotificationsDelegate {
public:
    unsigned willPresent(const LocalNotification& notification) override {
        presented.push_back(notification.identifier);
        return options;
    }
    void didReceive(const NotificationResponse& response, std::function<void()> completion) override {
        received.push_back(response.category + u"/" + response.identifier);
        completion();
    }

    unsigned options = PresentBanner | PresentList | PresentSound;
    std::vector<common::String> presented;
    std::vector<common::String> received;
};

TEST(LocalNotificationsTest, InFrontTheDelegateDecidesWhetherANotificationShows) {
    struct Case {
        const char* name;
        bool foreground;
        unsigned options;
        bool asked;
        bool shown;
    };
    // In front, a banner or a list entry counts as shown, while sound alone doesn't: PresentSound
    // gives asked true and shown false. In the background the delegate isn't asked, so its options
    // of 0 hide nothing.
    const Case cases[] = {
        {"in the background", false, 0, false, true},
        {"in front, banner", true, PresentBanner, true, true},
        {"in front, list only", true, PresentList, true, true},
        {"in front, sound only", true, PresentSound, true, false},
        {"in front, nothing", true, 0, true, false},
    };
    for (const Case& c : cases) {
        FakeLocalNotifications centre;
        RecordingDelegate delegate;
        delegate.options = c.options;
        centre.setDelegate(&delegate);
        centre.setForegroundCheck([&] { return c.foreground; });
        centre.send({u"n1", u"vod", u"Verse", u"text"});
        EXPECT_EQ(delegate.presented.size(), c.asked ? 1u : 0u) << c.name;
        EXPECT_EQ(centre.shown().size(), c.shown ? 1u : 0u) << c.name;
    }
    // Without a delegate everything shows.
    FakeLocalNotifications centre;
    centre.setForegroundCheck([] { return true; });
    centre.send({u"n2", u"daily", u"t", u"b"});
    EXPECT_EQ(centre.shown().size(), 1u);
}

TEST(LocalNotificationsTest, ActivationsReachTheDelegateAndTheCurrentCentreCanBeReplaced) {
    FakeLocalNotifications centre;
    centre.activate({u"lost", u"vod"});  // no delegate: nothing happens
    RecordingDelegate delegate;
    centre.setDelegate(&delegate);
    centre.activate({u"id-1", u"plan"});
    EXPECT_EQ(delegate.received, std::vector<common::String>{u"plan/id-1"});

    // Kept to prove below that setting null brings back this very object, not merely another
    // default.
    LocalNotifications& standIn = LocalNotifications::current();
    LocalNotifications::setCurrent(&centre);
    EXPECT_EQ(&LocalNotifications::current(), &centre);
    LocalNotifications::setCurrent(nullptr);
    EXPECT_EQ(&LocalNotifications::current(), &standIn);
}

}  // namespace
}  // namespace platform
