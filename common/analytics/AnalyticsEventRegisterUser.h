#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// A user registered: app name, app version and the user's id.
class AnalyticsEventRegisterUser : public AnalyticsEventBase {
public:
    inline static const String KEY_REG_USER_APP_NAME{u"regUserAppName"};
    inline static const String KEY_REG_USER_APP_VERSION{u"regUserAppVersion"};
    inline static const String KEY_REG_USER_ID{u"regUserId"};

    String getEventName() const override { return u"wk_reg_user"; }
};

} // namespace common
