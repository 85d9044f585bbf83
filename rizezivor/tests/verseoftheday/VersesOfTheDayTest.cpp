// The verse-of-the-day lists and their two line forms: dated lines read into the yearly and
// the one-day lists and written back, reference lines, and the category letters.

#include "rizezivor/verseoftheday/VersesOfTheDay.h"

#include <gmock/gmock.h>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;
using common::YearMonthDay;
using ::testing::ElementsAre;

// Plain UTF-8 strings let ElementsAre compare against ordinary literals; order is kept, as the
// tests rely on it.
std::vector<std::string> utf8(const StringList& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.toUtf8());
    return out;
}

TEST(VersesOfTheDayTest, DatedLinesRoundTripYearlyFirst) {
    // A line without a year goes to the yearly list. Of the two with a year, the one marked "+"
    // joins the yearly list and the other the one-day list. The empty line and the one without a
    // date are skipped.
    const StringList lines{u"2031-4-13 MRK.16.6 E", u"12-25 LUK.2.11 C", u"", u"not a verse", u"1-1 PSA.90.12",
                           u"1999-6-1 ROM.8.28 +C"};
    VersesOfTheDay verses;
    // Put in beforehand to show that reading replaces the lists instead of adding to them.
    verses.getYearVerses().add(YearMonthDay(0, 2, 2), String(u"OLD.1.1"));
    verses.readFromStringList(&lines);
    ASSERT_EQ(verses.getYearVerses().size(), 3) << "the earlier verse is gone";
    ASSERT_EQ(verses.getSpecialDateVerses().size(), 1);
    const Verse& christmas = *verses.getYearVerses().get(0);
    EXPECT_EQ(christmas.getDate(), YearMonthDay(0, 12, 25));
    EXPECT_EQ(christmas.getReference(), String(u"LUK.2.11"));
    EXPECT_EQ(christmas.getCategory(), VerseCategorySet{VerseCategory::CHRISTMAS_DAY});
    EXPECT_EQ(verses.getYearVerses().get(2)->getDate(), YearMonthDay(1999, 6, 1)) << "keeps its year";
    EXPECT_FALSE(VerseCategory::isAnyDayCategory(*verses.getYearVerses().get(2)->getCategory()));

    // The yearly verses come first and keep their reading order, not calendar order: 12-25 stands
    // before 1-1. The one-day verse therefore moves from first to last, and the "+" is written
    // back with its year.
    EXPECT_THAT(utf8(verses.toStringList()), ElementsAre("12-25 LUK.2.11 C", "1-1 PSA.90.12", "1999-6-1 ROM.8.28 +C",
                                                         "2031-4-13 MRK.16.6 E"));
    verses.readFromStringList(nullptr);
    EXPECT_FALSE(verses.isEmpty()) << "null changes nothing";
    verses.clear();
    EXPECT_TRUE(verses.isEmpty());
}

TEST(VersesOfTheDayTest, DatedLineEdges) {
    // Each row gives a line, what is read from it and what is written back, which may differ from
    // the input. The date may stand after other text, as in "note: 5-6", and a missing day is read
    // as 0 and written as 7-0. The first row's output is the second row's input: read again, its
    // trailing space means any day and is dropped, so the empty set does not survive a second
    // pass.
    const struct {
        const char16_t* line;
        YearMonthDay date;
        const char* reference;
        const char* written;
    } cases[] = {
        // No category letter at all: an empty set, written with a trailing space.
        {u"1-1 PSA.90.12 xyz", YearMonthDay(0, 1, 1), "PSA.90.12", "1-1 PSA.90.12 "},
        {u"1-1 PSA.90.12 ", YearMonthDay(0, 1, 1), "PSA.90.12", "1-1 PSA.90.12"},
        // The reference stops at a space or ":"; what follows counts as letters.
        {u"3-4 JHN 3:16", YearMonthDay(0, 3, 4), "JHN", "3-4 JHN "},
        {u"3-4 JHN.3 E:16", YearMonthDay(0, 3, 4), "JHN.3", "3-4 JHN.3 E"},
        {u"note: 5-6 ACT.2.1 P", YearMonthDay(0, 5, 6), "ACT.2.1", "5-6 ACT.2.1 P"},
        {u"7- GEN.1.1", YearMonthDay(0, 7, 0), "GEN.1.1", "7-0 GEN.1.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.line).toUtf8());
        const StringList lines{String(c.line)};
        VersesOfTheDay verses;
        verses.readFromStringList(&lines);
        ASSERT_EQ(verses.getYearVerses().size(), 1);
        EXPECT_EQ(verses.getYearVerses().get(0)->getDate(), c.date);
        EXPECT_EQ(verses.getYearVerses().get(0)->getReference().toUtf8(), c.reference);
        EXPECT_THAT(utf8(verses.toStringList()), ElementsAre(c.written));
    }
}

TEST(VersesOfTheDayTest, ReferenceLinesAndVersesWithoutDayOrCategories) {
    // The "#" line and the line of blanks give no verse, which leaves three. Letters after the
    // reference may be spaced, and a reference without letters means any day.
    const StringList lines{u"# feast verses", u"JHN.3.16 C E", u"ROM.8.28", u" LUK.2.11", u"   "};
    const Verses verses(&lines);
    ASSERT_EQ(verses.size(), 3);
    EXPECT_FALSE(verses.get(0)->getDate().has_value());
    EXPECT_EQ(verses.get(0)->getReference(), String(u"JHN.3.16"));
    EXPECT_EQ(verses.get(0)->getCategory(),
              (VerseCategorySet{VerseCategory::CHRISTMAS_DAY, VerseCategory::EASTER_SUNDAY}));
    EXPECT_EQ(verses.get(1)->getCategory(), VerseCategorySet{VerseCategory::ANY_DAY});
    EXPECT_EQ(verses.get(2)->getReference(), String(u" LUK.2.11")) << "a first space at the start keeps the line";
    EXPECT_TRUE(Verses(nullptr).isEmpty());

    // Verses without a day and without categories are written too: the reference form, any day.
    Verses mixed(&lines);
    // Mixing a dated verse in shows that the form is chosen verse by verse: without a date the
    // line starts with the reference, with one the date comes first.
    mixed.add(YearMonthDay(0, 8, 9), String(u"PSA.23.1"));
    StringList written;
    VersesOfTheDay::addToStringList(written, &mixed);
    // A null list adds nothing, so the lines written before stay as they are.
    VersesOfTheDay::addToStringList(written, nullptr);
    EXPECT_THAT(utf8(written), ElementsAre("JHN.3.16 CE", "ROM.8.28", " LUK.2.11", "8-9 PSA.23.1"));
    // Letters are written without the space they were read with, "C E" becoming "CE"; reading that
    // again must give the same set.
    const Verses again(&written);
    EXPECT_EQ(again.get(0)->getCategory(), verses.get(0)->getCategory());
}

// Blank or null text means any day, but text without a known letter gives an empty set, so the two
// must be told apart. Unknown and lower-case letters are passed over one by one: "PFx e" keeps P
// and F.
TEST(VerseCategoryTest, LettersToSets) {
    EXPECT_EQ(VerseCategory::getSetFromString(String()), VerseCategorySet{VerseCategory::ANY_DAY});
    EXPECT_EQ(VerseCategory::getSetFromString(String(u"  ")), VerseCategorySet{VerseCategory::ANY_DAY});
    EXPECT_EQ(VerseCategory::getSetFromString(String(u"PFx e")),
              (VerseCategorySet{VerseCategory::GOOD_FRIDAY, VerseCategory::PENTECOST_SUNDAY}));
    EXPECT_TRUE(VerseCategory::getSetFromString(String(u"abc")).empty());
    EXPECT_EQ(VerseCategory::fromString(String(u"c")), std::nullopt) << "letters are upper case";
    // valueOf takes the constant's name, not its letter, and throws on an unknown one where
    // fromString returns an empty optional.
    EXPECT_EQ(VerseCategory::valueOf("GOOD_FRIDAY").getText(), String(u"F"));
    EXPECT_THROW(VerseCategory::valueOf("LENT"), common::InvalidArgumentException);
}

} // namespace
} // namespace rizezivor
