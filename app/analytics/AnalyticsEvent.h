#pragma once

#include "common/lang/TextEnum.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>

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
    common::String mEventName;
    platform::ValueDictionary mProperties;
};

inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::audio{0};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::image{1};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::imageVideo{2};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::text{3};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::textVideo{4};

}  // namespace app
