#pragma once

#include "common/analytics/AnalyticsFieldCode.h"
#include "common/analytics/AnalyticsFieldIterator.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace common {

/// An event's whole-number metrics in the order their keys were first set, packed as the
/// attributes are (AnalyticsFieldCode): each a key and two units of the number, so a known key
/// and its number fit in the list's own space. A number stored again keeps the key's place.
class AnalyticsMetrics {
public:
    using Key = AnalyticsFieldCode::Key;

    /// One metric as read back; the key's view lasts until the list changes.
    struct Entry {
        AnalyticsFieldCode::Text keyText;
        std::int32_t value = 0;
        String key() const { return keyText.toString(); }
        /// Reads the metric that starts at `at`; answers where the next one starts.
        std::size_t read(std::u16string_view units, std::size_t at);
    };

    /// Walks the metrics in order.
    using const_iterator = AnalyticsFieldIterator<Entry>;
    using iterator = const_iterator;

    AnalyticsMetrics() = default;
    AnalyticsMetrics(std::initializer_list<std::pair<String, std::int32_t>> entries);

    const_iterator begin() const { return const_iterator(mUnits, 0); }
    const_iterator end() const { return const_iterator(mUnits, mUnits.size()); }
    std::size_t size() const noexcept { return mCount; }
    bool empty() const noexcept { return mCount == 0; }

    /// Replaces the number of a present key in its place, else appends the metric.
    void set(const String& key, std::int32_t value);
    /// Appends every metric of the other list in its order, as set() does.
    void setAll(const AnalyticsMetrics& other);

    /// The metric of the key, end() when it was never set.
    const_iterator find(const String& key) const;
    bool contains(const String& key) const { return find(key) != end(); }
    /// The number, none when the key was never set; by the key's number or its text.
    std::optional<std::int32_t> get(Key key) const noexcept;
    std::optional<std::int32_t> get(const String& key) const noexcept;

private:
    /// The position of the key's field and of its number, or npos.
    std::pair<std::size_t, std::size_t> locate(Key key, const String& name) const noexcept;
    static std::int32_t readNumber(std::u16string_view units, std::size_t at) noexcept;

    std::u16string mUnits;
    std::uint32_t mCount = 0;
};

} // namespace common
