#pragma once

#include "common/lang/TextEnum.h"

namespace app {

/// Values the app's analytics events carry.
struct AnalyticsEvent {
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
};

inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::audio{0};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::image{1};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::imageVideo{2};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::text{3};
inline constexpr AnalyticsEvent::ShareType AnalyticsEvent::ShareType::textVideo{4};

}  // namespace app
