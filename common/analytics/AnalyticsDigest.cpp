#include "common/analytics/AnalyticsDigest.h"

#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventFirstRun.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsLogger.h"
#include "common/json/OrderedJsonArray.h"

#include <charconv>
#include <string>

namespace common {

namespace {

/// The text as a whole number of milliseconds (an optional minus and decimal digits only).
std::optional<std::int64_t> parseMillis(const String& text) {
    if (text.isNull()) return std::nullopt;
    std::string digits = text.toUtf8();
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

/// Play or session seconds as rounded minutes: 29 s give 0, 30 s to 89 s give 1.
std::int32_t roundedMinutes(std::int32_t seconds) { return static_cast<std::int32_t>((std::int64_t{seconds} + 30) / 60); }

String chapterText(const AnalyticsEventBase& event) {
    String bookId = event.getAttribute(AnalyticsEventBase::KEY_BOOK_ID);
    String chapter = event.getAttribute(AnalyticsEventBase::KEY_CHAPTER);
    if (bookId.isNull() || chapter.isNull()) return String();
    String text(u"");
    text.append(bookId).append(u' ').append(chapter);
    return text;
}

std::shared_ptr<OrderedJsonArray> textArray(const std::vector<String>& texts) {
    auto array = std::make_shared<OrderedJsonArray>();
    for (const String& text : texts) array->add(text);
    return array;
}

template <typename Event>
const Event* as(const AnalyticsEventBase& event) {
    return dynamic_cast<const Event*>(&event);
}

} // namespace

String AnalyticsDigest::getDamId(const AnalyticsEventBase& event) {
    String id = event.getAttribute(AnalyticsEventBase::KEY_DAMID);
    return id.isNull() ? ID_UNKNOWN : id;
}

String AnalyticsDigest::getBookCollectionId(const AnalyticsEventBase& event) {
    String id = event.getAttribute(AnalyticsEventBase::KEY_BOOK_COLLECTION);
    return id.isNull() ? ID_UNKNOWN : id;
}

AnalyticsDigestEntry& AnalyticsDigest::getEntry(const AnalyticsEventBase& event) {
    String damId = getDamId(event);
    String collectionId = getBookCollectionId(event);
    String key = AnalyticsDigestEntry::getDigestKey(damId, collectionId);
    auto [it, added] = mEntryIndex.try_emplace(key, mDigestEntries.size());
    if (added) {
        AnalyticsDigestEntry& entry = mDigestEntries.emplace_back();
        entry.damId = damId;
        entry.bookCollectionId = collectionId;
    }
    return mDigestEntries[it->second];
}

void AnalyticsDigest::processEvent(const AnalyticsEventBase& event) {
    // The session event has no name of its own, so every kind is told apart by its class.
    if (const auto* duration = as<AnalyticsEventAudioDuration>(event)) {
        processDuration(*duration);
    } else if (const auto* play = as<AnalyticsEventAudioPlay>(event)) {
        processPlay(*play);
    } else if (const auto* session = as<AnalyticsEventSession>(event)) {
        processSession(*session);
    } else if (const auto* share = as<AnalyticsEventShareApp>(event)) {
        processShare(*share);
    } else if (as<AnalyticsEventFirstRun>(event)) {
        processFirstRun();
    } else if (const auto* registration = as<AnalyticsEventRegisterUser>(event)) {
        processRegisterUser(*registration);
    } else if (const auto* view = as<AnalyticsEventScreenView>(event)) {
        processScreenView(*view);
    }
}

void AnalyticsDigest::processDuration(const AnalyticsEventAudioDuration& event) {
    auto seconds = event.getMetric(AnalyticsEventAudioDuration::KEY_PLAY_DURATION);
    if (!seconds) return;
    ++mEventCount;
    AnalyticsDigestEntry& entry = getEntry(event);
    addPlayDetail(event);
    entry.playSeconds += *seconds;
    String chapter = chapterText(event);
    if (!chapter.isNull()) entry.playChapters.push_back(chapter);
}

void AnalyticsDigest::addPlayDetail(const AnalyticsEventAudioDuration& event) {
    auto detail = std::make_shared<OrderedJsonObject>();
    detail->put(u"secs", event.getMetric(AnalyticsEventAudioDuration::KEY_PLAY_DURATION).value_or(0));
    detail->put(u"start", event.getAttribute(AnalyticsEventAudioDuration::KEY_PLAY_START));
    detail->put(u"end", event.getAttribute(AnalyticsEventAudioDuration::KEY_PLAY_END));
    mPlayDetails.push_back(std::move(detail));
}

void AnalyticsDigest::processPlay(const AnalyticsEventAudioPlay& event) {
    String access = event.getAttribute(AnalyticsEventAudioPlay::KEY_ACCESS);
    if (access.isNull()) return;
    ++mEventCount;
    AnalyticsDigestEntry& entry = getEntry(event);
    if (access.equalsIgnoreCase(u"server")) {
        ++entry.serverPlays;
    } else {
        ++entry.localPlays;
    }
}

void AnalyticsDigest::processSession(const AnalyticsEventSession& event) {
    auto seconds = event.getMetric(AnalyticsEventSession::KEY_SESSION_DURATION);
    if (!seconds) return;
    std::int32_t minutes = roundedMinutes(*seconds);
    if (mLogger) {
        String line(u"VozoDigest: sessionSecs: ");
        line.appendNumber(*seconds);
        mLogger->logAnalytics(line);
    }
    if (minutes <= 0) return;
    addSessionDetail(event, minutes);
    mSessionMinutes += minutes;
    // A session that starts within a minute of the last one's end continues it. A start that
    // is missing or not a whole number cannot be placed in time and starts a session of its own.
    auto start = parseMillis(event.getAttribute(AnalyticsEventSession::KEY_SESSION_START));
    if (mLastSessionEnd && start && *start - *mLastSessionEnd < ONE_MINUTE_IN_MILLIS) {
        --mSessions;
        --mEventCount;
    }
    ++mSessions;
    ++mEventCount;
    mLastSessionEnd = parseMillis(event.getAttribute(AnalyticsEventSession::KEY_SESSION_END));
}

void AnalyticsDigest::addSessionDetail(const AnalyticsEventSession& event, std::int32_t minutes) {
    auto detail = std::make_shared<OrderedJsonObject>();
    detail->put(u"secs", event.getMetric(AnalyticsEventSession::KEY_SESSION_DURATION).value_or(0));
    detail->put(u"mins", minutes);
    detail->put(u"start", event.getAttribute(AnalyticsEventSession::KEY_SESSION_START));
    detail->put(u"end", event.getAttribute(AnalyticsEventSession::KEY_SESSION_END));
    mSessionDetails.push_back(std::move(detail));
}

void AnalyticsDigest::processShare(const AnalyticsEventShareApp& event) {
    if (event.getAttribute(AnalyticsEventShareApp::KEY_SHARE_TYPE).isNull()) return;
    ++mShares;
    ++mEventCount;
}

void AnalyticsDigest::processFirstRun() {
    ++mEventCount;
    mFirstRun = true;
}

void AnalyticsDigest::processRegisterUser(const AnalyticsEventRegisterUser& event) {
    ++mEventCount;
    mUserId = event.getAttribute(AnalyticsEventRegisterUser::KEY_REG_USER_ID);
}

void AnalyticsDigest::processScreenView(const AnalyticsEventScreenView& event) {
    ++mEventCount;
    AnalyticsDigestEntry& entry = getEntry(event);
    String chapter = chapterText(event);
    if (!chapter.isNull()) entry.viewChapters.push_back(chapter);
}

std::shared_ptr<OrderedJsonObject> AnalyticsDigest::writeEntry(const AnalyticsDigestEntry& entry,
                                                               std::int32_t& playMinutes) {
    auto object = std::make_shared<OrderedJsonObject>();
    object->put(u"collectionId", entry.bookCollectionId);
    object->put(u"damid", entry.damId);
    if (entry.playSeconds > 0) {
        std::int32_t minutes = roundedMinutes(entry.playSeconds);
        if (!entry.playChapters.empty()) {
            object->put(u"playMins", minutes);
            object->put(u"chapPlays", textArray(entry.playChapters));
        }
        if (entry.localPlays > 0) object->put(u"localPlays", entry.localPlays);
        if (entry.serverPlays > 0) object->put(u"serverPlays", entry.serverPlays);
        playMinutes += minutes;
    }
    if (!entry.viewChapters.empty()) object->put(u"chapViews", textArray(entry.viewChapters));
    return object;
}

std::shared_ptr<OrderedJsonArray> AnalyticsDigest::writeEntries(std::int32_t& playMinutes) const {
    auto dams = std::make_shared<OrderedJsonArray>();
    for (const AnalyticsDigestEntry& entry : mDigestEntries) dams->add(writeEntry(entry, playMinutes));
    return dams;
}

OrderedJsonObject& AnalyticsDigest::getJson(OrderedJsonObject& json) const {
    if (mFirstRun) {
        json.put(u"firstRun", true);
        return json;
    }
    if (!mUserId.isNull()) json.put(u"userId", mUserId);
    json.put(u"sessions", mSessions);
    json.put(u"sessionMins", mSessionMinutes);
    json.put(u"shares", mShares);
    std::int32_t playMinutes = 0;
    json.put(u"dams", writeEntries(playMinutes));
    if (mSessionMinutes > mPeriodMinutes) {
        auto details = std::make_shared<OrderedJsonArray>();
        for (const auto& detail : mSessionDetails) details->add(detail);
        json.put(u"sessionDetails", details);
    }
    if (playMinutes > mPeriodMinutes) {
        auto details = std::make_shared<OrderedJsonArray>();
        for (const auto& detail : mPlayDetails) details->add(detail);
        json.put(u"playDetails", details);
    }
    return json;
}

} // namespace common
