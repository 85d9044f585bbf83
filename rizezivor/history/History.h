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

/// The reading history: the places the reader opened, oldest first.
class History : public common::ObjectList<HistoryItem> {
public:
    static constexpr std::int32_t DEFAULT_MAX_ITEMS = 100;
    /// A place left sooner than this after it was opened is replaced by the next one.
    static constexpr std::chrono::seconds PASSING_THROUGH{5};

    History() = default;

    /// Appends an item with the date and reference, then drops the oldest items beyond the
    /// most the history keeps. Used by the file reader: no merging of places.
    void addItem(const std::optional<common::Date>& date, std::shared_ptr<Reference> reference);
    /// Records a place the reader opened at `now`: nothing when the last item's reference is
    /// equal; otherwise a last item younger than 5 whole seconds is replaced (the reader only
    /// passed through it), the new item is appended and the oldest ones beyond the most the
    /// history keeps are dropped.
    void addItem(std::shared_ptr<Reference> reference, common::Date now);
    /// The same at the present moment.
    void addItem(std::shared_ptr<Reference> reference);
    /// While the history holds more than the most items, removes the oldest.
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
