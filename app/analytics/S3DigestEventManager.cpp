#include "analytics/S3DigestEventManager.h"

#include "analytics/AnalyticsQueueFileImpl.h"
#include "ApplicationCommon/BundleInfo.h"
#include "ApplicationCommon/SupportFolders.h"
#include "Downloads/DownloadManager.h"
#include "common/analytics/AnalyticsDigest.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/RandomUuid.h"
#include "platform/core/UserDefaults.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

namespace app {

namespace {

using Type = AnalyticsEvent::AnalyticsEventType;

std::string utf8(const common::String& text) { return text.isNull() ? std::string() : text.toUtf8(); }

}  // namespace

S3DigestEventManager::S3DigestEventManager()
    : now([] { return Date::now(); }),
      isConnected([] { return DownloadManager::sharedInstance().isConnectedToNetwork(false); }) {}

std::optional<std::int32_t> S3DigestEventManager::parsePeriod(const common::String& text) {
    if (text.isNull()) return std::nullopt;
    const std::string digits = text.toUtf8();
    std::size_t at = (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) ? 1 : 0;
    if (at == digits.size()) return std::nullopt;
    long long value = 0;
    for (std::size_t i = at; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
        value = std::min<long long>(value * 10 + (digits[i] - '0'), std::numeric_limits<std::int32_t>::max());
    }
    if (digits[0] == '-') value = -value;
    // A period of 0 or less would send a digest for every event.
    return static_cast<std::int32_t>(std::max<long long>(value, 1));
}

std::optional<Date> S3DigestEventManager::parseDate(const common::String& text) {
    if (text.isNull() || text.length() != 14) return std::nullopt;
    const std::string s = text.toUtf8();
    if (s[8] != 'T' || s[13] != 'Z') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    std::tm fields{};
    fields.tm_year = std::stoi(s.substr(0, 4)) - 1900;
    fields.tm_mon = std::stoi(s.substr(4, 2)) - 1;
    fields.tm_mday = std::stoi(s.substr(6, 2));
    fields.tm_hour = std::stoi(s.substr(9, 2));
    fields.tm_min = std::stoi(s.substr(11, 2));
    if (fields.tm_mon > 11 || fields.tm_mday < 1 || fields.tm_mday > 31 || fields.tm_hour > 23 || fields.tm_min > 59)
        return std::nullopt;
    return Date(static_cast<double>(timegm(&fields)));
}

void S3DigestEventManager::onInitialize(const common::String& providerId, const common::String& bucketId,
                                        const common::String& digestPeriod, const common::String& poolId) {
    mBucketId = bucketId.isNull() ? common::String(u"") : bucketId;
    mProviderId = providerId.isNull() ? common::String(u"") : providerId;
    mIdentityPoolId = poolId.isNull() ? common::String(u"") : poolId;
    if (auto period = parsePeriod(digestPeriod)) mDigestPeriodMinutes = *period;
    mFirstRun = isFirstRun();
    mS3Wrapper = this;
    getDeviceId();
    getDigestStartTime();
    if (mFirstRun) {
        // Queued now, so that a first launch ending before any event still reports it.
        enqueue(AnalyticsEvent(Type::FIRST_RUN.getText(), {}));
    }
    KAV_LOG_INFO("WK_ANALYTICS s3DigestEventManager:onInitialize region:" + utf8(getRegion()) +
                 " bucket:" + utf8(mBucketId) + " period:" + utf8(digestPeriod) + " first:" + (mFirstRun ? "T" : "F"));
}

void S3DigestEventManager::registerProvider() {
    if (mS3Wrapper) mS3Wrapper->registerS3Provider(getRegion(), mIdentityPoolId, mProviderId);
}

common::String S3DigestEventManager::getRegion() const {
    const auto colon = mIdentityPoolId.view().find(u':');
    if (colon == std::u16string_view::npos) return u"";
    return common::String(mIdentityPoolId.view().substr(0, colon));
}

void S3DigestEventManager::handleEvent(const common::String& eventName, const platform::ValueDictionary& events) {
    const AnalyticsEvent event(eventName, events);
    const auto type = Type::fromString(eventName);
    if (type == Type::SCREEN_VIEW) {
        onScreenView(event);
    } else if (type == Type::AUDIO_PLAY) {
        onAudioPlay(event);
    } else if (type == Type::AUDIO_DURATION) {
        onAudioDuration(event);
    } else if (type == Type::SHARE_APP) {
        onShareApp(event);
    } else if (type == Type::REGISTER_USER) {
        onRegisterUser(event);
    } else {
        KAV_LOG_INFO("WK_ANALYTICS S3DigestEventManager:handleEvent Unknown event type name=" + utf8(eventName));
    }
}

// The handlers log the event's values at debug level only: they may name the reader.
void S3DigestEventManager::onScreenView(const AnalyticsEvent& event) {
    enqueue(event);
    trySendDigest();
    KAV_LOG_DEBUG("WK_ANALYTICS S3DigestManger:onScreenView screenName=" +
                  utf8(event.getProperty(common::AnalyticsEventScreenView::KEY_SCREEN_NAME)));
}

void S3DigestEventManager::onAudioPlay(const AnalyticsEvent& event) {
    enqueue(event);
    trySendDigest();
    KAV_LOG_DEBUG("WK_ANALYTICS S3DigestManager:onAudioPlay damId=" +
                  utf8(event.getProperty(common::AnalyticsEventBase::KEY_DAMID)) + " access=" +
                  utf8(event.getProperty(common::AnalyticsEventAudioPlay::KEY_ACCESS)) + " chap=" +
                  utf8(event.getProperty(common::AnalyticsEventBase::KEY_BOOK_ID)) + " " +
                  utf8(event.getProperty(common::AnalyticsEventBase::KEY_CHAPTER)));
}

void S3DigestEventManager::onAudioDuration(const AnalyticsEvent& event) {
    enqueue(event);
    trySendDigest();
    KAV_LOG_DEBUG("WK_ANALYTICS S3DigestManager:onAudioDuration damId=" +
                  utf8(event.getProperty(common::AnalyticsEventBase::KEY_DAMID)) + " chap=" +
                  utf8(event.getProperty(common::AnalyticsEventBase::KEY_BOOK_ID)) + " " +
                  utf8(event.getProperty(common::AnalyticsEventBase::KEY_CHAPTER)) + " duration=" +
                  std::to_string(event.getMetric(common::AnalyticsEventAudioDuration::KEY_PLAY_DURATION)));
}

void S3DigestEventManager::onShareApp(const AnalyticsEvent& event) {
    enqueue(event);
    trySendDigest();
    KAV_LOG_DEBUG("WK_ANALYTICS S3DigestManager:onShareApp type=" +
                  utf8(event.getProperty(common::AnalyticsEventShareApp::KEY_SHARE_TYPE)) + " version=" +
                  utf8(event.getProperty(common::AnalyticsEventShareApp::KEY_SHARE_APP_VERSION)));
}

void S3DigestEventManager::onRegisterUser(const AnalyticsEvent& event) {
    enqueue(event);
    trySendDigest();
    KAV_LOG_DEBUG("WK_ANALYTICS S3DigestManager:onRegisterUser id=" +
                  utf8(event.getProperty(common::AnalyticsEventRegisterUser::KEY_REG_USER_ID)));
}

void S3DigestEventManager::pauseResumeHandler(const common::String& eventName) {
    if (eventName == u"Pause") {
        onSessionPause();
    } else if (eventName == u"Resume") {
        onSessionResume();
    } else {
        KAV_LOG_INFO("WK_ANALYTICS S3DigestManager: pauseResumeHandler Unknown event type name=" + utf8(eventName));
    }
}

void S3DigestEventManager::onSessionPause() {
    trackSession(false);
    trySendDigest();
    KAV_LOG_INFO("WK_ANALYTICS S3DigestManager.onSessionPause");
}

void S3DigestEventManager::onSessionResume() {
    mSessionStartTime = now();
    trySendDigest();
    KAV_LOG_INFO("WK_ANALYTICS S3DigestManager.onSessionResume");
}

std::int64_t S3DigestEventManager::currentTimeMillis() const {
    return static_cast<std::int64_t>(std::floor(now().timeIntervalSince1970() * 1000));
}

void S3DigestEventManager::trackSession(bool reset) {
    if (mSessionStartTime) {
        const auto start = static_cast<std::int64_t>(std::floor(mSessionStartTime->timeIntervalSince1970() * 1000));
        const std::int64_t end = currentTimeMillis();
        const std::int64_t seconds = (end - start + 500) / 1000;
        enqueue(AnalyticsEvent(Type::SESSION.getText(),
                               {{common::AnalyticsEventSession::KEY_SESSION_DURATION, platform::Value(seconds)},
                                {common::AnalyticsEventSession::KEY_SESSION_START,
                                 platform::Value(common::String::number(start))},
                                {common::AnalyticsEventSession::KEY_SESSION_END,
                                 platform::Value(common::String::number(end))}}));
    }
    if (reset) {
        mSessionStartTime = now();
    } else {
        mSessionStartTime.reset();
    }
}

AnalyticsQueueFile& S3DigestEventManager::getQueue() {
    if (!mQueueFile) {
        mQueueFile = std::make_unique<AnalyticsQueueFileImpl>();
        mQueueFile->init_queue(mProviderId + u".s3evt");
    }
    return *mQueueFile;
}

void S3DigestEventManager::enqueue(const AnalyticsEvent& event) {
    AnalyticsQueueFile& queue = getQueue();
    queue.add(event);
    KAV_LOG_DEBUG("WK_ANALYTICS S3DigestEventManager:enqueue queue.size " + std::to_string(queue.size()));
}

bool S3DigestEventManager::checkFirstRun() {
    if (!mFirstRun) return false;
    mFirstRun = false;  // its event was queued at initialisation
    KAV_LOG_INFO("WK_ANALYTICS S3DigestEventManager:checkFirstRun queuing first run event");
    return true;
}

void S3DigestEventManager::trySendDigest() {
    if (!mDigestStartTime) return;
    const Date current = now();
    const Date update = mDigestStartTime->adding(mDigestPeriodMinutes);
    const bool firstRun = checkFirstRun();
    KAV_LOG_DEBUG("WK_ANALYTICS S3DigestManger:trySendDigest start=" +
                  utf8(mDigestStartTime->getFormattedDate(DATE_FORMAT_STRING)) + ", update=" +
                  utf8(update.getFormattedDate(DATE_FORMAT_STRING)) + ", now=" +
                  utf8(current.getFormattedDate(DATE_FORMAT_STRING)) + ", period=" + std::to_string(mDigestPeriodMinutes));
    const bool due = current.timeIntervalSince1970() > update.timeIntervalSince1970() || firstRun;
    if (!due || mUploadingRows > 0 || !isConnected()) return;
    // Another program over the data folder is sending the queue's head: it sends it alone.
    if (!getQueue().claimHead()) return;
    trackSession(true);
    DigestResult result = getDigest();
    const common::String text = result.digest->toJsonString();
    // The digest names the device and the reader: only its size is logged.
    KAV_LOG_INFO("WK_ANALYTICS S3DigestManger:trySendDigest eventCount=" + std::to_string(result.eventCount) +
                 ", digest=" + std::to_string(text.toUtf8().size()) + " bytes");
    setDigestStartTime(now());
    if (result.eventCount <= 0) {
        getQueue().removeThrough(result.last);
        getQueue().releaseHead();
        return;
    }
    mUploadingRows = std::max<std::size_t>(result.rows, 1);
    std::weak_ptr<bool> alive = mAlive;
    const std::int64_t last = result.last;
    mS3Wrapper->sendDigest(text, [this, alive, last](bool sent) {
        if (!alive.expired()) uploadFinished(sent, last);
    });
}

void S3DigestEventManager::uploadFinished(bool sent, std::int64_t last) {
    mUploadingRows = 0;
    if (sent) {
        getQueue().removeThrough(last);
    } else {
        KAV_LOG_WARNING("WK_ANALYTICS S3DigestManager: the digest was not stored; its events stay queued");
    }
    getQueue().releaseHead();
}

DigestResult S3DigestEventManager::getDigest() {
    common::AnalyticsDigest digest(mDigestPeriodMinutes);
    AnalyticsQueueFile& queue = getQueue();
    DigestResult result;
    result.rows = queue.size();
    const AnalyticsQueueFile::Head head = queue.peekHead(result.rows);
    result.last = head.last;
    for (const AnalyticsEvent& event : head.events) {
        auto libraryEvent = event.getAnalyticsEventBase();
        digest.processEvent(*libraryEvent);
    }
    result.digest = std::make_shared<common::OrderedJsonObject>();
    setStandardJsonProperties(*result.digest);
    digest.getJson(*result.digest);
    result.eventCount = digest.getEventCount();
    return result;
}

void S3DigestEventManager::setStandardJsonProperties(common::OrderedJsonObject& json) {
    json.put(u"startTime", getDigestStartTime().getFormattedDate(DATE_FORMAT_STRING));
    json.put(u"period", mDigestPeriodMinutes);
    json.put(u"id", getDeviceId());
    const common::String& package = applicationId();
    if (!package.isNull() && !package.isEmpty()) json.put(u"package", package);
    json.put(u"versionName", BundleInfo::text(u"CFBundleShortVersionString").value_or(common::String(u"")));
    json.put(u"appName", BundleInfo::text(u"CFBundleDisplayName").value_or(common::String(u"")));
}

bool S3DigestEventManager::isFirstRun() const { return !getSetting_key(PREF_DEVICE_ID); }

common::String S3DigestEventManager::getDeviceId() {
    if (!mDeviceId) mDeviceId = getSetting_key_defaultValue(PREF_DEVICE_ID, platform::randomUuidString());
    return *mDeviceId;
}

common::String S3DigestEventManager::getPrefKey(const common::String& key) const {
    return PREFS_NAME_SUFFIX + u"_" + mProviderId + u"_" + key;
}

void S3DigestEventManager::setSetting(const common::String& key, const common::String& value) {
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    defaults.set(getPrefKey(key), platform::Value(value));
    defaults.synchronize();
}

common::String S3DigestEventManager::getSetting_key_defaultValue(const common::String& key,
                                                                 const common::String& defaultValue) {
    if (auto stored = getSetting_key(key)) return *stored;
    setSetting(key, defaultValue);
    return defaultValue;
}

std::optional<common::String> S3DigestEventManager::getSetting_key(const common::String& key) const {
    return platform::standardUserDefaults().getText(getPrefKey(key));
}

Date S3DigestEventManager::getDigestStartTime() {
    if (!mDigestStartTime) {
        // The period spans launches: its start is read back when one was written.
        auto stored = getSetting_key(PREF_START_DATE);
        auto restored = stored ? parseDate(*stored) : std::nullopt;
        if (restored && restored->timeIntervalSince1970() <= now().timeIntervalSince1970()) {
            mDigestStartTime = restored;
        } else {
            setDigestStartTime(now());
            KAV_LOG_INFO("WK_ANALYTICS S3DigestEventManager:getDigestStartTime start time reset " +
                         utf8(mDigestStartTime->getFormattedDate(DATE_FORMAT_STRING)));
        }
    }
    return *mDigestStartTime;
}

void S3DigestEventManager::setDigestStartTime(Date date) {
    setSetting(PREF_START_DATE, date.getFormattedDate(DATE_FORMAT_STRING));
    mDigestStartTime = date;
}

void S3DigestEventManager::registerS3Provider(const common::String& region, const common::String& poolId,
                                              const common::String& providerId) {
    S3TransferClient::registerClient(providerId, std::make_shared<S3TransferClient>(utf8(region), utf8(poolId), mEndpoints));
}

void S3DigestEventManager::sendDigest(const common::String& digest, SendCompletion completion) {
    const std::string key = utf8(common::AnalyticsDigest::DIGEST_FORMAT) + "/" + utf8(platform::randomUuidString()) + ".json";
    auto client = S3TransferClient::lookup(mProviderId);
    KAV_LOG_INFO("WK_ANALYTICS S3DigestManager:sendDigest Transfer queued: file: " + key + " bucket: " + utf8(mBucketId) + " ");
    if (!client) {
        completion(false);
        return;
    }
    client->uploadData(
        digest.toUtf8(), utf8(mBucketId), key, "application/json",
        [](double fraction) {
            KAV_LOG_DEBUG("WK_ANALYTICS Progress " + std::to_string(static_cast<int>(fraction * 100)) + " percent complete");
        },
        [completion](const std::string& error) {
            if (!error.empty()) KAV_LOG_WARNING("WK_ANALYTICS S3DigestManager:sendDigest Error on send: " + error);
            KAV_LOG_INFO("WK_ANALYTICS S3DigestManager:sendDigest completed ");
            completion(error.empty());
        });
}

}  // namespace app
