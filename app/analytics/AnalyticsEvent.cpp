#include "analytics/AnalyticsEvent.h"

#include <limits>

namespace app {

common::String AnalyticsEvent::getProperty(const common::String& key) const {
    auto found = mProperties.find(key);
    if (found == mProperties.end()) return u"";
    return found->second.text().value_or(common::String(u""));
}

std::int32_t AnalyticsEvent::getMetric(const common::String& key) const {
    auto found = mProperties.find(key);
    if (found == mProperties.end()) return 0;
    auto number = found->second.integer();
    if (!number || *number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(*number);
}

platform::Value AnalyticsEvent::encode() const {
    return platform::Value(platform::ValueDictionary{{u"EventName", platform::Value(mEventName)},
                                                     {u"Properties", platform::Value(mProperties)}});
}

std::optional<AnalyticsEvent> AnalyticsEvent::decode(const platform::Value& archive) {
    const auto* fields = archive.dictionary();
    if (!fields) return std::nullopt;
    auto name = fields->find(u"EventName");
    auto properties = fields->find(u"Properties");
    if (name == fields->end() || !name->second.text() || properties == fields->end() || !properties->second.dictionary())
        return std::nullopt;
    return AnalyticsEvent(*name->second.text(), *properties->second.dictionary());
}

}  // namespace app
