// The check's own fixture: GCC warns that the assertion's own else could belong to the `if`
// (-Wdangling-else), which clang does not.
#include <gtest/gtest.h>

TEST(CheckFixture, UnbracedAssertion) {
    const bool shown = true;
    if (shown) EXPECT_TRUE(shown);
}
