/*
 * Checks how a LayoutMode is found by its text, by its constant name and by its ordinal. The
 * lookups differ in how they miss: an unknown text or ordinal gives an empty optional, while an
 * unknown constant name throws InvalidArgumentException.
 */
#include "rizezivor/config/LayoutMode.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(LayoutModeTest, TextsMapExactlyAndOthersGiveNothing) {
    EXPECT_TRUE(LayoutMode::fromString(u"single") == LayoutMode::SINGLE_PANE);
    EXPECT_TRUE(LayoutMode::fromString(u"two") == LayoutMode::TWO_PANE);
    EXPECT_TRUE(LayoutMode::fromString(u"verse-by-verse") == LayoutMode::VERSE_BY_VERSE);
    // The text has to match exactly: another case, the constant's own name and a trailing blank
    // all miss.
    for (const char16_t* other : {u"Two", u"TWO_PANE", u"", u"two "}) {
        EXPECT_FALSE(LayoutMode::fromString(other).has_value()) << String(other);
    }
    EXPECT_FALSE(LayoutMode::fromString(String()).has_value());
    EXPECT_EQ(LayoutMode::VERSE_BY_VERSE.getText(), u"verse-by-verse");
}

TEST(LayoutModeTest, ConstantNamesAndOrdinals) {
    EXPECT_TRUE(LayoutMode::valueOf("TWO_PANE") == LayoutMode::TWO_PANE);
    try {
        LayoutMode::valueOf("two");
        FAIL() << "a text value is no constant name";
    } catch (const common::InvalidArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("two"), std::string::npos);
    }
    const auto& all = LayoutMode::values();
    ASSERT_EQ(all.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // An ordinal equals the position in values(), so fromOrdinal(i) and all[i] must agree.
        EXPECT_EQ(all[static_cast<std::size_t>(i)].ordinal(), i);
        EXPECT_TRUE(LayoutMode::fromOrdinal(i) == all[static_cast<std::size_t>(i)]);
    }
    // Valid ordinals are 0 to 2; one step past either end gives nothing and does not throw.
    EXPECT_FALSE(LayoutMode::fromOrdinal(3).has_value());
    EXPECT_FALSE(LayoutMode::fromOrdinal(-1).has_value());
}

} // namespace
} // namespace rizezivor
