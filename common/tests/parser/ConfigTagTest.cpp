/*
 * Checks how element names in a configuration map to tag constants and back. Reading accepts the
 * full name and, for a few tags, a short form, and answers UNKNOWN for the rest, whereas valueOf
 * takes the constant's own name and throws. One loop over all constants makes sure that each can
 * be found again by the name it is written with.
 */
#include "common/parser/ConfigTag.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <set>

namespace common {
namespace {

TEST(ConfigTagTest, FromStringMapsFullAndShortNamesExactly) {
    struct Case {
        const char16_t* name; // nullptr stands for a null text
        ConfigTag expected;
    };
    // Names are matched exactly, without trimming or folding of case. SYNC_OPTIONS is read with a
    // hyphen or an underscore but written with the hyphen. "n" is not a short form of NAME, so a
    // single letter can't be assumed to work.
    const Case cases[] = {
        {u"feature", ConfigTag::FEATURE},
        {u"e", ConfigTag::FEATURE},
        {u"Feature", ConfigTag::UNKNOWN},
        {nullptr, ConfigTag::UNKNOWN},
        {u"", ConfigTag::UNKNOWN},
        {u"unknown", ConfigTag::UNKNOWN},
        {u"sync-options", ConfigTag::SYNC_OPTIONS},
        {u"sync_options", ConfigTag::SYNC_OPTIONS},
        {u"n", ConfigTag::UNKNOWN},
        {u"name", ConfigTag::NAME},
        {u"cm", ConfigTag::COLOR_MAPPING},
        {u"tm", ConfigTag::TRANSLATION_MAPPING},
        {u" feature", ConfigTag::UNKNOWN},
    };
    for (const Case& c : cases) {
        // The null row gets a fixed label in the message, so no null text is converted to UTF-8.
        EXPECT_EQ(ConfigTag::fromString(String(c.name)), c.expected) << (c.name ? String(c.name).toUtf8() : "null");
    }
}

TEST(ConfigTagTest, ShortFormsAndWrittenNames) {
    EXPECT_EQ(ConfigTag::SYNC_OPTIONS.getTag(), u"sync-options");
    EXPECT_EQ(ConfigTag::UNKNOWN.getShortTag(), u"");
    // A missing short form is an empty text and not null, so it can be compared or joined without
    // a null check.
    EXPECT_FALSE(ConfigTag::UNKNOWN.getShortTag().isNull());
    EXPECT_FALSE(ConfigTag::UNKNOWN.hasShortTag());
    EXPECT_FALSE(ConfigTag::FEATURES.hasShortTag());
    EXPECT_EQ(ConfigTag::STYLE_DECL.getShortTag(), u"sd");

    int withShortForm = 0;
    // A name shared by two constants would fail here, since fromString can give back only one of
    // them.
    for (const ConfigTag& tag : ConfigTag::values()) {
        if (tag.hasShortTag()) ++withShortForm;
        // Every constant is found again by its own element name.
        EXPECT_EQ(ConfigTag::fromString(tag.getTag()), tag) << tag.name();
    }
    EXPECT_EQ(withShortForm, 6);
}

TEST(ConfigTagTest, ValuesKeepDeclarationOrder) {
    const auto& values = ConfigTag::values();
    // This must be an assertion, as the indexes below count back from the end. A new constant
    // changes the number here.
    ASSERT_EQ(values.size(), 93u);
    EXPECT_EQ(values[0], ConfigTag::UNKNOWN);
    EXPECT_EQ(values[1], ConfigTag::ABOUT);
    EXPECT_EQ(values[2], ConfigTag::ACCESS_METHODS);
    EXPECT_EQ(values[values.size() - 3], ConfigTag::VIDEO);
    EXPECT_EQ(values[values.size() - 2], ConfigTag::VIEWER);
    EXPECT_EQ(values.back(), ConfigTag::WRITING_SYSTEM);
}

TEST(ConfigTagTest, ValueOfTakesConstantNamesOnly) {
    EXPECT_EQ(ConfigTag::valueOf("COLOR_MAPPING"), ConfigTag::COLOR_MAPPING);
    // The written element name is not accepted, although fromString would find the tag by it.
    EXPECT_THROW(ConfigTag::valueOf("color-mapping"), InvalidArgumentException);
    EXPECT_THROW(ConfigTag::valueOf(""), InvalidArgumentException);
}

} // namespace
} // namespace common
