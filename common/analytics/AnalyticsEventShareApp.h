#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// The app was shared: its name, version and how.
class AnalyticsEventShareApp : public AnalyticsEventBase {
public:
    inline static const String KEY_SHARE_APP_NAME{u"shareAppName"};
    inline static const String KEY_SHARE_APP_VERSION{u"shareAppVersion"};
    inline static const String KEY_SHARE_TYPE{u"shareType"};

    String getEventName() const override { return u"wk_share_app"; }
};

} // namespace common
