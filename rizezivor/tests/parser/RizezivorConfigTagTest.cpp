/*
 * Pins the config tag vocabulary in both directions: text to element through fromString and
 * valueOf, element to text through getTag and getShortTag. The lookups differ on failure, since
 * fromString falls back to UNKNOWN while valueOf throws. The last test works across this
 * vocabulary and the common ConfigTag: it gathers the full names of both before it checks a single
 * short form, so a clash is found whichever side it comes from.
 */
#include "rizezivor/parser/config/RizezivorConfigTag.h"

#include "common/parser/ConfigTag.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <set>

namespace rizezivor {
namespace {

using common::ConfigTag;
using common::String;

TEST(RizezivorConfigTagTest, FromStringAndMatchesTag) {
    EXPECT_EQ(RizezivorConfigTag::fromString(u"n"), RizezivorConfigTag::NAME);
    EXPECT_EQ(RizezivorConfigTag::fromString(u"name"), RizezivorConfigTag::NAME);
    EXPECT_EQ(RizezivorConfigTag::fromString(u"bd"), RizezivorConfigTag::BOOK_DETAILS_FILENAME);
    // Null, empty, unlisted and differently cased text all end at UNKNOWN without an exception.
    EXPECT_EQ(RizezivorConfigTag::fromString(String()), RizezivorConfigTag::UNKNOWN);
    EXPECT_EQ(RizezivorConfigTag::fromString(u""), RizezivorConfigTag::UNKNOWN);
    EXPECT_EQ(RizezivorConfigTag::fromString(u"e"), RizezivorConfigTag::UNKNOWN);
    EXPECT_EQ(RizezivorConfigTag::fromString(u"N"), RizezivorConfigTag::UNKNOWN);

    EXPECT_TRUE(RizezivorConfigTag::NAME.matchesTag(u"n"));
    EXPECT_TRUE(RizezivorConfigTag::NAME.matchesTag(u"name"));
    EXPECT_FALSE(RizezivorConfigTag::BOOKS.matchesTag(u"book"));
    EXPECT_TRUE(RizezivorConfigTag::BOOKS.matchesTag(u"books"));
    // UNKNOWN takes part as well: it has no short tag, and that absence must not match null or
    // empty text.
    for (const RizezivorConfigTag& tag : RizezivorConfigTag::values()) {
        EXPECT_FALSE(tag.matchesTag(u"")) << tag.name();
        EXPECT_FALSE(tag.matchesTag(String())) << tag.name();
        EXPECT_EQ(RizezivorConfigTag::fromString(tag.getTag()), tag) << tag.name();
    }
}

TEST(RizezivorConfigTagTest, ValuesAndValueOf) {
    const auto& values = RizezivorConfigTag::values();
    // An added or removed element has to change this count; the fixed positions below catch a
    // reordering that keeps it.
    ASSERT_EQ(values.size(), 80u);
    EXPECT_EQ(values[0], RizezivorConfigTag::UNKNOWN);
    EXPECT_EQ(values[1], RizezivorConfigTag::A);
    EXPECT_EQ(values[4], RizezivorConfigTag::U);
    EXPECT_EQ(values.back(), RizezivorConfigTag::VERSE_NUMBER_STYLE);
    EXPECT_EQ(RizezivorConfigTag::valueOf("BOOK_DETAILS"), RizezivorConfigTag::BOOK_DETAILS);
    // valueOf takes the constant's name, not the tag text.
    EXPECT_THROW(RizezivorConfigTag::valueOf("book-details"), common::InvalidArgumentException);
    EXPECT_FALSE(RizezivorConfigTag::UNKNOWN.hasShortTag());
    EXPECT_EQ(RizezivorConfigTag::TIMING_FILENAME.getShortTag(), u"y");
}

// The reader maps every name through both vocabularies, so a short form must never be read as
// an element of either one, and must name one element only.
TEST(RizezivorConfigTagTest, ShortFormsNeverCollideAcrossVocabularies) {
    // A name may stand in both vocabularies, as "title" does, so repeated inserts here are no
    // failure.
    std::set<std::u16string> names;
    std::set<std::u16string> shortForms;
    for (const ConfigTag& tag : ConfigTag::values()) names.insert(std::u16string(tag.getTag().view()));
    for (const RizezivorConfigTag& tag : RizezivorConfigTag::values()) names.insert(std::u16string(tag.getTag().view()));
    auto check = [&](const String& shortTag) {
        if (shortTag.isEmpty()) return;
        std::u16string text(shortTag.view());
        EXPECT_EQ(names.count(text), 0u) << shortTag.toUtf8();
        // The second member is false when the text is already in the set, which exposes a short
        // form shared within one vocabulary or between the two.
        EXPECT_TRUE(shortForms.insert(text).second) << shortTag.toUtf8();
    };
    for (const ConfigTag& tag : ConfigTag::values()) check(tag.getShortTag());
    for (const RizezivorConfigTag& tag : RizezivorConfigTag::values()) check(tag.getShortTag());
    // Without this total the checks would also pass if getShortTag returned empty text for every
    // element.
    EXPECT_EQ(shortForms.size(), 14u);
    // Names of both vocabularies.
    EXPECT_EQ(ConfigTag::fromString(u"title"), ConfigTag::TITLE);
    EXPECT_EQ(RizezivorConfigTag::fromString(u"title"), RizezivorConfigTag::TITLE);
}

} // namespace
} // namespace rizezivor
