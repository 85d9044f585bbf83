#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// One session of the app: its length in whole seconds (a metric), start and end as texts of
/// milliseconds since 1970. It keeps the base event's name.
class AnalyticsEventSession : public AnalyticsEventBase {
public:
    inline static const String KEY_SESSION_DURATION{u"sessionDuration"};
    inline static const String KEY_SESSION_START{u"sessionStart"};
    inline static const String KEY_SESSION_END{u"sessionEnd"};
};

} // namespace common
