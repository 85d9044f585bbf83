/*
 * Packs the levels into an unsigned mask, so adding a present level or removing an absent one
 * changes nothing, and comparing two sets is one integer comparison.
 */
#pragma once

#include "common/config/style/StyleLevel.h"

#include <initializer_list>

namespace common {

/// A set of style levels, held as one bit per level.
class StyleLevels {
public:
    constexpr StyleLevels() noexcept = default;
    constexpr StyleLevels(std::initializer_list<StyleLevel> levels) noexcept {
        for (const StyleLevel& level : levels) add(level);
    }

    constexpr void add(StyleLevel level) noexcept { mBits |= bit(level); }
    constexpr void remove(StyleLevel level) noexcept { mBits &= static_cast<unsigned>(~bit(level)); }
    constexpr bool contains(StyleLevel level) const noexcept { return (mBits & bit(level)) != 0; }
    constexpr bool isEmpty() const noexcept { return mBits == 0; }
    constexpr int size() const noexcept {
        int count = 0;
        // Each round clears the lowest set bit: binary 101 becomes 100, then 0, which counts 2.
        for (unsigned bits = mBits; bits != 0; bits &= bits - 1) ++count;
        return count;
    }

    friend constexpr bool operator==(StyleLevels a, StyleLevels b) noexcept { return a.mBits == b.mBits; }

private:
    // The ordinal is the bit position: APP_LEVEL gives 1 and BOOK_LEVEL gives 4.
    static constexpr unsigned bit(StyleLevel level) noexcept { return 1u << level.ordinal(); }

    unsigned mBits = 0;
};

} // namespace common
