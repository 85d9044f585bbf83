/*
 * Checks how song index lines become items and are written back, how items are sorted by title,
 * and how the song order values are looked up. A line holds a number, optionally a bar and a
 * published character, then a tab and the title. Fixed tables pin the reading, and a second test
 * compares the line parser with a regular expression that describes the same format. The sorting
 * tests number the songs in the order they are given, so a list of numbers after the sort shows
 * where each song went.
 */
#include "rizezivor/library/SongItem.h"
#include "rizezivor/library/SongItemCompare.h"
#include "rizezivor/library/SongItems.h"
#include "rizezivor/library/SongOrder.h"

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

// One index line with the item expected from it. The last column is the normalised line, which can
// differ from the input: a number part of x is stored as 0 and written back as 0.
struct SongLineCase {
    String line;
    int number;
    String publishedCharacter; // null when none is stored
    String title;
    String writtenBack;
};

TEST(SongItemsTest, ReadsIndexLines) {
    // Where the title starts depends on the bar. After a bar the published character runs to the
    // last tab, so 1|a, b and c split into a-tab-b and c; without one the first tab ends the
    // number, and the title is b-tab-c. The number part gathers all its digits, so 1a2 gives 12. A
    // blank published character is stored as null, and its bar is not written back.
    const SongLineCase cases[] = {
        {u"12\tEvening song", 12, String::null(), u"Evening song", u"12\tEvening song"},
        {u"5|V\tMorning song", 5, u"V", u"Morning song", u"5|V\tMorning song"},
        {u"7|\tTitle", 7, String::null(), u"Title", u"7\tTitle"},
        {u"7| \tTitle", 7, String::null(), u"Title", u"7\tTitle"},
        {u"1|a\tb\tc", 1, u"a\tb", u"c", u"1|a\tb\tc"},
        {u"1\tb\tc", 1, String::null(), u"b\tc", u"1\tb\tc"},
        {u"x\tTitle", 0, String::null(), u"Title", u"0\tTitle"},
        {u"1a2\tT", 12, String::null(), u"T", u"12\tT"},
        {u"\t", 0, String::null(), u"", u"0\t"},
        {u"3\tA|B", 3, String::null(), u"A|B", u"3\tA|B"},
        {u"4|x|y\tT", 4, u"x|y", u"T", u"4|x|y\tT"},
        // A "|" after the first tab belongs to the title.
        {u"8\tA|b\tc", 8, String::null(), u"A|b\tc", u"8\tA|b\tc"},
        // No part reaches across a line end: the stretch after it that holds a tab is read.
        {u"junk\n9\tNine", 9, String::null(), u"Nine", u"9\tNine"},
        {u"2\tTwo\rrest", 2, String::null(), u"Two", u"2\tTwo"},
        {u"6|p\nq\tSix", 0, String::null(), u"Six", u"0\tSix"},
        // A number too large for 32 bits reads as 0.
        {u"99999999999\tBig", 0, String::null(), u"Big", u"0\tBig"},
    };
    for (const SongLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        SongItems items;
        items.addFromStringList({c.line});
        ASSERT_EQ(items.size(), 1);
        const SongItem& item = *items.get(0);
        EXPECT_EQ(item.getNumber(), c.number);
        EXPECT_EQ(item.getPublishedCharacter(), c.publishedCharacter);
        EXPECT_EQ(item.getTitle(), c.title);
        EXPECT_EQ(items.toStringList(), StringList{c.writtenBack});
    }
}

TEST(SongItemsTest, LinesWithoutTabAddNothing) {
    SongItems items;
    items.addFromStringList({});
    items.addFromStringList({u"12 Evening song", u"", String::null(), u"5|V", u"\n\r\u2028"});
    EXPECT_TRUE(items.isEmpty());
    // A line that cannot be read is skipped without ending the run, so the two good lines after it
    // are still added in order.
    items.addFromStringList({u"no tab", u"1\tOne", u"2|b\tTwo"});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.toStringList(), (StringList{u"1\tOne", u"2|b\tTwo"}));
}

// The reader does what the index pattern does, on the lines that tell its parts apart.
TEST(SongItemsTest, AgreesWithTheIndexPattern) {
    // The first group is lazy and stops at the first bar or tab that lets the rest match, while
    // the second is greedy and reaches for the last tab. A dot does not match a line end, so no
    // group can cross one.
    const common::Regex pattern = common::Regex::compile(u"(.*?)(?:\\|(.*))?\\t(.*)");
    const String lines[] = {
        u"12\tEvening song", u"5|V\tMorning", u"7|\tT",   u"1|a\tb\tc",        u"1\tb\tc",   u"|\t",
        u"||\t\t",           u"a\u2028b|c\td", u"\u0085\t", u"x\r\n5|6\t7\t8", u"\t|\t",     u"a\u000bb\tc",
        u"a\u000cb|\tc",     u"n|\u2029\tt",  u"q|r\ns\tt", u"no tab at all",  u"\u2029\u2029\t",
    };
    for (const String& line : lines) {
        SCOPED_TRACE(line);
        common::Matcher matcher = pattern.matcher(line);
        // Both readers get the same line, and the pattern's result serves as the expected value
        // for the parser.
        std::shared_ptr<SongItem> item = SongItems::parseLine(line);
        // find() may start its match anywhere in the line, which lets it pick up the stretch after
        // a line end. No match must mean a null item.
        if (!matcher.find()) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getNumber(), common::StringUtils::getIntFromString(matcher.group(1)));
        String published = matcher.group(2);
        // Group 2 may be absent, empty or blank, and each of these must come out as a null
        // published character.
        EXPECT_EQ(item->getPublishedCharacter(),
                  common::StringUtils::isNotBlank(published) ? published : String::null());
        EXPECT_EQ(item->getTitle(), matcher.group(3));
    }
}

// Numbers the songs 1, 2, 3 and so on in the order of the titles, so that numbersOf can name each
// song by its first position after a sort, even when two titles are the same.
SongItems songsTitled(std::initializer_list<const char16_t*> titles) {
    SongItems items;
    int number = 0;
    for (const char16_t* title : titles) {
        auto item = std::make_shared<SongItem>();
        item->setNumber(++number);
        item->setTitle(title);
        items.add(item);
    }
    return items;
}

std::vector<int> numbersOf(const SongItems& items) {
    std::vector<int> numbers;
    for (const auto& item : items) numbers.push_back(item->getNumber());
    return numbers;
}

TEST(SongItemsTest, SortsStablyByCleanedTitle) {
    auto writingSystem = std::make_shared<common::WritingSystem>(u"en");
    // The apostrophe, the space and the hyphen are left out of the sort key, so Be-loved and
    // Beloved, or 'Tis and Tis, get equal keys.
    writingSystem->setIgnoreChars(u"' -");
    SongItems items = songsTitled({u"amazing", u"Zion", u"Be-loved", u"Amazing Grace", u"'Tis", u"Beloved",
                                   u"\u200FAmazing", u"Tis"});
    // The keys make the expected order readable: Amazing (7, its direction mark dropped),
    // AmazingGrace (4), Beloved (3, 6), Tis (5, 8), Zion (2), amazing (1). An unstable sort could
    // swap 3 with 6 or 5 with 8.
    items.sort(SongItemCompare(writingSystem));
    // Capitals first, a prefix before the longer title; equal keys keep their order.
    EXPECT_EQ(numbersOf(items), (std::vector<int>{7, 4, 3, 6, 5, 8, 2, 1}));
}

TEST(SongItemsTest, SortWithoutComparatorComparesTitlesAsTheyStand) {
    SongItems items = songsTitled({u"b", u"'a", u"B", u"b"});
    // The apostrophe counts here and has a lower code than any letter, so 'a comes first, then the
    // capital B, then the two b titles in their given order.
    items.sort();
    EXPECT_EQ(numbersOf(items), (std::vector<int>{2, 3, 1, 4}));

    // An item without a title (a caller's slip) sorts first rather than failing.
    items.add(std::make_shared<SongItem>());
    // No ignore characters were set on this writing system, so 'a still sorts before B. The
    // untitled item was given no number and shows up as 0.
    items.sort(SongItemCompare(std::make_shared<common::WritingSystem>(u"en")));
    EXPECT_EQ(numbersOf(items), (std::vector<int>{0, 2, 3, 1, 4}));

    // A comparator made without a writing system compares the titles as they stand.
    SongItem plain, quoted;
    plain.setTitle(u"a");
    quoted.setTitle(u"'a");
    EXPECT_GT(SongItemCompare(nullptr).compare(plain, quoted), 0);

    SongItems empty;
    empty.sort();
    EXPECT_TRUE(empty.isEmpty());
}

TEST(SongItemsTest, ComparatorLooksAtTitlesOnly) {
    auto writingSystem = std::make_shared<common::WritingSystem>(u"en");
    writingSystem->setIgnoreChars(u"' -");
    SongItemCompare compare(writingSystem);
    SongItem a, b;
    a.setTitle(u"'Tis");
    a.setNumber(1);
    b.setTitle(u"Tis");
    b.setNumber(2);
    b.setPublishedCharacter(u"2a");
    // Number and published character differ, yet the result is 0, so neither may serve as a
    // tie-breaker.
    EXPECT_EQ(compare.compare(a, b), 0);
    b.setTitle(u"Tis so");
    EXPECT_LT(compare.compare(a, b), 0);
    EXPECT_GT(compare.compare(b, a), 0);
}

TEST(SongItemsTest, NumberOrPublishedCharacter) {
    SongItem item;
    EXPECT_TRUE(item.getTitle().isNull());
    EXPECT_EQ(item.getNumberOrPublishedCharacter(), u"0");
    item.setNumber(12);
    EXPECT_EQ(item.getNumberOrPublishedCharacter(), u"12");
    // A published character of blanks counts as none, so the number 12 is used.
    item.setPublishedCharacter(u"   ");
    EXPECT_FALSE(item.hasPublishedCharacter());
    EXPECT_EQ(item.getNumberOrPublishedCharacter(), u"12");
    item.setPublishedCharacter(u"12a");
    EXPECT_EQ(item.getNumberOrPublishedCharacter(), u"12a");
    item.setNumber(-3);
    item.setPublishedCharacter(String::null());
    EXPECT_EQ(item.getNumberOrPublishedCharacter(), u"-3");
}

TEST(SongOrderTest, TextsAreExact) {
    EXPECT_EQ(SongOrder::fromString(u"title"), SongOrder::BY_SONG_TITLE);
    EXPECT_EQ(SongOrder::fromString(u"number"), SongOrder::BY_SONG_NUMBER);
    // The lookup neither folds case nor trims blanks, and a text it does not know gives an empty
    // optional.
    for (const String& text : {String(u"Title"), String(u"TITLE"), String(u" title"), String(u""), String()}) {
        EXPECT_FALSE(SongOrder::fromString(text).has_value()) << text.toUtf8();
    }
    EXPECT_EQ(SongOrder::BY_SONG_NUMBER.getText(), u"number");
    EXPECT_EQ(SongOrder::values().size(), 2u);
    // Depends on the order in which the values are declared: title stands at 1, and 2 is already
    // past the end.
    EXPECT_EQ(SongOrder::fromOrdinal(1), SongOrder::BY_SONG_TITLE);
    EXPECT_FALSE(SongOrder::fromOrdinal(2).has_value());
    EXPECT_EQ(SongOrder::valueOf("BY_SONG_TITLE"), SongOrder::BY_SONG_TITLE);
    // valueOf takes the constant's name and throws on an unknown one, unlike fromString and
    // fromOrdinal, which return an empty optional.
    EXPECT_THROW(SongOrder::valueOf("BY_TITLE"), common::InvalidArgumentException);
}

} // namespace
} // namespace rizezivor
