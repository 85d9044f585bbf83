// The texts of the reference patterns built from book names and separators.
#include "rizezivor/writer/display/ReferencePatternBuilder.h"
#include "rizezivor/writer/display/ReferencePatternCache.h"

#include "common/text/Regex.h"

#include <gtest/gtest.h>

#include <vector>

using common::Regex;
using common::String;
using rizezivor::ReferencePatternBuilder;
using rizezivor::ReferencePatternCache;
using rizezivor::ReferenceSeparators;
using P = rizezivor::ReferencePatternBuilder;

// The separator sits in a character class, with an optional right-to-left mark before it. A hyphen
// separator also accepts the non-breaking hyphen U+2011, while the dash accepts only itself.
TEST(ReferencePatternBuilderTest, ListItemPatternsOfTheDefaultSeparators) {
    EXPECT_EQ(P::listItemPattern(u"-"), u"(\\d{1,3})(?:[\\u200f]?[\\-\\u2011](\\d{1,3}))?");
    EXPECT_EQ(P::listItemPattern(u"\u2014"), u"(\\d{1,3})(?:[\\u200f]?[\u2014](\\d{1,3}))?");
    // A closing bracket would end the class early if it went in raw; group 2 catching "5" shows it
    // is taken as a plain character.
    auto m = Regex::compile(P::listItemPattern(u"]")).matcher(u"3]5");
    ASSERT_TRUE(m.find());
    EXPECT_EQ(m.group(2), u"5");
}

// Callers read matches by fixed group numbers, so an unescaped parenthesis in the data would shift
// every later group.
TEST(ReferencePatternBuilderTest, DataNeverChangesTheGroupsOfThePattern) {
    // Book-name characters, separators and extra material that mean something to the engine.
    const std::vector<String> hostile = {u"(", u")", u"]", u"[", u"\\", u"^", u".", u"-", u"|", u"$", u"{", u"?"};
    for (const String& text : hostile) {
        SCOPED_TRACE(text.toUtf8());
        ReferenceSeparators separators;
        separators.chapterVerse = text;
        separators.verseList = text;
        separators.extraMaterial = text + u"|x" + text;
        String pattern = P::referencePattern(P::bookNamePattern(text + u" 1"), separators);
        Regex compiled = Regex::compile(pattern);
        // With "(" the text is "Gen 1(2", with "-" it is "Gen 1-2"; both split into chapter 1 and
        // list 2, because the character is the chapter-verse separator here.
        auto m = compiled.matcher(u"Gen 1" + text + u"2");
        EXPECT_EQ(m.groupCount(), 13);
        ASSERT_TRUE(m.find());
        EXPECT_EQ(m.group(P::GROUP_BOOK_NAME), u"Gen");
        EXPECT_EQ(m.group(P::GROUP_CHAPTER), u"1");
        EXPECT_EQ(m.group(P::GROUP_LIST), u"2");
        // A literal name of the second pass with the same characters.
        Regex literal = Regex::compile(P::referencePattern(P::literalBookNamePattern(u"A" + text), separators));
        auto named = literal.matcher(u"A" + text + u" 3" + text + u"4");
        ASSERT_TRUE(named.find());
        EXPECT_EQ(named.group(P::GROUP_BOOK_NAME), u"A" + text);
        EXPECT_EQ(named.group(P::GROUP_CHAPTER), u"3");
    }
}

TEST(ReferencePatternBuilderTest, ExtraMaterialIsSplitAndUnescaped) {
    // Only an unescaped bar splits. The empty piece between two bars is dropped, trailing spaces
    // are kept, and an escaped bar becomes a literal one.
    EXPECT_EQ(P::splitExtraMaterial(u"cf\\. |see \\(also\\) ||\\|"),
              (common::StringList{u"cf. ", u"see (also) ", u"|"}));
    // Empty or null material still yields a capturing group, so the group count stays the same.
    EXPECT_EQ(P::extraMaterialGroup(u""), u"()");
    EXPECT_EQ(P::extraMaterialGroup(String()), u"()");
    Regex extra = Regex::compile(P::extraMaterialGroup(u"a{2}|b"));
    // The braces are literal text, not a repeat count.
    EXPECT_TRUE(extra.matches(u"a{2}"));
    EXPECT_FALSE(extra.matches(u"aa"));
}

TEST(ReferencePatternBuilderTest, CacheCompilesEachPatternOnce) {
    ReferencePatternCache cache;
    Regex first = cache.get(u"\\d+", true);
    Regex again = cache.get(u"\\d+", true);
    Regex unicode = cache.get(u"\\d+", false);
    // Three requests make two compilations, since the flag is part of the key along with the
    // pattern text.
    EXPECT_EQ(cache.compileCount(), 2u);
    EXPECT_FALSE(first.matches(u"\u0661"));  // ASCII digits only in the app's mode
    EXPECT_TRUE(unicode.matches(u"\u0661"));
    EXPECT_TRUE(again.matches(u"12"));
    // These are more distinct patterns than the cache may hold, so its size has to stay capped
    // while they are added.
    for (std::size_t i = 0; i < ReferencePatternCache::kCapacity + 5; ++i) cache.get(String::number(i), false);
    EXPECT_LE(cache.size(), ReferencePatternCache::kCapacity);
}
