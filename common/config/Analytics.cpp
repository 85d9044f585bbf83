/*
 * Derives the minimum Android level from the analytics providers: each provider's type is matched
 * against a fixed table, and the matches are collected so that the highest can be picked. The
 * on/off switch plays no part in the result.
 */
#include "common/config/Analytics.h"

#include "common/android/AndroidMinSDKs.h"

namespace common {

namespace {

struct MinSdkNeed {
    AnalyticsProviderType type;
    std::int32_t api;
    const char16_t* reason;
};

// Matomo needs no particular level and has no row.
constexpr MinSdkNeed kMinSdkNeeds[] = {
    {AnalyticsProviderType::FIREBASE, 16, u"Firebase"},
    {AnalyticsProviderType::VOZO_DIGEST, 14, u"VOZO Digest Analytics"},
    {AnalyticsProviderType::S3_DIGEST, 14, u"S3 Digest Analytics"},
    {AnalyticsProviderType::AMPLITUDE, 14, u"Amplitude Analytics"},
    {AnalyticsProviderType::FACEBOOK, 15, u"Facebook Analytics"},
};

} // namespace

std::shared_ptr<AndroidMinSDK> Analytics::getAndroidMinSdk() const {
    AndroidMinSDKs sdks;
    for (const auto& provider : mProviders) {
        const auto& type = provider->getType();
        // The type is dereferenced below, so a provider without one must be skipped first.
        if (!type) continue;
        for (const MinSdkNeed& need : kMinSdkNeeds) {
            // Firebase with Facebook adds 16 and 15, so 16 is the result. Adding in provider order
            // lets the earliest reason win a tie.
            if (need.type == *type) sdks.add(need.api, String(need.reason));
        }
    }
    return sdks.getMaxSDK();
}

} // namespace common
