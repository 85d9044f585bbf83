/*
 * Fans each tracking call out to the listeners through one template, dispatch, which asks
 * isEnabled first and then runs the given operation on each listener in list order. The calls are
 * made directly, so an event reference has to stay good only until the last listener returns.
 * Nothing is queued: what comes in while analytics are off is dropped.
 */
#include "common/analytics/AnalyticsManagerCommon.h"

#include "common/config/Analytics.h"

namespace common {

// The order matters: getAnalytics may be asked only once hasAnalytics has said yes, and && stops
// before it otherwise.
bool AnalyticsManagerCommon::isEnabled() { return hasAnalytics() && getAnalytics().isEnabled(); }

template <typename Call>
void AnalyticsManagerCommon::dispatch(Call&& call) {
    if (!isEnabled()) return;
    // Held by reference during the loop, so a listener must not add or remove entries of this list
    // from within its callback.
    const Listeners& listeners = getListeners();
    for (const auto& listener : listeners) call(*listener);
}

// An attribute set while analytics are off is not replayed when they come on.
void AnalyticsManagerCommon::setGlobalAttribute(const String& key, const String& value) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.setGlobalAttribute(key, value); });
}

void AnalyticsManagerCommon::trackScreenView(const AnalyticsEventScreenView& event) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.onScreenView(event); });
}

void AnalyticsManagerCommon::trackAudioPlay(const AnalyticsEventAudioPlay& event) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.onAudioPlay(event); });
}

void AnalyticsManagerCommon::trackAudioDuration(const AnalyticsEventAudioDuration& event) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.onAudioDuration(event); });
}

void AnalyticsManagerCommon::trackShareApp(const AnalyticsEventShareApp& event) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.onShareApp(event); });
}

void AnalyticsManagerCommon::trackShareContent(const AnalyticsEventShareContent& event) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.onShareContent(event); });
}

void AnalyticsManagerCommon::trackAddUser(const AnalyticsEventAddUser& event) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.onAddUser(event); });
}

void AnalyticsManagerCommon::trackRegisterUser(const AnalyticsEventRegisterUser& event) {
    dispatch([&](AnalyticsListenerCommon& listener) { listener.onRegisterUser(event); });
}

void AnalyticsManagerCommon::pauseSession() {
    dispatch([](AnalyticsListenerCommon& listener) { listener.onSessionPause(); });
}

void AnalyticsManagerCommon::resumeSession() {
    dispatch([](AnalyticsListenerCommon& listener) { listener.onSessionResume(); });
}

} // namespace common
