#pragma once

#include "common/analytics/AnalyticsEventBase.h"

namespace common {

/// Content was shared; "contentType" says what kind.
class AnalyticsEventShareContent : public AnalyticsEventBase {
public:
    inline static const String KEY_CONTENT_TYPE{u"contentType"};

    String getEventName() const override { return u"wk_share_content"; }
};

} // namespace common
