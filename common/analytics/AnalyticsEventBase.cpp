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

AnalyticsEventBase& AnalyticsEventBase::withAttributes(const Attributes& attributes) {
    for (const auto& [key, value] : attributes) mAttributes.insert_or_assign(key, value);
    return *this;
}

AnalyticsEventBase& AnalyticsEventBase::withMetrics(const Metrics& metrics) {
    for (const auto& [key, value] : metrics) mMetrics.insert_or_assign(key, value);
    return *this;
}

String AnalyticsEventBase::getAttribute(const String& key) const {
    auto it = mAttributes.find(key);
    return it == mAttributes.end() ? String() : it->second;
}

const String* AnalyticsEventBase::findAttribute(const String& key) const {
    auto it = mAttributes.find(key);
    return it == mAttributes.end() || it->second.isNull() ? nullptr : &it->second;
}

std::optional<std::int32_t> AnalyticsEventBase::getMetric(const String& key) const {
    auto it = mMetrics.find(key);
    if (it == mMetrics.end()) return std::nullopt;
    return it->second;
}

} // namespace common
