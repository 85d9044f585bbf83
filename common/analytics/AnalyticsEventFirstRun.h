#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// The app ran for the first time on this device.
class AnalyticsEventFirstRun : public AnalyticsEventBase {
public:
    String getEventName() const override { return u"wk_first_run"; }
};

} // namespace common
