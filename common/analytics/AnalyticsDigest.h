#pragma once

#include "common/analytics/AnalyticsDigestDetails.h"
#include "common/analytics/AnalyticsDigestEntry.h"
#include "common/analytics/AnalyticsEventBase.h"
#include "common/json/OrderedJsonObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace common {

class AnalyticsEventAudioDuration;
class AnalyticsEventSession;
class AnalyticsLogger;

/// Sums one period's analytics events into the digest document of format "f1": sessions and
/// session minutes, app shares, first run, the registered user and, per DAM id and book
/// collection, listening minutes, plays and the chapters played and viewed. Events are given in
/// the order they happened. A first-run digest writes only "firstRun", as the format has it
/// (the receiver relies on it), so that period's other totals are not sent. The document holds
/// personal ids: it is never logged (only the session seconds are). No lock.
class AnalyticsDigest {
public:
    inline static const String DIGEST_FORMAT{u"f1"};
    inline static const String ID_UNKNOWN{u"unknown"};
    static constexpr std::int64_t ONE_MINUTE_IN_MILLIS = 60000;

    explicit AnalyticsDigest(std::int32_t periodMinutes) : mPeriodMinutes(periodMinutes) {}

    /// The receiver of log lines; may be null. The caller keeps it alive.
    void setLogger(AnalyticsLogger* logger) noexcept { mLogger = logger; }
    std::int32_t getEventCount() const noexcept { return mEventCount; }
    /// The event's "damId" attribute, "unknown" when it has none.
    static String getDamId(const AnalyticsEventBase& event);
    /// The event's "bookCol" attribute, "unknown" when it has none.
    static String getBookCollectionId(const AnalyticsEventBase& event);

    /// Adds one event; kinds the digest does not sum change nothing.
    void processEvent(const AnalyticsEventBase& event);
    /// Writes the digest's keys after those the object holds already; returns the object.
    OrderedJsonObject& getJson(OrderedJsonObject& json) const;

private:
    /// The current event's text of the known key, none when absent or null.
    std::optional<std::u16string_view> known(AnalyticsFieldCode::Key key) const noexcept;
    /// Appends the current event's "bookId chapter" to the list when it has both.
    void addChapter(String& list) const;
    /// The entry of the current event's DAM id and book collection, made when new.
    AnalyticsDigestEntry& getEntry();
    void processSubclass(const AnalyticsEventBase& event);
    void processDuration(const AnalyticsEventAudioDuration& event);
    void processPlay();
    void addPlayDetail(std::int32_t seconds);
    void processSession(const AnalyticsEventSession& event);
    void addSessionDetail(std::int32_t seconds, std::int32_t minutes);
    void processShare();
    void processFirstRun();
    void processRegisterUser();
    void processScreenView();
    /// The details to add to: the digest's own, copied first while a document holds them.
    static AnalyticsDigestDetails& changeable(std::shared_ptr<AnalyticsDigestDetails>& details);
    /// The "dams" array; adds each entry's play minutes to the total.
    std::shared_ptr<OrderedJsonArray> writeEntries(std::int32_t& playMinutes) const;
    static std::shared_ptr<OrderedJsonObject> writeEntry(const AnalyticsDigestEntry& entry, std::int32_t& playMinutes);

    /// Entries are compared one by one while there are few; past that, found by key.
    static constexpr std::size_t kEntriesScanned = 16;

    /// The entries in the order they were made, found by key through the index.
    std::vector<AnalyticsDigestEntry> mDigestEntries;
    std::unordered_map<String, std::size_t> mEntryIndex;
    /// Shared with the documents written since the last change; copied before a change while
    /// a document holds them, so that a document keeps what it was written with.
    std::shared_ptr<AnalyticsDigestDetails> mSessionDetails = std::make_shared<AnalyticsDigestDetails>();
    std::shared_ptr<AnalyticsDigestDetails> mPlayDetails = std::make_shared<AnalyticsDigestDetails>();
    /// The texts of the event being added.
    AnalyticsAttributes::KnownTexts mTexts;
    AnalyticsLogger* mLogger = nullptr;
    std::int32_t mPeriodMinutes;
    std::int32_t mShares = 0;
    std::int32_t mSessions = 0;
    std::int32_t mSessionMinutes = 0;
    std::int32_t mEventCount = 0;
    bool mFirstRun = false;
    String mUserId;
    std::optional<std::int64_t> mLastSessionEnd;
};

} // namespace common
