#pragma once

#include "common/analytics/AnalyticsFieldCode.h"
#include "common/analytics/AnalyticsFieldIterator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace common {

/// An event's text attributes in the order their keys were first set, packed into one run of
/// code units (AnalyticsFieldCode) held inside the list while it is short: a few known keys and
/// short values leave an event one small block, which a digest over thousands of events reads
/// straight through. A value stored again under a key keeps the key's place; a null value is
/// kept as null.
class AnalyticsAttributes {
public:
    using Key = AnalyticsFieldCode::Key;

    /// One attribute as read back; its views last until the list changes.
    struct Entry {
        AnalyticsFieldCode::Text keyText;
        AnalyticsFieldCode::Text valueText;
        String key() const { return keyText.toString(); }
        /// Null when the value was set to null.
        String value() const { return valueText.toString(); }
        /// Reads the attribute that starts at `at`; answers where the next one starts.
        std::size_t read(std::u16string_view units, std::size_t at);
    };

    /// Walks the attributes in order.
    using const_iterator = AnalyticsFieldIterator<Entry>;
    using iterator = const_iterator;

    AnalyticsAttributes() = default;
    AnalyticsAttributes(std::initializer_list<std::pair<String, String>> entries);

    const_iterator begin() const { return const_iterator(units(), 0); }
    const_iterator end() const { return const_iterator(units(), units().size()); }
    std::size_t size() const noexcept { return mCount; }
    bool empty() const noexcept { return mCount == 0; }

    /// Replaces the value of a present key in its place, else appends the attribute.
    void set(const String& key, const String& value);
    /// Appends every attribute of the other list in its order, as set() does.
    void setAll(const AnalyticsAttributes& other);

    /// The attribute of the key, end() when it was never set.
    const_iterator find(const String& key) const;
    bool contains(const String& key) const { return find(key) != end(); }
    /// The value, null when the key was never set or set to null.
    String get(const String& key) const;
    /// The value's units, none when the key was never set or set to null: the look-up without
    /// copying, by the key's number.
    std::optional<std::u16string_view> text(Key key) const noexcept;
    std::optional<std::u16string_view> text(const String& key) const noexcept;

    /// The texts of the known keys as one walk read them; a key absent or set to null has none.
    /// The views last until the list changes.
    class KnownTexts {
    public:
        std::optional<std::u16string_view> get(Key key) const noexcept {
            if (!(mPresent & (std::uint32_t{1} << key))) return std::nullopt;
            return mTexts[key];
        }

    private:
        friend class AnalyticsAttributes;
        static_assert(AnalyticsFieldCode::KEY_COUNT <= 32, "one bit per known key");
        std::uint32_t mPresent = 0;
        std::array<std::u16string_view, AnalyticsFieldCode::KEY_COUNT> mTexts{};
    };
    /// Reads every known key's text in one walk through the list, for readers of several.
    void readKnown(KnownTexts& texts) const noexcept;

    /// The code units held (the packed form's length), for measuring.
    std::size_t packedSize() const noexcept { return units().size(); }

private:
    /// The position of the key's field and of its value, or npos.
    std::pair<std::size_t, std::size_t> locate(Key key, const String& name) const noexcept;

    /// The packed units: inside the list while they fit (an event's usual few attributes, so
    /// that the event is one block), else in the text on the heap.
    std::u16string_view units() const noexcept {
        return mSpilled ? std::u16string_view(mHeap) : std::u16string_view(mInline.data(), mInlineSize);
    }
    /// Makes the units these, inside the list when they fit.
    void store(std::u16string_view units);

    static constexpr std::size_t kInlineUnits = 44;
    std::array<char16_t, kInlineUnits> mInline{};
    std::uint16_t mInlineSize = 0;
    bool mSpilled = false;
    std::uint32_t mCount = 0;
    std::u16string mHeap;
};

} // namespace common
