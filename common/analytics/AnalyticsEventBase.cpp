#include "common/analytics/AnalyticsEventBase.h"

namespace common {

String AnalyticsEventBase::getEventName() const { return u"wk_base"; }

AnalyticsEventBase& AnalyticsEventBase::withAttribute(const String& key, const String& value) {
    mAttributes.insert_or_assign(key, value);
    return *this;
}

AnalyticsEventBase& AnalyticsEventBase::withMetric(const String& key, std::int32_t value) {
    mMetrics.insert_or_assign(key, value);
    return *this;
}

} // namespace common
