#include "common/analytics/AnalyticsEventAddUser.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventFirstRun.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsEventShareContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace common {
namespace {

TEST(AnalyticsEventsTest, EveryKindHasItsNameAndStartsEmpty) {
    struct Case {
        std::shared_ptr<AnalyticsEventBase> event;
        const char16_t* name;
    };
    const Case cases[] = {
        {std::make_shared<AnalyticsEventBase>(), u"wk_base"},
        {std::make_shared<AnalyticsEventAudioPlay>(), u"wk_audio_play"},
        {std::make_shared<AnalyticsEventScreenView>(), u"wk_screen_view"},
        {std::make_shared<AnalyticsEventShareContent>(), u"wk_share_content"},
        {std::make_shared<AnalyticsEventSession>(), u"wk_base"},
        {std::make_shared<AnalyticsEventFirstRun>(), u"wk_first_run"},
        {std::make_shared<AnalyticsEventAudioDuration>(), u"wk_audio_duration"},
        {std::make_shared<AnalyticsEventShareApp>(), u"wk_share_app"},
        {std::make_shared<AnalyticsEventRegisterUser>(), u"wk_reg_user"},
        {std::make_shared<AnalyticsEventAddUser>(), u"wk_add_user"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event->getEventName(), c.name);
        EXPECT_TRUE(c.event->getAttributes().empty()) << String(c.name).toUtf8();
        EXPECT_TRUE(c.event->getMetrics().empty()) << String(c.name).toUtf8();
    }
}

TEST(AnalyticsEventsTest, KeysAreTheNamesTheServicesRead) {
    struct Case {
        const String& key;
        const char16_t* text;
    };
    const Case cases[] = {
        {AnalyticsEventBase::KEY_BOOK_COLLECTION, u"bookCol"}, {AnalyticsEventBase::KEY_DAMID, u"damId"},
        {AnalyticsEventSession::KEY_SESSION_DURATION, u"sessionDuration"},
        {AnalyticsEventSession::KEY_SESSION_START, u"sessionStart"},
        {AnalyticsEventSession::KEY_SESSION_END, u"sessionEnd"},
        {AnalyticsEventAddUser::KEY_ADD_USER_APP_NAME, u"addUserAppName"},
        {AnalyticsEventAddUser::KEY_ADD_USER_APP_VERSION, u"addUserAppVersion"},
        {AnalyticsEventAddUser::KEY_ADD_USER_ADMIN_ID, u"addUserAdminId"},
        {AnalyticsEventScreenView::KEY_SCREEN_NAME, u"screenName"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.text);
}

TEST(AnalyticsEventsTest, ChainedCallsFillOneEventAndViewsFollowIt) {
    AnalyticsEventAudioDuration event;
    const auto& attributes = event.getAttributes();
    const auto& metrics = event.getMetrics();
    static_assert(std::is_const_v<std::remove_reference_t<decltype(event.getAttributes())>>,
                  "the attribute view refuses changes");

    AnalyticsEventBase& same = event.withAttribute(u"bookId", u"JHN")
                                   .withMetric(AnalyticsEventAudioDuration::KEY_PLAY_DURATION, 42)
                                   .withAttributes({{u"bookId", u"MRK"}, {u"chapter", u"3"}})
                                   .withMetrics({{u"extra", -1}});
    EXPECT_EQ(&same, &event);
    EXPECT_EQ(attributes.size(), 2u); // the replaced key counts once
    EXPECT_EQ(event.getAttribute(u"bookId"), u"MRK");
    EXPECT_EQ(metrics.size(), 2u);
    EXPECT_EQ(event.getMetric(u"playDuration"), 42);
    EXPECT_TRUE(event.getAttribute(u"never").isNull());
    EXPECT_FALSE(event.getMetric(u"never").has_value());
}

TEST(AnalyticsEventsTest, ScreenNameIsNoAttribute) {
    AnalyticsEventScreenView event;
    EXPECT_TRUE(event.getScreenName().isNull());
    EXPECT_EQ(&event.withScreenName(u"Contents"), &event);
    EXPECT_EQ(event.getScreenName(), u"Contents");
    EXPECT_TRUE(event.getAttributes().empty());
}

} // namespace
} // namespace common
