/*
 * Defines the parameter keys of an analytics provider and fills in defaults for the digest
 * service. Defaults only close gaps: a value already in the map stays, and initParameters discards
 * configured and default values alike.
 */
#include "common/config/AnalyticsProvider.h"

#include "kav/BuildSettings.h"

namespace common {

// These texts are the keys of the parameter map and are matched exactly; after a change here,
// values stored under the old key are no longer found.
const String AnalyticsProvider::ANALYTICS_TRACKING_ID(u"tracking-id");
const String AnalyticsProvider::ANALYTICS_APP_ID(u"app-id");
const String AnalyticsProvider::ANALYTICS_IDENTITY_POOL_ID(u"identity-pool-id");
const String AnalyticsProvider::ANALYTICS_SEND_ONLY_ON_WIFI(u"send-only-on-wifi");
const String AnalyticsProvider::ANALYTICS_BUCKET_ID(u"bucket-id");
const String AnalyticsProvider::ANALYTICS_DIGEST_PERIOD_MINUTES(u"digest-period-minutes");
const String AnalyticsProvider::ANALYTICS_CONFIG_FILE(u"config-file");
const String AnalyticsProvider::ANALYTICS_API_KEY(u"api-key");
const String AnalyticsProvider::ANALYTICS_FACEBOOK_APP_ID(u"facebook-id");
const String AnalyticsProvider::ANALYTICS_MATOMO_URL(u"api-url");
const String AnalyticsProvider::ANALYTICS_MATOMO_SITE_ID(u"site-id");
const String AnalyticsProvider::ANALYTICS_MATOMO_DIMENSION_START(u"dim-start");

const String AnalyticsProvider::VOZO_IDENTITY_POOL_ID(kav::settings::kVozoIdentityPoolId);
const String AnalyticsProvider::VOZO_BUCKET_ID(kav::settings::kVozoBucketId);

AnalyticsProvider::AnalyticsProvider(const String& id) : mId(id) { initParameters(); }

void AnalyticsProvider::initParameters() { mParameters = Parameters(); }

bool AnalyticsProvider::hasParameter(const String& name) const { return mParameters.count(name) > 0; }

// A key that is present with an empty text counts as set, so its value is kept.
void AnalyticsProvider::setParameterIfNotAlready(const String& name, const String& value) {
    if (!hasParameter(name)) mParameters.emplace(name, value);
}

// Each parameter is tested on its own: a provider that has only a bucket keeps it and gains the
// pool and the period. The provider's type is not checked, so the caller must pick the right
// provider.
void AnalyticsProvider::initParametersForVozoIfNotAlready() {
    setParameterIfNotAlready(ANALYTICS_IDENTITY_POOL_ID, VOZO_IDENTITY_POOL_ID);
    setParameterIfNotAlready(ANALYTICS_BUCKET_ID, VOZO_BUCKET_ID);
    // Parameter values are text, so the period of 1440 minutes, one day, is stored as "1440".
    setParameterIfNotAlready(ANALYTICS_DIGEST_PERIOD_MINUTES, String::number(VOZO_DIGEST_PERIOD_MINUTES));
}

} // namespace common
