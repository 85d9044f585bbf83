#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace common {

/// Walks a packed list of an event's fields (AnalyticsFieldCode) in order. `Entry::read(units, at)`
/// fills the entry from the field that starts at `at` and answers where the next one starts.
template <class Entry>
class AnalyticsFieldIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    AnalyticsFieldIterator() = default;
    AnalyticsFieldIterator(std::u16string_view units, std::size_t at) : mUnits(units), mAt(at) { read(); }
    reference operator*() const { return mEntry; }
    pointer operator->() const { return &mEntry; }
    AnalyticsFieldIterator& operator++() {
        mAt = mNext;
        read();
        return *this;
    }
    AnalyticsFieldIterator operator++(int) {
        AnalyticsFieldIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const AnalyticsFieldIterator& a, const AnalyticsFieldIterator& b) { return a.mAt == b.mAt; }

private:
    void read() {
        if (mAt < mUnits.size()) mNext = mEntry.read(mUnits, mAt);
    }

    std::u16string_view mUnits;
    std::size_t mAt = 0;
    std::size_t mNext = 0;
    Entry mEntry;
};

}  // namespace common
