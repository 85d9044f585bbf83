#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// Chapter audio started; "access" is "server" for audio from a server.
class AnalyticsEventAudioPlay : public AnalyticsEventBase {
public:
    inline static const String KEY_ACCESS{u"access"};

    String getEventName() const override { return u"wk_audio_play"; }
};

} // namespace common
