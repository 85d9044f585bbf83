/*
 * Checks that a list of link formats derives the type from the text unless the caller passes one,
 * keeps entries in order without dropping repeats, and finds the first entry of a given type.
 */
#include "common/config/deeplinking/UriFormats.h"

#include <gtest/gtest.h>

#include <optional>

using common::String;
using common::UriFormats;
using common::UriFormatType;

TEST(UriFormatsTest, AddDerivesOrTakesTheType) {
    UriFormats formats;
    formats.add(String(u"https://example.org/bible"));
    // The same text is added twice to show that a passed type overrides the derived one and that
    // equal links are both kept.
    formats.add(String(u"https://example.org/bible"), UriFormatType::BRANCH_LINK_DOMAIN);
    formats.add(String(u"example.org/bible"));
    // Passing std::nullopt is not the same as leaving the argument out: the entry stays untyped,
    // whereas the one-argument form would derive CUSTOM_URI.
    formats.add(String(u"myapp://open"), std::nullopt); // a type text that names no type
    formats.add(String(u"myapp://open"), UriFormatType::NONE);
    ASSERT_EQ(formats.size(), 5);
    EXPECT_EQ(formats.get(0)->getType(), UriFormatType::URL);
    EXPECT_EQ(formats.get(1)->getType(), UriFormatType::BRANCH_LINK_DOMAIN);
    EXPECT_EQ(formats.get(2)->getType(), UriFormatType::NONE);
    EXPECT_FALSE(formats.get(3)->getType().has_value());
    EXPECT_EQ(formats.get(4)->getType(), UriFormatType::NONE);
    EXPECT_EQ(formats.get(4)->getScheme(), u"myapp") << "the parts are still taken from the text";
}

TEST(UriFormatsTest, FirstOfTypeInListOrder) {
    UriFormats formats;
    // An empty list gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(formats.getFirstOfType(UriFormatType::BRANCH_LINK_DOMAIN), nullptr);
    formats.add(String(u"myapp://open"), std::nullopt);
    formats.add(String(u"https://example.org"));
    formats.add(String(u"https://first.app.link"), UriFormatType::BRANCH_LINK_DOMAIN);
    formats.add(String(u"https://second.app.link"), UriFormatType::BRANCH_LINK_DOMAIN);
    // Two entries share this type; the one at index 2 wins because it was added first.
    EXPECT_EQ(formats.getFirstOfType(UriFormatType::BRANCH_LINK_DOMAIN), formats.get(2));
    EXPECT_EQ(formats.getFirstOfType(UriFormatType::URL), formats.get(1));
    EXPECT_EQ(formats.getFirstOfType(UriFormatType::CUSTOM_URI), nullptr) << "an untyped format is no match";
}
