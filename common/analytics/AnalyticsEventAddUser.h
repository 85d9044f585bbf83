#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// An administrator added a user: app name, app version and the administrator's id, carried as
/// attributes like the keys of the registration event.
class AnalyticsEventAddUser : public AnalyticsEventBase {
public:
    inline static const String KEY_ADD_USER_APP_NAME{u"addUserAppName"};
    inline static const String KEY_ADD_USER_APP_VERSION{u"addUserAppVersion"};
    inline static const String KEY_ADD_USER_ADMIN_ID{u"addUserAdminId"};

    String getEventName() const override { return u"wk_add_user"; }
};

} // namespace common
