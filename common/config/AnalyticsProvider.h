#pragma once

#include "common/config/AnalyticsProviderType.h"
#include "common/text/String.h"

#include <optional>
#include <unordered_map>

namespace common {

/// One analytics provider of an app definition: id, display name, type and named parameters.
///
/// Parameter values are publication settings that may hold keys (such as "api-key"); they are
/// handed on to the analytics listeners only and never go into a log line or an error text.
class AnalyticsProvider {
public:
    using Parameters = std::unordered_map<String, String>;

    static const String ANALYTICS_TRACKING_ID;
    static const String ANALYTICS_APP_ID;
    static const String ANALYTICS_IDENTITY_POOL_ID;
    static const String ANALYTICS_SEND_ONLY_ON_WIFI;
    static const String ANALYTICS_BUCKET_ID;
    static const String ANALYTICS_DIGEST_PERIOD_MINUTES;
    static const String ANALYTICS_CONFIG_FILE;
    static const String ANALYTICS_API_KEY;
    static const String ANALYTICS_FACEBOOK_APP_ID;
    static const String ANALYTICS_MATOMO_URL;
    static const String ANALYTICS_MATOMO_SITE_ID;
    static const String ANALYTICS_MATOMO_DIMENSION_START;

    /// Default upload target of the VOZO digest service; values come from the build settings.
    static const String VOZO_IDENTITY_POOL_ID;
    static const String VOZO_BUCKET_ID;
    static constexpr int VOZO_DIGEST_PERIOD_MINUTES = 1440;

    /// A provider with the id, no name, no type and no parameters.
    explicit AnalyticsProvider(const String& id);

    /// Replaces the parameters by an empty map.
    void initParameters();

    const String& getId() const { return mId; }
    void setId(const String& id) { mId = id; }
    const String& getName() const { return mName; }
    void setName(const String& name) { mName = name; }
    const std::optional<AnalyticsProviderType>& getType() const { return mType; }
    void setType(std::optional<AnalyticsProviderType> type) { mType = type; }

    /// The map itself: the app definition reader fills it, the analytics manager reads it.
    Parameters& getParameters() { return mParameters; }
    const Parameters& getParameters() const { return mParameters; }
    /// True when the name is a key of the map, whatever its value.
    bool hasParameter(const String& name) const;
    /// Puts the pair into the map unless the name is already there.
    void setParameterIfNotAlready(const String& name, const String& value);
    /// Gives the digest service's identity pool, bucket and period where they are not set.
    void initParametersForVozoIfNotAlready();

private:
    String mId;
    String mName;
    std::optional<AnalyticsProviderType> mType;
    Parameters mParameters;
};

} // namespace common
