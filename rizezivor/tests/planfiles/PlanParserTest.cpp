// Reading plan files: days and items, markers that continue text, plan-level fields, language
// tags, and lines that are malformed.

#include "PlanFileSupport.h"

#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/plans/PlanParser.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using common::String;
using plantest::describe;
using plantest::describeDays;
using plantest::describeImages;
using plantest::linesOf;
using rizezivor::Plan;
using rizezivor::PlanParser;
using Lines = std::vector<std::u16string>;
using Described = std::vector<std::string>;

class PlanParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        rizezivor::Markers& markers = mLibrary->getConfig().getMarkers();
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
    }

    std::shared_ptr<Plan> read(const Lines& lines) {
        auto plan = std::make_shared<Plan>(String(u"p1"));
        PlanParser(mLibrary).loadPlanFromStringList(*plan, linesOf(lines));
        return plan;
    }

    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
};

TEST_F(PlanParserTest, DaysAndItemsFollowTheMarkers) {
    struct Case {
        const char* name;
        Lines lines;
        Described days;
    } cases[] = {
        {"empty file", {}, {}},
        {"days numbered and unnumbered",
         {u"\\day 5", u"\\day", u"\\DAY 3 more words here", u"\\day none", u"\\day 0", u"\\day    7   x"},
         {"day 5", "day 6", "day 3", "day 4", "day 5", "day 7"}},
        {"digits of the number text read as one number", {u"\\day 1a2", u"\\day 99999999999"}, {"day 12", "day 13"}},
        {"items before the first day are skipped",
         {u"\\ref GEN.1", u"\\notes Skipped", u"\\heading Skipped", u"orphan text", u"\\day 1", u"\\ref EXO.2"},
         {"day 1", "  reference EXO.2"}},
        {"headings in a row fill one item, a reading between them parts them",
         {u"\\day 1", u"\\heading [en] Law", u"\\heading [fr] Loi", u"\\ref GEN.1", u"\\heading [en] Prophets"},
         {"day 1", "  heading [en=Law|fr=Loi]", "  reference GEN.1", "  heading [en=Prophets]"}},
        {"notes item with title, element and continued text",
         {u"\\day 1", u"\\notes [fr] Pour lire ", u"\\p one", u"two", u"   ", u""},
         {"day 1", "  notes [fr=Pour lire] p:one two"}},
        {"text after a reading continues the element of an earlier day",
         {u"\\day 1", u"\\notes N", u"\\p first", u"\\day 2", u"\\ref GEN.1", u"later"},
         {"day 1", "  notes [default=N] p:first later", "day 2", "  reference GEN.1"}},
        {"another marker turns a reading into notes and keeps its reference",
         {u"\\day 1", u"\\ref GEN.1.1-3", u"\\q1 poem"},
         {"day 1", "  notes GEN.1.1-3 q1:poem"}},
        {"character-style marker at line start is text, backslash included",
         {u"\\day 1", u"\\notes N", u"\\p said", u"\\bd bold\\bd* words"},
         {"day 1", "  notes [default=N] p:said \\bd bold\\bd* words"}},
        {"end marker with a space is text, alone on its line it is an element",
         {u"\\day 1", u"\\notes N", u"\\p a", u"\\x* b", u"\\bd*"},
         {"day 1", "  notes [default=N] p:a \\x* b bd*:"}},
        {"comment markers are skipped inside items",
         {u"\\day 1", u"\\ref GEN.1", u"\\rem a comment", u"\\sts 2"},
         {"day 1", "  reference GEN.1"}},
        {"plan-level markers inside an item are notes elements",
         {u"\\day 1", u"\\ref GEN.1", u"\\title Inside"},
         {"day 1", "  notes GEN.1 title:Inside"}},
        {"markers keep their letters, only the format's markers ignore case",
         {u"\\Day 1", u"\\REF GEN.1", u"\\Quote Said"},
         {"day 1", "  notes GEN.1 Quote:Said"}},
        {"a space right after the backslash makes a text line",
         {u"\\day 1", u"\\notes N", u"\\p a", u"\\ b"},
         {"day 1", "  notes [default=N] p:a b"}},
        {"a tab does not separate the marker",
         {u"\\day 1", u"\\notes N", u"\\p\tx y"},
         {"day 1", "  notes [default=N] p\tx:y"}},
        {"an unreadable reference still makes a reading",
         {u"\\day 1", u"\\ref ???", u"\\ref"},
         {"day 1", "  reference ", "  reference "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = read(c.lines);
        EXPECT_EQ(describeDays(*plan), c.days);
        EXPECT_TRUE(plan->isLoaded());
    }
}

TEST_F(PlanParserTest, PlanLevelFieldsAreReadOutsideItems) {
    auto plan = read({u"\\id gospels", u"\\title Gospels", u"\\title [fr]  Évangiles ", u"\\descr [en] Four books",
                      u"\\sts 1", u"\\unknown x", u"\\day 1", u"\\ref MAT.1", u"\\title [de] Item", u"\\day 2",
                      u"\\title [de] Evangelien", u"\\img cover.png"});
    EXPECT_EQ(plan->getId(), u"gospels");
    EXPECT_EQ(describe(plan->getTitle()), "default=Gospels|fr=Évangiles|de=Evangelien");
    EXPECT_EQ(describe(plan->getDescription()), "en=Four books");
    EXPECT_EQ(describeDays(*plan), (Described{"day 1", "  notes MAT.1 title:[de] Item", "day 2"}));
    // In the app the images come from the app definition.
    EXPECT_EQ(describeImages(*plan), (Described{"-:<none>"}));
}

TEST_F(PlanParserTest, ImagesAreReadOnlyInTheBuilder) {
    mLibrary->setIsTomewright(true);
    auto plan = read({u"\\img cover.png ", u"\\img [fr] couverture.png ", u"\\img [de", u"\\img [fr] neu.png"});
    EXPECT_EQ(describeImages(*plan), (Described{"-:cover.png ", "fr:neu.png"}));
}

TEST_F(PlanParserTest, TranslationValues) {
    struct Case {
        const char* name;
        Lines values;
        std::string expected;
    } cases[] = {
        {"untagged value kept untrimmed", {u"  Plain  "}, "default=  Plain  "},
        {"later line for a language replaces", {u"[en] One", u"[en]Two"}, "en=Two"},
        {"codes are exact", {u"[en] a", u"[EN] b"}, "en=a|EN=b"},
        {"no closing bracket stores nothing", {u"[en Title"}, ""},
        {"empty code stands beside the default entry", {u"Default", u"[] Blank"}, "default=Default|=Blank"},
        {"later bracket belongs to the text", {u"[en] a ] b"}, "en=a ] b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Translations translations;
        for (const auto& value : c.values) PlanParser::setTranslation(translations, String(value));
        EXPECT_EQ(describe(translations), c.expected);
    }
    common::Translations translations;
    PlanParser::setTranslation(translations, String(u"[] Blank"));
    ASSERT_EQ(translations.size(), 1);
    EXPECT_TRUE(translations.get(0)->isDefault());
}

TEST_F(PlanParserTest, ByteOrderMarkIsDroppedOnTheFirstLineOnly) {
    auto plan = read({u"\uFEFF\\id bom", u"\\day 1", u"\\notes N", u"\\p a", u"\uFEFF\\day 2"});
    EXPECT_EQ(plan->getId(), u"bom");
    EXPECT_EQ(describeDays(*plan), (Described{"day 1", "  notes [default=N] p:a \uFEFF\\day 2"}));
}

TEST_F(PlanParserTest, ReadingAddsToWhatThePlanHolds) {
    auto plan = std::make_shared<Plan>(String(u"p"));
    plan->setDayCount(30);
    EXPECT_EQ(plan->getDayCount(), 30);
    PlanParser parser(mLibrary);
    parser.loadPlanFromStringList(*plan, linesOf({u"\\day 1", u"\\ref GEN.1"}));
    EXPECT_EQ(plan->getDayCount(), 1);
    parser.loadPlanFromStringList(*plan, linesOf({u"\\day", u"\\ref GEN.2"}));
    EXPECT_EQ(describeDays(*plan), (Described{"day 1", "  reference GEN.1", "day 2", "  reference GEN.2"}));
    EXPECT_EQ(plan->getDayCount(), 2);
    EXPECT_EQ(plan->getDay(2)->getDay(), 2);
    EXPECT_EQ(plan->getDay(0), nullptr);
    EXPECT_EQ(plan->getDay(3), nullptr);
}

TEST_F(PlanParserTest, LargestDayNumberDoesNotOverflow) {
    auto plan = read({u"\\day 2147483647", u"\\day"});
    EXPECT_EQ(describeDays(*plan), (Described{"day 2147483647", "day 2147483647"}));
}

TEST_F(PlanParserTest, MalformedLinesNeverStopTheReader) {
    const Lines odd = {u"\\",         u"\\ ",       u"\\\\",        u"\\day",         u"\\day ",   u"\\day  ",
                       u"\\ref",      u"\\notes",   u"\\heading",   u"\\heading [",   u"\\notes [", u"[",
                       u"\\title [",  u"\\img [",   u"\\*",         u"\\* x",         u"\\id",      u"\\p\t",
                       u"\\ref \\ref", u"\\q#9 x",  u"\\\uFEFF x",  u"\\day \uFFFF",  u"\\ref GEN.999999999999.1",
                       u"\\day 1", u"\\notes N", u"\\p kept"};
    auto plan = read(odd);
    EXPECT_TRUE(plan->isLoaded());
    ASSERT_FALSE(plan->getDays().isEmpty());
    // The last day still reads the lines that follow the odd ones.
    EXPECT_EQ(describeDays(*plan).back(), "  notes [default=N] p:kept");
    // Every odd line on its own, inside a day and item as well as before one.
    for (const auto& line : odd) {
        SCOPED_TRACE(String(line).toUtf8());
        EXPECT_NO_THROW(read({line}));
        EXPECT_NO_THROW(read({u"\\day 1", u"\\notes N", u"\\p a", line, u"more"}));
    }
}

TEST(PlanParserMarkers, OnlyDayTakesANumber) {
    EXPECT_TRUE(PlanParser::isMarkerTakesIndex(String(u"day")));
    EXPECT_TRUE(PlanParser::isMarkerTakesIndex(String(u"DaY")));
    EXPECT_FALSE(PlanParser::isMarkerTakesIndex(String(u"c")));
    EXPECT_FALSE(PlanParser::isMarkerTakesIndex(String(u"days")));
    EXPECT_FALSE(PlanParser::isMarkerTakesIndex(String()));
    EXPECT_THROW(PlanParser(nullptr), std::invalid_argument);
}

} // namespace
