/*
 * Checks the narrowing of 64-bit numbers to int with one table for two functions. libraryNumber
 * keeps what fits into an int, and libraryIndex also refuses negatives. Whatever doesn't fit
 * becomes empty and is neither clamped nor wrapped.
 */
#include "ApplicationCommon/LibraryNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace app {
namespace {

// Kept in 64 bits so that the table can step one past either limit without overflowing.
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

struct Case {
    std::optional<std::int64_t> value;
    std::optional<int> number;  // libraryNumber
    std::optional<int> index;   // libraryIndex
};

TEST(LibraryNumberTest, NumbersOutsideTheLibrarysRangeNameNothing) {
    // The low 32 bits of 2^32 + 3 are just 3, so a plain cast would turn that huge number into a
    // believable one.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {0, 0, 0},
        {1, 1, 1},
        {-1, -1, std::nullopt},  // "none" of Reference and the pages: a number, never a position
        {kIntMax, static_cast<int>(kIntMax), static_cast<int>(kIntMax)},
        {kIntMax + 1, std::nullopt, std::nullopt},
        {kIntMin, static_cast<int>(kIntMin), std::nullopt},
        {kIntMin - 1, std::nullopt, std::nullopt},
        {std::numeric_limits<std::int64_t>::max(), std::nullopt, std::nullopt},
        {std::numeric_limits<std::int64_t>::min(), std::nullopt, std::nullopt},
        {(std::int64_t{1} << 32) + 3, std::nullopt, std::nullopt},  // no wrap to 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "none");
        EXPECT_EQ(libraryNumber(c.value), c.number);
        EXPECT_EQ(libraryIndex(c.value), c.index);
        // The plain-number forms must agree with the optional ones.
        if (c.value) {
            EXPECT_EQ(libraryNumber(*c.value), c.number);
            EXPECT_EQ(libraryIndex(*c.value), c.index);
        }
    }
}

}  // namespace
}  // namespace app
