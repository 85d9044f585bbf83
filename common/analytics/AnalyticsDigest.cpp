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

#include <typeinfo>


namespace common {

namespace {

/// The text as a whole number of milliseconds (an optional minus and decimal digits only).
std::optional<std::int64_t> parseMillis(const String& text) {
    std::u16string_view digits = text.view();
    const bool negative = !digits.empty() && digits.front() == u'-';
    if (negative) digits.remove_prefix(1);
    if (text.isNull() || digits.empty() || digits.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

/// Play or session seconds as rounded minutes: 29 s give 0, 30 s to 89 s give 1.
std::int32_t roundedMinutes(std::int32_t seconds) { return static_cast<std::int32_t>((std::int64_t{seconds} + 30) / 60); }

String chapterText(const AnalyticsEventBase& event) {
    const String* bookId = event.findAttribute(AnalyticsEventBase::KEY_BOOK_ID);
    const String* chapter = event.findAttribute(AnalyticsEventBase::KEY_CHAPTER);
    if (!bookId || !chapter) return String();
    String text(u"");
    text.append(*bookId).append(u' ').append(*chapter);
    return text;
}

std::shared_ptr<OrderedJsonArray> textArray(const std::vector<String>& texts) {
    auto array = std::make_shared<OrderedJsonArray>();
    for (const String& text : texts) array->add(text);
    return array;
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
    const String* damId = event.findAttribute(AnalyticsEventBase::KEY_DAMID);
    const String* collectionId = event.findAttribute(AnalyticsEventBase::KEY_BOOK_COLLECTION);
    String key = AnalyticsDigestEntry::getDigestKey(damId ? *damId : ID_UNKNOWN, collectionId ? *collectionId : ID_UNKNOWN);
    auto [it, added] = mEntryIndex.try_emplace(std::move(key), mDigestEntries.size());
    if (added) {
        AnalyticsDigestEntry& entry = mDigestEntries.emplace_back();
        entry.damId = damId ? *damId : ID_UNKNOWN;
        entry.bookCollectionId = collectionId ? *collectionId : ID_UNKNOWN;
    }
    return mDigestEntries[it->second];
}

void AnalyticsDigest::processEvent(const AnalyticsEventBase& event) {
    // The session event has no name of its own, so every kind is told apart by its class.
    const std::type_info& kind = typeid(event);
    if (kind == typeid(AnalyticsEventAudioDuration)) {
        processDuration(static_cast<const AnalyticsEventAudioDuration&>(event));
    } else if (kind == typeid(AnalyticsEventAudioPlay)) {
        processPlay(static_cast<const AnalyticsEventAudioPlay&>(event));
    } else if (kind == typeid(AnalyticsEventSession)) {
        processSession(static_cast<const AnalyticsEventSession&>(event));
    } else if (kind == typeid(AnalyticsEventShareApp)) {
        processShare(static_cast<const AnalyticsEventShareApp&>(event));
    } else if (kind == typeid(AnalyticsEventFirstRun)) {
        processFirstRun();
    } else if (kind == typeid(AnalyticsEventRegisterUser)) {
        processRegisterUser(static_cast<const AnalyticsEventRegisterUser&>(event));
    } else if (kind == typeid(AnalyticsEventScreenView)) {
        processScreenView(static_cast<const AnalyticsEventScreenView&>(event));
    } else {
        processSubclass(event);
    }
}

void AnalyticsDigest::processSubclass(const AnalyticsEventBase& event) {
    // A class derived from one of the kinds counts as that kind.
    if (const auto* duration = dynamic_cast<const AnalyticsEventAudioDuration*>(&event)) {
        processDuration(*duration);
    } else if (const auto* play = dynamic_cast<const AnalyticsEventAudioPlay*>(&event)) {
        processPlay(*play);
    } else if (const auto* session = dynamic_cast<const AnalyticsEventSession*>(&event)) {
        processSession(*session);
    } else if (const auto* share = dynamic_cast<const AnalyticsEventShareApp*>(&event)) {
        processShare(*share);
    } else if (dynamic_cast<const AnalyticsEventFirstRun*>(&event)) {
        processFirstRun();
    } else if (const auto* registration = dynamic_cast<const AnalyticsEventRegisterUser*>(&event)) {
        processRegisterUser(*registration);
    } else if (const auto* view = dynamic_cast<const AnalyticsEventScreenView*>(&event)) {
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
    const String* access = event.findAttribute(AnalyticsEventAudioPlay::KEY_ACCESS);
    if (!access) return;
    ++mEventCount;
    AnalyticsDigestEntry& entry = getEntry(event);
    if (access->equalsIgnoreCase(u"server")) {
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
