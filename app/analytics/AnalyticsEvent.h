#pragma once

#include "common/lang/TextEnum.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {
class AnalyticsEventBase;
}

namespace app {

/// One analytics event as the digest manager keeps it: a name and its properties (texts, and
/// whole numbers for the durations). Archived as a dictionary of "EventName" and "Properties",
/// the form in which it waits in the queue file.
class AnalyticsEvent {
public:
    AnalyticsEvent(common::String eventName, platform::ValueDictionary properties)
        : mEventName(std::move(eventName)), mProperties(std::move(properties)) {}

    const common::String& getEventName() const { return mEventName; }
    const platform::ValueDictionary& getProperties() const { return mProperties; }
    /// The text under the key; "" when absent or not a text.
    common::String getProperty(const common::String& key) const;
    /// The whole number under the key when it fits in 32 bits; 0 otherwise.
    std::int32_t getMetric(const common::String& key) const;

    platform::Value encode() const;
    /// None when the archive lacks the text "EventName" or the dictionary "Properties".
    static std::optional<AnalyticsEvent> decode(const platform::Value& archive);

    bool operator==(const AnalyticsEvent&) const = default;

    /// A new library event for the name (a session event for an unknown name) holding the text
    /// properties as attributes and the two durations as metrics; other values are left out.
    std::unique_ptr<common::AnalyticsEventBase> getAnalyticsEventBase() const;

    /// The names of the events the app posts and the digest manager makes.
    class AnalyticsEventType : public common::TextEnum<AnalyticsEventType> {
        KAV_TEXT_ENUM(AnalyticsEventType)
        static constexpr common::EnumEntry kEntries[] = {
            {"AUDIO_PLAY", u"wk_audio_play"},     {"AUDIO_DURATION", u"wk_audio_duration"},
            {"SHARE_APP", u"wk_share_app"},       {"FIRST_RUN", u"wk_first_run"},
            {"REGISTER_USER", u"wk_reg_user"},    {"SESSION", u"wk_session"},
            {"SCREEN_VIEW", u"wk_screen_view"},   {"SHARE_CONTENT", u"wk_share_content"},
        };
        static const AnalyticsEventType AUDIO_PLAY;
        static const AnalyticsEventType AUDIO_DURATION;
        static const AnalyticsEventType SHARE_APP;
        static const AnalyticsEventType FIRST_RUN;
        static const AnalyticsEventType REGISTER_USER;
        static const AnalyticsEventType SESSION;
        static const AnalyticsEventType SCREEN_VIEW;
        static const AnalyticsEventType SHARE_CONTENT;
    };

    /// The archive's keys.
    class CoderKeys : public common::TextEnum<CoderKeys> {
        KAV_TEXT_ENUM(CoderKeys)
        static constexpr common::EnumEntry kEntries[] = {{"eventName", u"EventName"}, {"properties", u"Properties"}};
        static const CoderKeys eventName;
        static const CoderKeys properties;
    };

    /// What kind of content was shared.
    class ShareType : public common::TextEnum<ShareType> {
        KAV_TEXT_ENUM(ShareType)
        static constexpr common::EnumEntry kEntries[] = {
            {"audio", u"audio"},
            {"image", u"image"},
            {"imageVideo", u"image-video"},
            {"text", u"text"},
            {"textVideo", u"text-video"},
        };
        static const ShareType audio;
        static const ShareType image;
        static const ShareType imageVideo;
        static const ShareType text;
        static const ShareType textVideo;
    };

private:
    std::unique_ptr<common::AnalyticsEventBase> makeLibraryEvent() const;

    common::String mEventName;
    platform::ValueDictionary mProperties;
};

inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::AUDIO_PLAY{0};
inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::AUDIO_DURATION{1};
inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::SHARE_APP{2};
inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::FIRST_RUN{3};
inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::REGISTER_USER{4};
inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::SESSION{5};
inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::SCREEN_VIEW{6};
inline constexpr AnalyticsEvent::AnalyticsEventType AnalyticsEvent::AnalyticsEventType::SHARE_CONTENT{7};
inline constexpr AnalyticsEvent::CoderKeys AnalyticsEvent::CoderKeys::eventName{0};
inline constexpr AnalyticsEvent::CoderKeys AnalyticsEvent::CoderKeys::properties{1};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::audio{0};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::image{1};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::imageVideo{2};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::text{3};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::textVideo{4};

}  // namespace app
