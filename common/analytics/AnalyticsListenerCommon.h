/*
 * Declares the callbacks through which AnalyticsManagerCommon hands events to a service, one per
 * tracking call. They are pure virtual, so a new one must be implemented in every concrete
 * listener.
 */
#pragma once

#include "common/analytics/AnalyticsEventAddUser.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsEventShareContent.h"

namespace common {

/// One analytics service: it receives every event and session change and forwards them in its
/// own way.
class AnalyticsListenerCommon {
public:
    virtual ~AnalyticsListenerCommon() = default;

    // Arrives as a separate call, not inside an event, so a listener that wants it on later events
    // has to keep it.
    virtual void setGlobalAttribute(const String& key, const String& value) = 0;
    // The event is borrowed for the call; a listener that works on it later needs its own copy.
    virtual void onScreenView(const AnalyticsEventScreenView& event) = 0;
    virtual void onAudioPlay(const AnalyticsEventAudioPlay& event) = 0;
    virtual void onAudioDuration(const AnalyticsEventAudioDuration& event) = 0;
    virtual void onShareApp(const AnalyticsEventShareApp& event) = 0;
    virtual void onShareContent(const AnalyticsEventShareContent& event) = 0;
    virtual void onAddUser(const AnalyticsEventAddUser& event) = 0;
    virtual void onRegisterUser(const AnalyticsEventRegisterUser& event) = 0;
    virtual void onSessionPause() = 0;
    virtual void onSessionResume() = 0;
};

} // namespace common
