#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/history/HistoryItem.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace rizezivor {

/// The reading history: the places the reader opened, oldest first, at most getMaxItems of
/// them. Quick moves merge: a place opened less than five seconds after the latest one
/// replaces it.
class History : public common::ObjectList<HistoryItem> {
public:
    static constexpr std::int32_t DEFAULT_MAX_ITEMS = 100;
    /// A place left sooner than this after it was opened is replaced by the next one.
    static constexpr std::chrono::seconds PASSING_THROUGH{5};

    History() = default;

    /// Records that the reader has just opened the place (now, by the device's clock).
    void addItem(std::shared_ptr<Reference> reference);
    /// The same at the given moment: nothing for no place or one equal to the latest item's;
    /// the latest item is replaced when it is less than five whole seconds older (or newer
    /// than the moment: the reader only passed through it); then the oldest items beyond the
    /// most are dropped.
    void addItem(std::shared_ptr<Reference> reference, common::Date now);
    /// Appends an item with the date and reference, then drops the oldest items beyond the
    /// most the history keeps. Used by the file reader: no merging of places.
    void addItem(const std::optional<common::Date>& date, std::shared_ptr<Reference> reference);
    /// Appends an item with the id, the date read from the text and the reference read from
    /// its text, then drops the oldest items beyond the most.
    void addItem(const common::String& id, const common::String& date, const common::String& reference);

    /// The newest item; null for an empty history.
    std::shared_ptr<HistoryItem> getLatest() const;
    /// The newest item's date; none for an empty history or an item without one.
    std::optional<common::Date> getLatestDate() const;
    /// Removes the newest item; nothing for an empty history.
    void removeLatestItem();
    /// While the history holds more than the most items, removes the oldest. A negative most
    /// keeps nothing, like zero.
    void removeOlderItems();

    /// A new formatter for HistoryItem::DATE_FORMAT (US symbols, device time zone).
    static std::unique_ptr<icu::SimpleDateFormat> getDateFormat();
    /// None for a blank text or one that does not read as HistoryItem::DATE_FORMAT.
    static std::optional<common::Date> getDateFromString(const common::String& text);

    /// The most items the history keeps.
    std::int32_t getMaxItems() const noexcept { return mMaxItems; }
    void setMaxItems(std::int32_t maxItems) noexcept { mMaxItems = maxItems; }
    /// A flag for callers; nothing in the library sets or reads it.
    bool isLoaded() const noexcept { return mLoaded; }
    void setLoaded(bool loaded) noexcept { mLoaded = loaded; }

private:
    std::int32_t mMaxItems = DEFAULT_MAX_ITEMS;
    bool mLoaded = false;
};

} // namespace rizezivor
