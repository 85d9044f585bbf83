#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// A screen was shown. The screen name is a field of its own, not an attribute.
class AnalyticsEventScreenView : public AnalyticsEventBase {
public:
    inline static const String KEY_SCREEN_NAME{u"screenName"};

    String getEventName() const override { return u"wk_screen_view"; }

    /// The screen name, null (absent) until set.
    const String& getScreenName() const { return mScreenName; }
    void setScreenName(const String& name) { mScreenName = name; }
    AnalyticsEventScreenView& withScreenName(const String& name) {
        setScreenName(name);
        return *this;
    }

private:
    String mScreenName;
};

} // namespace common
