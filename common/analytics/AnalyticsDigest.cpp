#include "common/analytics/AnalyticsDigest.h"

#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventFirstRun.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsLogger.h"
#include "common/json/JsonWriter.h"
#include "common/json/OrderedJsonArray.h"

#include <typeinfo>


namespace common {

namespace {

/// The text as a whole number of milliseconds (an optional minus and decimal digits only);
/// none for a missing text.
std::optional<std::int64_t> parseMillis(const String* text) {
    if (!text) return std::nullopt;
    std::u16string_view digits = text->view();
    const bool negative = !digits.empty() && digits.front() == u'-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 18) return std::nullopt;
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

/// The entry's key equals that of the two ids (the ids joined by a space), without making it.
bool hasDigestKey(const AnalyticsDigestEntry& entry, const String& damId, const String& collectionId) {
    std::u16string_view heldDam = entry.damId.view();
    std::u16string_view heldCollection = entry.bookCollectionId.view();
    if (heldDam.size() + heldCollection.size() != damId.size() + collectionId.size()) return false;
    if (heldDam == damId.view()) return heldCollection == collectionId.view();
    // Different splits of one key ("a b" and "c", "a" and "b c") are the same entry.
    auto at = [](std::u16string_view first, std::u16string_view second, std::size_t i) {
        return i < first.size() ? first[i] : i == first.size() ? u' ' : second[i - first.size() - 1];
    };
    const std::size_t length = heldDam.size() + 1 + heldCollection.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (at(heldDam, heldCollection, i) != at(damId.view(), collectionId.view(), i)) return false;
    }
    return true;
}

/// The list of JSON values (without brackets) as a written JSON array.
OrderedJsonValue bracketed(const String& list) {
    String json(u"");
    json.reserve(list.size() + 2);
    json.append(u'[').append(list.view()).append(u']');
    return OrderedJsonValue::Written{std::move(json)};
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
    const String* damIdFound = event.findAttribute(AnalyticsEventBase::KEY_DAMID);
    const String* collectionFound = event.findAttribute(AnalyticsEventBase::KEY_BOOK_COLLECTION);
    const String& damId = damIdFound ? *damIdFound : ID_UNKNOWN;
    const String& collectionId = collectionFound ? *collectionFound : ID_UNKNOWN;
    if (mDigestEntries.size() < kEntriesScanned) {
        for (AnalyticsDigestEntry& entry : mDigestEntries) {
            if (hasDigestKey(entry, damId, collectionId)) return entry;
        }
    } else {
        auto found = mEntryIndex.find(AnalyticsDigestEntry::getDigestKey(damId, collectionId));
        if (found != mEntryIndex.end()) return mDigestEntries[found->second];
    }
    AnalyticsDigestEntry& entry = mDigestEntries.emplace_back();
    entry.damId = damId;
    entry.bookCollectionId = collectionId;
    if (mDigestEntries.size() == kEntriesScanned) {
        for (std::size_t i = 0; i < mDigestEntries.size(); ++i) mEntryIndex.emplace(mDigestEntries[i].getKey(), i);
    } else if (mDigestEntries.size() > kEntriesScanned) {
        mEntryIndex.emplace(entry.getKey(), mDigestEntries.size() - 1);
    }
    return entry;
}

void AnalyticsDigest::processEvent(const AnalyticsEventBase& event) {
    // The session event has no name of its own, so every kind is told apart by its class: first
    // by the identity of its type record (one comparison each), then, for a class derived from a
    // kind or a type record that another library holds a copy of, by casting.
    const std::type_info* kind = &typeid(event);
    if (kind == &typeid(AnalyticsEventScreenView)) {
        processScreenView(static_cast<const AnalyticsEventScreenView&>(event));
    } else if (kind == &typeid(AnalyticsEventAudioDuration)) {
        processDuration(static_cast<const AnalyticsEventAudioDuration&>(event));
    } else if (kind == &typeid(AnalyticsEventAudioPlay)) {
        processPlay(static_cast<const AnalyticsEventAudioPlay&>(event));
    } else if (kind == &typeid(AnalyticsEventSession)) {
        processSession(static_cast<const AnalyticsEventSession&>(event));
    } else {
        processSubclass(event);
    }
}

void AnalyticsDigest::processSubclass(const AnalyticsEventBase& event) {
    // A class derived from one of the kinds counts as that kind; the kinds derive from the base
    // alone, so an event of a kind itself is found here as by its type.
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
    addPlayDetail(event, *seconds);
    entry.playSeconds += *seconds;
    String chapter = chapterText(event);
    if (!chapter.isNull()) AnalyticsDigestEntry::addChapter(entry.playChapters, chapter);
}

void AnalyticsDigest::addPlayDetail(const AnalyticsEventAudioDuration& event, std::int32_t seconds) {
    addDetail(mPlayDetails, seconds, std::nullopt, event.findAttribute(AnalyticsEventAudioDuration::KEY_PLAY_START),
              event.findAttribute(AnalyticsEventAudioDuration::KEY_PLAY_END));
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
    addSessionDetail(event, *seconds, minutes);
    mSessionMinutes += minutes;
    // A session that starts within a minute of the last one's end continues it. A start that
    // is missing or not a whole number cannot be placed in time and starts a session of its own.
    auto start = parseMillis(event.findAttribute(AnalyticsEventSession::KEY_SESSION_START));
    if (mLastSessionEnd && start && *start - *mLastSessionEnd < ONE_MINUTE_IN_MILLIS) {
        --mSessions;
        --mEventCount;
    }
    ++mSessions;
    ++mEventCount;
    mLastSessionEnd = parseMillis(event.findAttribute(AnalyticsEventSession::KEY_SESSION_END));
}

void AnalyticsDigest::addSessionDetail(const AnalyticsEventSession& event, std::int32_t seconds, std::int32_t minutes) {
    addDetail(mSessionDetails, seconds, minutes, event.findAttribute(AnalyticsEventSession::KEY_SESSION_START),
              event.findAttribute(AnalyticsEventSession::KEY_SESSION_END));
}

void AnalyticsDigest::addDetail(String& list, std::int32_t seconds, std::optional<std::int32_t> minutes,
                                const String* start, const String* end) {
    if (!list.isEmpty()) list.append(u',');
    list.append(u"{\"secs\":").appendNumber(seconds);
    if (minutes) list.append(u",\"mins\":").appendNumber(*minutes);
    if (start) {
        list.append(u",\"start\":");
        JsonWriter::appendQuoted(list, start->view());
    }
    if (end) {
        list.append(u",\"end\":");
        JsonWriter::appendQuoted(list, end->view());
    }
    list.append(u'}');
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
    if (!chapter.isNull()) AnalyticsDigestEntry::addChapter(entry.viewChapters, chapter);
}

std::shared_ptr<OrderedJsonObject> AnalyticsDigest::writeEntry(const AnalyticsDigestEntry& entry,
                                                               std::int32_t& playMinutes) {
    auto object = std::make_shared<OrderedJsonObject>();
    object->put(u"collectionId", entry.bookCollectionId);
    object->put(u"damid", entry.damId);
    if (entry.playSeconds > 0) {
        std::int32_t minutes = roundedMinutes(entry.playSeconds);
        if (!entry.playChapters.isEmpty()) {
            object->put(u"playMins", minutes);
            object->put(u"chapPlays", bracketed(entry.playChapters));
        }
        if (entry.localPlays > 0) object->put(u"localPlays", entry.localPlays);
        if (entry.serverPlays > 0) object->put(u"serverPlays", entry.serverPlays);
        playMinutes += minutes;
    }
    if (!entry.viewChapters.isEmpty()) object->put(u"chapViews", bracketed(entry.viewChapters));
    return object;
}

std::shared_ptr<OrderedJsonArray> AnalyticsDigest::writeEntries(std::int32_t& playMinutes) const {
    auto dams = std::make_shared<OrderedJsonArray>();
    dams->reserve(static_cast<int>(mDigestEntries.size()));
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
    if (mSessionMinutes > mPeriodMinutes) json.put(u"sessionDetails", bracketed(mSessionDetails));
    if (playMinutes > mPeriodMinutes) json.put(u"playDetails", bracketed(mPlayDetails));
    return json;
}

} // namespace common
