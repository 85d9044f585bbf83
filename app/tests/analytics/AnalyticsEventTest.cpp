// The app's analytics event: the name tables, conversion to the library's events (which values
// become attributes and metrics, and which are left out) and the archive's round trip.
#include "analytics/AnalyticsEvent.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using common::String;
using Type = AnalyticsEvent::AnalyticsEventType;

// Each name goes through the constructor and getAnalyticsEventBase. The lookup is exact:
// WK_SCREEN_VIEW in capitals counts as unknown and falls back to wk_base. A real session gives
// wk_base as well, so the library name alone does not tell a session from an unknown name.
TEST(AnalyticsEventTest, EveryNameBecomesItsLibraryEventAndUnknownNamesASession) {
    // The library's session event keeps the base name; every other kind reports the app's name.
    const std::vector<std::pair<String, String>> cases = {
        {u"wk_audio_play", u"wk_audio_play"},       {u"wk_audio_duration", u"wk_audio_duration"},
        {u"wk_share_app", u"wk_share_app"},         {u"wk_first_run", u"wk_first_run"},
        {u"wk_reg_user", u"wk_reg_user"},           {u"wk_session", u"wk_base"},
        {u"wk_screen_view", u"wk_screen_view"},     {u"wk_share_content", u"wk_share_content"},
        {u"something_else", u"wk_base"},            {u"WK_SCREEN_VIEW", u"wk_base"},
    };
    for (const auto& [name, libraryName] : cases) {
        // The text property rides along in every row, so the copying of attributes is checked for
        // the fallback event too, not just for the named kinds.
        auto event = AnalyticsEvent(name, {{u"a", platform::Value(String(u"x"))}}).getAnalyticsEventBase();
        EXPECT_EQ(event->getEventName(), libraryName) << name.toUtf8();
        EXPECT_EQ(event->getAttribute(u"a"), u"x") << "text properties travel: " << name.toUtf8();
    }
    // Eight of the ten rows above are known names and two are unknown. A new type changes this
    // count and needs its own row.
    EXPECT_EQ(Type::values().size(), 8u);
    EXPECT_EQ(Type::fromString(u"wk_reg_user"), Type::REGISTER_USER);
}

TEST(AnalyticsEventTest, OnlyTextsAndTheTwoDurationNumbersAreCopied) {
    // One property for each case: a number under a duration key, a text, a number under another
    // key, a duration given as text, and a flag. Just the first two cross over, which gives the
    // single metric and single attribute counted below.
    AnalyticsEvent event(u"wk_audio_duration", {{u"playDuration", platform::Value(std::int64_t(42))},
                                                {u"damId", platform::Value(String(u"ENGWEB"))},
                                                {u"count", platform::Value(std::int64_t(3))},
                                                {u"sessionDuration", platform::Value(String(u"17"))},
                                                {u"flag", platform::Value(true)}});
    auto converted = event.getAnalyticsEventBase();
    EXPECT_EQ(converted->getMetric(u"playDuration"), 42);
    EXPECT_EQ(converted->getAttribute(u"damId"), u"ENGWEB");
    EXPECT_FALSE(converted->getMetric(u"count")) << "a number under another key is left out";
    EXPECT_TRUE(converted->getAttribute(u"count").isNull());
    // Text under a duration key falls between the two rules: it is no number, so it gives no
    // metric, and its key keeps it from becoming an attribute.
    EXPECT_FALSE(converted->getMetric(u"sessionDuration")) << "a duration given as digits is left out";
    EXPECT_TRUE(converted->getAttribute(u"sessionDuration").isNull());
    EXPECT_TRUE(converted->getAttribute(u"flag").isNull());
    EXPECT_EQ(converted->getAttributes().size(), 1u);
    EXPECT_EQ(converted->getMetrics().size(), 1u);
    // The app's event still holds what the conversion left out. Its getMetric answers 0 where
    // there is no usable number, so a caller cannot tell that from a real 0.
    EXPECT_EQ(event.getMetric(u"sessionDuration"), 0);
    EXPECT_EQ(event.getProperty(u"sessionDuration"), u"17");
    EXPECT_EQ(event.getProperty(u"playDuration"), u"") << "a number is no text";
    // A metric beyond 32 bits is neither kept nor wrapped.
    AnalyticsEvent huge(u"wk_session", {{u"sessionDuration", platform::Value(std::int64_t(1) << 40)}});
    // The low 32 bits of 2^40 are all zero, so a wrapped value would turn up here as a metric of
    // 0. Checking that the metric is absent tells the two apart.
    EXPECT_FALSE(huge.getAnalyticsEventBase()->getMetric(u"sessionDuration"));
    EXPECT_EQ(huge.getMetric(u"sessionDuration"), 0);
}

TEST(AnalyticsEventTest, AScreenViewTakesItsScreenNameFromTheProperties) {
    auto converted = AnalyticsEvent(u"wk_screen_view", {{u"screenName", platform::Value(String(u"JHN"))}})
                         .getAnalyticsEventBase();
    auto* view = dynamic_cast<common::AnalyticsEventScreenView*>(converted.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getScreenName(), u"JHN");
    EXPECT_EQ(view->getAttribute(u"screenName"), u"JHN") << "kept as an attribute too";
    auto without = AnalyticsEvent(u"wk_screen_view", {}).getAnalyticsEventBase();
    auto* empty = dynamic_cast<common::AnalyticsEventScreenView*>(without.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getScreenName(), u"");
    // A String can be empty or null, and these are different states. A view without the property
    // must report empty text.
    EXPECT_FALSE(empty->getScreenName().isNull());
}

TEST(AnalyticsEventTest, TheArchiveKeepsNameAndPropertiesUnderItsTwoKeys) {
    AnalyticsEvent event(u"wk_session", {{u"sessionDuration", platform::Value(std::int64_t(5))},
                                         {u"sessionStart", platform::Value(String(u"1700000000000"))}});
    const platform::Value archive = event.encode();
    ASSERT_TRUE(archive.dictionary());
    EXPECT_EQ(archive.dictionary()->size(), 2u);
    EXPECT_TRUE(archive.dictionary()->count(u"EventName"));
    EXPECT_TRUE(archive.dictionary()->count(u"Properties"));
    // The properties hold one number and one text made of digits, so the round trip covers both
    // kinds of value.
    EXPECT_EQ(AnalyticsEvent::decode(archive), event);
    // decode gives no event for a value that is no dictionary, nor for a dictionary with a name
    // but no Properties. It does not fill the gap with an empty set.
    EXPECT_FALSE(AnalyticsEvent::decode(platform::Value(String(u"x"))));
    EXPECT_FALSE(AnalyticsEvent::decode(platform::Value(platform::ValueDictionary{{u"EventName", platform::Value(String(u"a"))}})));
}

TEST(AnalyticsEventTest, ShareTypesAreFoundByTheirExactText) {
    EXPECT_EQ(AnalyticsEvent::ShareType::fromString(u"image"), AnalyticsEvent::ShareType::image);
    EXPECT_FALSE(AnalyticsEvent::ShareType::fromString(u"Image"));
    // The text can differ from the C++ name, as textVideo and "text-video" show, so fromString
    // needs the text and its exact case.
    EXPECT_EQ(AnalyticsEvent::ShareType::textVideo.getText(), u"text-video");
    EXPECT_EQ(AnalyticsEvent::CoderKeys::properties.getText(), u"Properties");
}

}  // namespace
}  // namespace app
