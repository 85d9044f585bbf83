#pragma once

#include "common/analytics/AnalyticsListenerCommon.h"

#include <memory>
#include <vector>

namespace common {

class Analytics;

/// Base of an analytics manager: while analytics are on, passes every event, global attribute
/// and session change to each listener in order, the very event object it was given. A
/// listener's failure ends the dispatch and reaches the caller. No lock: one thread at a time.
class AnalyticsManagerCommon {
public:
    using Listeners = std::vector<std::shared_ptr<AnalyticsListenerCommon>>;

    AnalyticsManagerCommon() = default;
    virtual ~AnalyticsManagerCommon() = default;

    /// The listeners to tell, in calling order, without empty entries.
    virtual const Listeners& getListeners() = 0;

    void setGlobalAttribute(const String& key, const String& value);
    void trackScreenView(const AnalyticsEventScreenView& event);
    void trackAudioPlay(const AnalyticsEventAudioPlay& event);
    void trackAudioDuration(const AnalyticsEventAudioDuration& event);
    void trackShareApp(const AnalyticsEventShareApp& event);
    void trackShareContent(const AnalyticsEventShareContent& event);
    void trackAddUser(const AnalyticsEventAddUser& event);
    void trackRegisterUser(const AnalyticsEventRegisterUser& event);
    void pauseSession();
    void resumeSession();

protected:
    /// The publication's analytics settings; asked only when hasAnalytics is true.
    virtual const Analytics& getAnalytics() = 0;
    virtual bool hasAnalytics() = 0;

private:
    bool isEnabled();
    /// Calls the operation on every listener when analytics are on.
    template <typename Call>
    void dispatch(Call&& call);
};

} // namespace common
