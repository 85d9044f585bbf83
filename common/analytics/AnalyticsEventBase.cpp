#include "common/analytics/AnalyticsEventBase.h"

namespace common {

String AnalyticsEventBase::getEventName() const { return u"wk_base"; }

AnalyticsEventBase& AnalyticsEventBase::withAttribute(const String& key, const String& value) {
    mAttributes.set(key, value);
    return *this;
}

AnalyticsEventBase& AnalyticsEventBase::withMetric(const String& key, std::int32_t value) {
    mMetrics.set(key, value);
    return *this;
}

AnalyticsEventBase& AnalyticsEventBase::withAttributes(const Attributes& attributes) {
    mAttributes.setAll(attributes);
    return *this;
}

AnalyticsEventBase& AnalyticsEventBase::withMetrics(const Metrics& metrics) {
    mMetrics.setAll(metrics);
    return *this;
}

String AnalyticsEventBase::getAttribute(const String& key) const { return mAttributes.get(key); }

} // namespace common
