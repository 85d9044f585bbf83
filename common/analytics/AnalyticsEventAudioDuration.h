#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// How long the reader listened: a metric in whole seconds, start and end as millisecond texts.
class AnalyticsEventAudioDuration : public AnalyticsEventBase {
public:
    inline static const String KEY_PLAY_DURATION{u"playDuration"};
    inline static const String KEY_PLAY_START{u"playStart"};
    inline static const String KEY_PLAY_END{u"playEnd"};

    String getEventName() const override { return u"wk_audio_duration"; }
};

} // namespace common
