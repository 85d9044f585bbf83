#pragma once

#include "analytics/AnalyticsEvent.h"
#include "analytics/AnalyticsQueueFile.h"
#include "analytics/S3TransferClient.h"
#include "analytics/S3Wrapper.h"
#include "ApplicationCommon/Extensions/DateExtensions.h"
#include "common/json/OrderedJsonObject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace app {

/// One digest: the document and how many events it counted; rows is how many queue entries it
/// was built from and last the key of the last of them (they leave the queue once the digest is
/// stored, by that key: entries added meanwhile stay, whatever else left the head).
struct DigestResult {
    std::shared_ptr<common::OrderedJsonObject> digest;
    std::int32_t eventCount = 0;
    std::size_t rows = 0;
    std::int64_t last = 0;
};

/// The work of the digest plug-in for one provider: every event is kept in the provider's queue
/// file, usage sessions run from resume to pause, and once the period has run out (or on the
/// first run) the queued events become one "f1" digest put into the provider's bucket.
/// Compared with a plain port: the period's start is restored from the settings, so periods
/// span launches; the first-run event is queued at initialisation, so a short first launch
/// keeps it; entries leave the queue only after their digest was stored, so a failed upload
/// loses nothing; the period is at least a minute. A digest is made only under the queue's claim
/// to its head, held until its upload ends, so that of two programs over one data folder only
/// one sends the queued events (the other sends what is left once the claim is free). Main
/// thread only, no lock.
class S3DigestEventManager : public S3Wrapper {
public:
    inline static const common::String PREFS_NAME_SUFFIX{u"S3_ANALYTICS"};
    inline static const common::String PREF_DEVICE_ID{u"DEVICE_ID"};
    inline static const common::String PREF_START_DATE{u"START_DATE"};
    inline static const common::String DATE_FORMAT_STRING{u"yyyyMMdd'T'HHmm'Z'"};
    static constexpr std::int32_t kDefaultPeriodMinutes = 1440;

    S3DigestEventManager();
    ~S3DigestEventManager() override = default;
    S3DigestEventManager(const S3DigestEventManager&) = delete;
    S3DigestEventManager& operator=(const S3DigestEventManager&) = delete;

    void onInitialize(const common::String& providerId, const common::String& bucketId,
                      const common::String& digestPeriod, const common::String& poolId);
    void registerProvider();
    void pauseResumeHandler(const common::String& eventName);
    void handleEvent(const common::String& eventName, const platform::ValueDictionary& events);

    bool isFirstRun() const;
    common::String getDeviceId();
    void setSetting(const common::String& key, const common::String& value);
    common::String getSetting_key_defaultValue(const common::String& key, const common::String& defaultValue);
    std::optional<common::String> getSetting_key(const common::String& key) const;
    Date getDigestStartTime();
    void setDigestStartTime(Date date);
    AnalyticsQueueFile& getQueue();
    std::int64_t currentTimeMillis() const;
    common::String getRegion() const;
    void trackSession(bool reset);
    void enqueue(const AnalyticsEvent& event);
    bool checkFirstRun();
    void trySendDigest();
    DigestResult getDigest();
    void setStandardJsonProperties(common::OrderedJsonObject& json);
    common::String getPrefKey(const common::String& key) const;

    void registerS3Provider(const common::String& region, const common::String& poolId,
                            const common::String& providerId) override;
    void sendDigest(const common::String& digest, SendCompletion completion) override;

    // Fields, for the plug-in and tests.
    const common::String& getBucketId() const { return mBucketId; }
    const common::String& getProviderId() const { return mProviderId; }
    std::int32_t getDigestPeriodMinutes() const { return mDigestPeriodMinutes; }
    bool getFirstRun() const { return mFirstRun; }
    const std::optional<Date>& getSessionStartTime() const { return mSessionStartTime; }
    bool isUploading() const { return mUploadingRows > 0; }
    /// Replaces the uploader (the manager itself by default); the caller keeps it alive.
    void setS3Wrapper(S3Wrapper* wrapper) { mS3Wrapper = wrapper; }
    /// Where the identity pool and the store are reached (the public service when empty).
    void setEndpoints(S3Endpoints endpoints) { mEndpoints = std::move(endpoints); }
    /// Replaces the queue (tests); made on first use otherwise.
    void setQueue(std::unique_ptr<AnalyticsQueueFile> queue) { mQueueFile = std::move(queue); }

    /// The clock and the network check; tests replace them.
    std::function<Date()> now;
    std::function<bool()> isConnected;

    /// Reads a date written in DATE_FORMAT_STRING; none for any other text.
    static std::optional<Date> parseDate(const common::String& text);
    /// The period a text asks for: a decimal whole number, at least 1, at most what 32 bits hold.
    static std::optional<std::int32_t> parsePeriod(const common::String& text);

private:
    void onScreenView(const AnalyticsEvent& event);
    void onAudioPlay(const AnalyticsEvent& event);
    void onAudioDuration(const AnalyticsEvent& event);
    void onShareApp(const AnalyticsEvent& event);
    void onRegisterUser(const AnalyticsEvent& event);
    void onSessionPause();
    void onSessionResume();
    void uploadFinished(bool sent, std::int64_t last);

    common::String mBucketId{u""};
    common::String mProviderId{u""};
    std::int32_t mDigestPeriodMinutes = kDefaultPeriodMinutes;
    common::String mIdentityPoolId{u""};
    std::unique_ptr<AnalyticsQueueFile> mQueueFile;
    std::optional<Date> mDigestStartTime;
    std::optional<Date> mSessionStartTime;
    bool mFirstRun = false;
    std::optional<common::String> mDeviceId;
    S3Wrapper* mS3Wrapper = nullptr;
    S3Endpoints mEndpoints;
    /// Entries of the digest being uploaded; no second digest starts meanwhile.
    std::size_t mUploadingRows = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app
