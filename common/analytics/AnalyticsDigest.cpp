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

#include <algorithm>
#include <limits>
#include <typeinfo>


namespace common {

namespace {

using Code = AnalyticsFieldCode;

/// The text as a whole number of milliseconds (an optional minus and decimal digits only);
/// none for a missing text.
std::optional<std::int64_t> parseMillis(std::optional<std::u16string_view> text) {
    if (!text) return std::nullopt;
    std::u16string_view digits = *text;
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

/// The access text names the server, in any letter case (Unicode case folding, as
/// String::equalsIgnoreCase compares).
bool isServer(std::u16string_view access) {
    static const String kServer(u"server");
    if (access.size() == kServer.size()) {
        bool ascii = true;
        for (std::size_t i = 0; i < access.size() && ascii; ++i) {
            const char16_t c = access[i];
            if (c >= 0x80) ascii = false;
            else if ((c >= u'A' && c <= u'Z' ? c + 0x20 : c) != kServer[i]) return false;
        }
        if (ascii) return true;
    }
    return String(access).equalsIgnoreCase(kServer);
}

/// Play or session seconds as rounded minutes: 29 s give 0, 30 s to 89 s give 1.
std::int32_t roundedMinutes(std::int32_t seconds) { return static_cast<std::int32_t>((std::int64_t{seconds} + 30) / 60); }

/// The sum, held at the least or largest whole number where it would pass it (a sum of
/// seconds or minutes from outside input may).
std::int32_t saturatedSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// The entry's key equals that of the two ids (the ids joined by a space), without making it.
bool hasDigestKey(const AnalyticsDigestEntry& entry, std::u16string_view damId, std::u16string_view collectionId) {
    std::u16string_view heldDam = entry.damId.view();
    std::u16string_view heldCollection = entry.bookCollectionId.view();
    if (heldDam.size() + heldCollection.size() != damId.size() + collectionId.size()) return false;
    // With the space at the same place the keys are equal when both parts are; different
    // splits of one key ("a b" and "c", "a" and "b c") are the same entry.
    if (heldDam.size() == damId.size()) return heldDam == damId && heldCollection == collectionId;
    auto at = [](std::u16string_view first, std::u16string_view second, std::size_t i) {
        return i < first.size() ? first[i] : i == first.size() ? u' ' : second[i - first.size() - 1];
    };
    const std::size_t length = heldDam.size() + 1 + heldCollection.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (at(heldDam, heldCollection, i) != at(damId, collectionId, i)) return false;
    }
    return true;
}

/// The details as a value that writes itself into the document.
OrderedJsonValue written(const std::shared_ptr<AnalyticsDigestDetails>& details) {
    return OrderedJsonValue(std::shared_ptr<const OrderedJsonSource>(details));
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
    auto id = event.findAttribute(Code::DAMID);
    return id ? String(*id) : ID_UNKNOWN;
}

String AnalyticsDigest::getBookCollectionId(const AnalyticsEventBase& event) {
    auto id = event.findAttribute(Code::BOOK_COLLECTION);
    return id ? String(*id) : ID_UNKNOWN;
}

std::optional<std::u16string_view> AnalyticsDigest::known(AnalyticsFieldCode::Key key) const noexcept {
    return mTexts.get(key);
}

void AnalyticsDigest::addChapter(String& list) const {
    const auto bookId = known(Code::BOOK_ID);
    if (!bookId) return;
    const auto chapter = known(Code::CHAPTER);
    if (chapter) AnalyticsDigestEntry::addChapter(list, *bookId, *chapter);
}

AnalyticsDigestEntry& AnalyticsDigest::getEntry() {
    const std::u16string_view damId = known(Code::DAMID).value_or(ID_UNKNOWN.view());
    const std::u16string_view collectionId = known(Code::BOOK_COLLECTION).value_or(ID_UNKNOWN.view());
    if (mDigestEntries.size() < kEntriesScanned) {
        for (AnalyticsDigestEntry& entry : mDigestEntries) {
            if (hasDigestKey(entry, damId, collectionId)) return entry;
        }
    } else {
        auto found = mEntryIndex.find(AnalyticsDigestEntry::getDigestKey(damId, collectionId));
        if (found != mEntryIndex.end()) return mDigestEntries[found->second];
    }
    AnalyticsDigestEntry& entry = mDigestEntries.emplace_back();
    entry.damId = String(damId);
    entry.bookCollectionId = String(collectionId);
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
    // kind or a type record that another library holds a copy of, by casting. The event's
    // texts are read in one walk; the kinds look them up by number.
    event.getAttributes().readKnown(mTexts);
    const std::type_info* kind = &typeid(event);
    if (kind == &typeid(AnalyticsEventScreenView)) {
        processScreenView();
    } else if (kind == &typeid(AnalyticsEventAudioDuration)) {
        processDuration(static_cast<const AnalyticsEventAudioDuration&>(event));
    } else if (kind == &typeid(AnalyticsEventAudioPlay)) {
        processPlay();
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
    } else if (dynamic_cast<const AnalyticsEventAudioPlay*>(&event)) {
        processPlay();
    } else if (const auto* session = dynamic_cast<const AnalyticsEventSession*>(&event)) {
        processSession(*session);
    } else if (dynamic_cast<const AnalyticsEventShareApp*>(&event)) {
        processShare();
    } else if (dynamic_cast<const AnalyticsEventFirstRun*>(&event)) {
        processFirstRun();
    } else if (dynamic_cast<const AnalyticsEventRegisterUser*>(&event)) {
        processRegisterUser();
    } else if (dynamic_cast<const AnalyticsEventScreenView*>(&event)) {
        processScreenView();
    }
}

void AnalyticsDigest::processDuration(const AnalyticsEventAudioDuration& event) {
    auto seconds = event.getMetric(Code::PLAY_DURATION);
    if (!seconds) return;
    ++mEventCount;
    AnalyticsDigestEntry& entry = getEntry();
    addPlayDetail(*seconds);
    entry.playSeconds = saturatedSum(entry.playSeconds, *seconds);
    addChapter(entry.playChapters);
}

void AnalyticsDigest::addPlayDetail(std::int32_t seconds) {
    changeable(mPlayDetails).add(seconds, std::nullopt, known(Code::PLAY_START), known(Code::PLAY_END));
}

void AnalyticsDigest::processPlay() {
    const auto access = known(Code::ACCESS);
    if (!access) return;
    ++mEventCount;
    AnalyticsDigestEntry& entry = getEntry();
    if (isServer(*access)) {
        ++entry.serverPlays;
    } else {
        ++entry.localPlays;
    }
}

void AnalyticsDigest::processSession(const AnalyticsEventSession& event) {
    auto seconds = event.getMetric(Code::SESSION_DURATION);
    if (!seconds) return;
    std::int32_t minutes = roundedMinutes(*seconds);
    if (mLogger) {
        String line(u"VozoDigest: sessionSecs: ");
        line.appendNumber(*seconds);
        mLogger->logAnalytics(line);
    }
    if (minutes <= 0) return;
    addSessionDetail(*seconds, minutes);
    mSessionMinutes = saturatedSum(mSessionMinutes, minutes);
    // A session that starts within a minute of the last one's end continues it. A start that
    // is missing or not a whole number cannot be placed in time and starts a session of its own.
    auto start = parseMillis(known(Code::SESSION_START));
    if (mLastSessionEnd && start && *start - *mLastSessionEnd < ONE_MINUTE_IN_MILLIS) {
        --mSessions;
        --mEventCount;
    }
    ++mSessions;
    ++mEventCount;
    mLastSessionEnd = parseMillis(known(Code::SESSION_END));
}

void AnalyticsDigest::addSessionDetail(std::int32_t seconds, std::int32_t minutes) {
    changeable(mSessionDetails).add(seconds, minutes, known(Code::SESSION_START), known(Code::SESSION_END));
}

AnalyticsDigestDetails& AnalyticsDigest::changeable(std::shared_ptr<AnalyticsDigestDetails>& details) {
    if (details.use_count() > 1) details = std::make_shared<AnalyticsDigestDetails>(*details);
    return *details;
}

void AnalyticsDigest::processShare() {
    if (!known(Code::SHARE_TYPE)) return;
    ++mShares;
    ++mEventCount;
}

void AnalyticsDigest::processFirstRun() {
    ++mEventCount;
    mFirstRun = true;
}

void AnalyticsDigest::processRegisterUser() {
    ++mEventCount;
    auto userId = known(Code::REG_USER_ID);
    mUserId = userId ? String(*userId) : String();
}

void AnalyticsDigest::processScreenView() {
    ++mEventCount;
    AnalyticsDigestEntry& entry = getEntry();
    addChapter(entry.viewChapters);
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
        playMinutes = saturatedSum(playMinutes, minutes);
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
    if (mSessionMinutes > mPeriodMinutes) json.put(u"sessionDetails", written(mSessionDetails));
    if (playMinutes > mPeriodMinutes) json.put(u"playDetails", written(mPlayDetails));
    return json;
}

} // namespace common
