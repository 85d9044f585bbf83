/*
 * Checks how LanguageTag splits a tag into language, extended language, script, region and
 * variant, and how it joins them again. Setting a full tag sorts its pieces by length and
 * characters. Setting a single subtag makes the full tag be rebuilt from the known subtags, so
 * pieces that found no place are lost.
 */
#include "common/writingsystem/LanguageTag.h"

#include <gtest/gtest.h>

using common::LanguageTag;
using common::String;

// The first piece is the language whatever its shape, even empty or the single letter x. Later
// ones go by shape: four letters are a script, two letters or three digits a region, three letters
// an extended language, and longer pieces or 1901 a variant. The first of a kind wins, so
// en-GB-US-Latn-Cyrl keeps GB and Latn.
TEST(LanguageTagTest, SplitsSubtagsByLengthAndShape) {
    struct Case {
        const char16_t* tag;
        const char16_t* primary;
        const char16_t* extended;
        const char16_t* script;
        const char16_t* region;
        const char16_t* variant;
    };
    const Case cases[] = {
        {u"zh-Hant-TW", u"zh", u"", u"Hant", u"TW", u""},
        {u"es-419", u"es", u"", u"", u"419", u""},
        {u"zh-yue-HK", u"zh", u"yue", u"", u"HK", u""},
        {u"de-CH-1901", u"de", u"", u"", u"CH", u"1901"},
        {u"sl-rozaj-biske", u"sl", u"", u"", u"", u"rozaj"}, // the second variant is dropped
        {u"-en", u"", u"", u"", u"en", u""},
        {u"en-us", u"en", u"", u"", u"us", u""},             // case stays as written
        {u"en--GB", u"en", u"", u"", u"GB", u""},            // an empty piece is skipped
        {u"en-GB-US-Latn-Cyrl", u"en", u"", u"Latn", u"GB", u""},
        {u"en-US-419", u"en", u"419", u"", u"US", u""},      // digits after a region: extended language
        {u"x-klingon", u"x", u"", u"", u"", u"klingon"},
        {u"tlh", u"tlh", u"", u"", u"", u""},
        {u"", u"", u"", u"", u"", u""},
        // Classification ends at a singleton: extensions and private use are no subtags.
        {u"en-US-x-private", u"en", u"", u"", u"US", u""},
        {u"en-x-abc", u"en", u"", u"", u"", u""},
        {u"de-DE-u-co-phonebk", u"de", u"", u"", u"DE", u""},
    };
    for (const auto& c : cases) {
        LanguageTag tag(c.tag);
        SCOPED_TRACE(String(c.tag));
        EXPECT_EQ(tag.getFullTag(), c.tag);
        EXPECT_EQ(tag.getPrimaryLanguage(), c.primary);
        EXPECT_EQ(tag.getExtendedLanguage(), c.extended);
        EXPECT_EQ(tag.getScript(), c.script);
        EXPECT_EQ(tag.getRegion(), c.region);
        EXPECT_EQ(tag.getVariant(), c.variant);
        EXPECT_EQ(tag.hasExtendedLanguage(), !String(c.extended).isEmpty());
        EXPECT_EQ(tag.hasScript(), !String(c.script).isEmpty());
        EXPECT_EQ(tag.hasRegion(), !String(c.region).isEmpty());
        EXPECT_EQ(tag.hasVariant(), !String(c.variant).isEmpty());
    }
}

TEST(LanguageTagTest, NullTagAndRebuildingFromSubtags) {
    LanguageTag tag{String()};
    EXPECT_EQ(tag.getFullTag(), u"");
    EXPECT_FALSE(tag.getFullTag().isNull());
    EXPECT_EQ(tag.getPrimaryLanguage(), u"");
    EXPECT_FALSE(tag.hasRegion());
    tag.setRegion(u"GB");
    // An empty language keeps its place before the hyphen, which agrees with -en above being read
    // as a region only.
    EXPECT_EQ(tag.getFullTag(), u"-GB");

    LanguageTag parsed(u"en-Latn-US-x-abc");
    parsed.setScript(u"Cyrl");
    EXPECT_EQ(parsed.getFullTag(), u"en-Cyrl-US"); // the private-use part is not kept

    // The subtags are set out of order, yet the result still runs language, extended language,
    // script, variant.
    LanguageTag built;
    built.setPrimaryLanguage(u"zh");
    built.setVariant(u"pinyin");
    built.setExtendedLanguage(u"cmn");
    built.setRegion(u"  "); // blank subtags are left out
    built.setScript(u"Latn");
    EXPECT_EQ(built.getFullTag(), u"zh-cmn-Latn-pinyin");

    LanguageTag extended(u"sl-rozaj-biske");
    extended.setRegion(u"SI");
    EXPECT_EQ(extended.getFullTag(), u"sl-SI-rozaj"); // dropped pieces are gone
}

// The first tag fills all five subtags, so one left over from it would show after fr is set.
TEST(LanguageTagTest, NewTagForgetsEveryPreviousSubtag) {
    LanguageTag tag(u"zh-yue-Hant-HK-1901");
    tag.setFullTag(u"fr");
    EXPECT_EQ(tag.getFullTag(), u"fr");
    EXPECT_FALSE(tag.hasExtendedLanguage());
    EXPECT_FALSE(tag.hasScript());
    EXPECT_FALSE(tag.hasRegion());
    EXPECT_FALSE(tag.hasVariant());

    tag.clear();
    EXPECT_EQ(tag.getFullTag(), u"");
    EXPECT_EQ(tag.getPrimaryLanguage(), u"");
}
