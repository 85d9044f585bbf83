/*
 * Pins how the marker table resolves a name to its definition, and how a definition's kinds and
 * style decide whether it is inline. A lookup through get sees only stored names, while
 * getFromName also tries the numbered form, so that q2 reaches q#, and then stores the result
 * under the name asked for. Because a lookup can change the table, the order of calls inside a
 * test matters, and tests build tables of their own. The later tests load the default definitions,
 * compare them with expected rows and with a stylesheet on disk, and check copies and use from two
 * threads.
 */
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include "common/text/String.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StyleType;

TEST(MarkersTest, NumberedNamesFindTheirHashDefinitionAndCacheIt) {
    Markers markers;
    auto poetry = markers.add(u"q#", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::POETRY});
    markers.add(u"tc#-#", StyleType::CHARACTER_STYLE, {SfmMarkerType::TABLE, SfmMarkerType::INLINE});
    // This has to run before the getFromName call below, which stores q2 and would make a plain
    // get succeed.
    EXPECT_EQ(markers.get(u"q2"), nullptr);
    EXPECT_EQ(markers.getFromName(u"q2"), poetry);
    EXPECT_EQ(markers.get(u"q2"), poetry) << "found through the # form, then stored under the name";
    EXPECT_NE(markers.getFromName(u"tc1-2"), nullptr);
    // With only tc#-# registered, the hyphen is part of the pattern: tc1-2 fits it and tc12 does
    // not. The default table, by contrast, does know tc12.
    EXPECT_EQ(markers.getFromName(u"tc12"), nullptr);
    EXPECT_EQ(markers.getFromName(u"x"), nullptr);
    EXPECT_EQ(markers.get(u"tc12"), nullptr) << "a failed lookup stores nothing";
    // No earlier call asked for q3, so the kind test must itself go through the numbered form to
    // q#.
    EXPECT_TRUE(markers.isMarkerType(u"q3", SfmMarkerType::POETRY));
    EXPECT_FALSE(markers.isMarkerType(u"unknown", SfmMarkerType::POETRY));
    EXPECT_TRUE(markers.getMarkerTypes(u"unknown").isEmpty());
}

TEST(MarkersTest, InlineFromKindsElseFromStyle) {
    Marker character(u"bd", StyleType::CHARACTER_STYLE);
    EXPECT_TRUE(character.isInline());
    Marker footnote(u"f", StyleType::NONE);
    footnote.setMarkerTypes({SfmMarkerType::FOOTNOTE, SfmMarkerType::INLINE});
    EXPECT_TRUE(footnote.isInline());
    // The style alone would make this marker inline, as it does for bd above. Once kinds are set
    // they decide, and CROSS_REF without INLINE means it is not.
    Marker withKinds(u"x", StyleType::CHARACTER_STYLE);
    withKinds.setMarkerTypes({SfmMarkerType::CROSS_REF});
    EXPECT_FALSE(withKinds.isInline());
    EXPECT_FALSE(Marker::isInline(nullptr));
    // The cast gives the null literal a pointer type. A null marker reads as one without kinds, so
    // a caller can pass on a failed lookup unchecked.
    EXPECT_TRUE(Marker::getMarkerTypes(static_cast<const Marker*>(nullptr)).isEmpty());
    EXPECT_TRUE(Markers::markerTakesIndex(u"page"));
    EXPECT_FALSE(Markers::markerTakesIndex(u"V"));
}

using K = SfmMarkerType;

/// The kinds of one default marker, pinned side by side for each family of the table.
struct DefaultCase {
    // The name as it would stand in a text, not necessarily the one registered: the row for q2 is
    // answered by the definition q#.
    const char16_t* marker;
    StyleType style;
    // Compared as a whole set, so a kind too many fails a row just as a missing one does.
    SfmMarkerTypeSet kinds;
};

// One table serves all rows, so the numbered names cached by earlier rows are present while later
// rows are looked up. The rows must hold whatever has been cached before them.
TEST(MarkersTest, DefaultTableGivesEachFamilyItsStyleAndKinds) {
    Markers markers;
    markers.addDefaultUsfmMarkers();
    const std::vector<DefaultCase> cases = {
        {u"id", StyleType::NONE, {K::ID}},
        {u"toc2", StyleType::NONE, {K::BOOK_HEADER}},
        {u"h", StyleType::NONE, {K::BOOK_HEADER}},
        {u"mt1", StyleType::PARAGRAPH_STYLE, {K::MAJOR_TITLE}},
        {u"mte2", StyleType::PARAGRAPH_STYLE, {K::MAJOR_TITLE, K::ENDING}},
        {u"ip", StyleType::PARAGRAPH_STYLE, {K::PARAGRAPH, K::INTRODUCTION}},
        {u"imte1", StyleType::PARAGRAPH_STYLE, {K::SECTION_HEADING, K::INTRODUCTION, K::ENDING}},
        {u"ili2", StyleType::PARAGRAPH_STYLE, {K::LIST, K::INTRODUCTION}},
        {u"iq1", StyleType::PARAGRAPH_STYLE, {K::POETRY, K::INTRODUCTION}},
        {u"ior", StyleType::CHARACTER_STYLE, {K::INTRODUCTION, K::REFERENCE, K::INLINE}},
        {u"pi2", StyleType::PARAGRAPH_STYLE, {K::PARAGRAPH}},
        {u"mr", StyleType::PARAGRAPH_STYLE, {K::SECTION_HEADING, K::REFERENCE}},
        {u"s1", StyleType::PARAGRAPH_STYLE, {K::SECTION_HEADING}},
        {u"rq", StyleType::CHARACTER_STYLE, {K::INLINE, K::REFERENCE}},
        {u"q2", StyleType::PARAGRAPH_STYLE, {K::POETRY}},
        {u"qac", StyleType::CHARACTER_STYLE, {K::INLINE}},
        {u"qs", StyleType::CHARACTER_STYLE, {K::SPECIAL_TEXT, K::INLINE}},
        {u"periph", StyleType::NONE, {K::COMMENT}},
        {u"ib", StyleType::NONE, {K::BLANK_LINE, K::INTRODUCTION}},
        {u"c", StyleType::NONE, {K::CHAPTER_NUMBER}},
        {u"v", StyleType::NONE, {K::VERSE_NUMBER}},
        {u"va", StyleType::CHARACTER_STYLE, {K::CHARACTER_STYLING, K::INLINE}},
        {u"cp", StyleType::NONE, {K::CHAPTER_CHARACTER}},
        {u"cl", StyleType::NONE, {K::CHAPTER_LABEL}},
        {u"fqa", StyleType::NONE, {K::FOOTNOTE, K::INLINE}},
        {u"xt", StyleType::NONE, {K::CROSS_REF, K::INLINE}},
        {u"esbe", StyleType::NONE, {K::SIDEBAR}},
        {u"jmp", StyleType::NONE, {K::LINK, K::INLINE}},
        {u"w", StyleType::NONE, {K::GLOSSARY, K::INLINE}},
        {u"rb", StyleType::NONE, {K::RUBY, K::INLINE}},
        {u"fig", StyleType::NONE, {K::ILLUSTRATION, K::INLINE}},
        {u"wj", StyleType::CHARACTER_STYLE, {K::SPECIAL_TEXT, K::INLINE}},
        {u"ul", StyleType::CHARACTER_STYLE, {K::CHARACTER_STYLING, K::INLINE}},
        {u"tr", StyleType::NONE, {K::TABLE}},
        {u"tcr1-3", StyleType::CHARACTER_STYLE, {K::TABLE, K::INLINE}},
        {u"zhr", StyleType::NONE, {K::HORIZONTAL_LINE}},
        {u"zs", StyleType::NONE, {K::INVISIBLE}},
        {u"zon1", StyleType::NONE, {K::LIST_ITEM_SETTINGS}},
        {u"zuli1", StyleType::NONE, {K::LIST_ITEM}},
        {u"zblocke", StyleType::NONE, {K::BLOCK}},
        {u"imgms", StyleType::NONE, {K::STORY}},
        {u"quiz", StyleType::NONE, {K::QUIZ}},
        {u"notes", StyleType::NONE, {K::NOTES}},
        {u"video", StyleType::NONE, {K::VIDEO}},
        // Standard markers beyond the core families.
        {u"toca1", StyleType::NONE, {K::BOOK_HEADER}},
        {u"pi3", StyleType::PARAGRAPH_STYLE, {K::PARAGRAPH}},
        {u"s2e", StyleType::PARAGRAPH_STYLE, {K::SECTION_HEADING, K::ENDING}},
        {u"tc12", StyleType::CHARACTER_STYLE, {K::TABLE, K::INLINE}},
        {u"liv3", StyleType::CHARACTER_STYLE, {K::SPECIAL_TEXT, K::INLINE}},
        {u"qt2-s", StyleType::NONE, {K::INLINE}},
        {u"pub", StyleType::NONE, {K::COMMENT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.marker).toUtf8());
        // A plain get would miss rows such as q2 or tcr1-3 that are registered under a # form.
        auto marker = markers.getFromName(c.marker);
        // The lines below dereference the marker, so a missing one ends the test here; the trace
        // names the row.
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getStyleType(), c.style);
        EXPECT_EQ(marker->getMarkerTypes(), c.kinds);
        EXPECT_TRUE(marker->getName().isNull());
        EXPECT_FALSE(marker->isCustom());
    }
    // Asked after the lookups, so the entries they cached are covered too: caching a default
    // definition must not make it count as custom.
    EXPECT_FALSE(markers.hasCustomMarker());
}

// Each # stands for a single digit. In tc1-2 both digits are replaced, one for each #, while tc123
// has a digit too many for any default form and stays unknown.
TEST(MarkersTest, DefaultLookupsFoldOneDigitAtATime) {
    Markers markers;
    markers.addDefaultUsfmMarkers();
    auto poetry = markers.getFromName(u"q2");
    ASSERT_NE(poetry, nullptr);
    EXPECT_EQ(poetry->getMarker(), u"q#");
    EXPECT_EQ(markers.get(u"q2"), poetry) << "the same object, cached under the numbered name";
    EXPECT_EQ(markers.getFromName(u"tc1-2")->getMarker(), u"tc#-#");
    EXPECT_EQ(markers.getFromName(u"thr3")->getMarker(), u"thr#");
    EXPECT_EQ(markers.getFromName(u"pi1")->getMarker(), u"pi1") << "registered with its digit";
    // Near misses of known names: another letter case (P, V), a number outside the defaults
    // (toc4), a closing form with its star (nd*, f*), three digits in a row, and the empty name.
    for (const char16_t* unknown : {u"P", u"toc4", u"nd*", u"f*", u"tc123", u"", u"V"}) {
        SCOPED_TRACE(String(unknown).toUtf8());
        EXPECT_EQ(markers.getFromName(unknown), nullptr);
        EXPECT_FALSE(markers.hasMarker(unknown));
        EXPECT_TRUE(markers.getMarkerTypes(unknown).isEmpty());
        // Comes last on purpose, after three other lookups of the same name, any of which could
        // have left an entry behind.
        EXPECT_EQ(markers.get(unknown), nullptr) << "a miss stores nothing";
    }
}

TEST(MarkersTest, DefaultInlineMarkersAndReplacement) {
    Markers markers;
    markers.addDefaultUsfmMarkers();
    // A name that could not be found would fail here as well, because isInline answers false for
    // null. tc3 gets its answer through a numbered form.
    for (const char16_t* name : {u"f", u"x", u"w", u"fig", u"zbr", u"nd", u"tc3"}) {
        EXPECT_TRUE(Marker::isInline(markers.getFromName(name).get())) << String(name).toUtf8();
    }
    for (const char16_t* name : {u"p", u"v", u"c", u"esb", u"q1"}) {
        EXPECT_FALSE(Marker::isInline(markers.getFromName(name).get())) << String(name).toUtf8();
    }
    EXPECT_TRUE(Marker::isParagraphStyle(markers.getFromName(u"p").get()));
    EXPECT_FALSE(Marker::isParagraphStyle(markers.getFromName(u"f").get()));
    EXPECT_FALSE(Marker::isParagraphStyle(nullptr));

    // A publication's own definition replaces the default one.
    markers.add(u"p", StyleType::NONE);
    // The new definition was added without kinds, and none of the old ones are merged in:
    // PARAGRAPH is gone as well.
    EXPECT_TRUE(markers.getMarkerTypes(u"p").isEmpty());
    EXPECT_FALSE(markers.isMarkerType(u"p", K::PARAGRAPH));
    // The flag is set on the marker that add returns, after it is already in the table, so the
    // table has to see later changes to that same object.
    markers.add(u"zcustom", StyleType::PARAGRAPH_STYLE)->setCustom(true);
    EXPECT_TRUE(markers.hasCustomMarker());
}

TEST(MarkersTest, MarkersWithoutKindsFollowTheirStyle) {
    Markers markers;
    EXPECT_TRUE(markers.add(u"zchar", StyleType::CHARACTER_STYLE)->isInline());
    EXPECT_FALSE(markers.add(u"zpara", StyleType::PARAGRAPH_STYLE)->isInline());
    auto bare = markers.add(u"zbare");
    EXPECT_FALSE(bare->isInline());
    // Runs through the complete list of kinds, so a kind added to SfmMarkerType later is covered
    // without touching this test.
    for (const auto& type : SfmMarkerType::values()) EXPECT_FALSE(bare->hasMarkerType(type));
    EXPECT_TRUE(bare->getMarkerTypes().isEmpty());
    // The name must match whole and in its letter case: vp and pages begin with names that take an
    // index, yet take none themselves.
    EXPECT_FALSE(Markers::markerTakesIndex(u"C"));
    EXPECT_FALSE(Markers::markerTakesIndex(u"vp"));
    EXPECT_FALSE(Markers::markerTakesIndex(u"pages"));
    EXPECT_FALSE(Markers::markerTakesIndex(u""));
    EXPECT_TRUE(Markers::markerTakesIndex(u"c"));
    EXPECT_TRUE(Markers::markerTakesIndex(u"v"));
}

TEST(MarkersTest, CopiesShareDefinitionsButNotLaterEntries) {
    Markers markers;
    markers.addDefaultUsfmMarkers();
    Markers copy(markers);
    // Equal pointers mean both tables hold the same marker object, so a change made to a marker
    // through one table shows in the other. Only the set of entries is separate.
    EXPECT_EQ(copy.get(u"p"), markers.get(u"p"));
    EXPECT_NE(copy.getFromName(u"q7"), nullptr);
    EXPECT_EQ(markers.get(u"q7"), nullptr) << "the copy caches for itself";
    markers.add(u"zx", StyleType::NONE);
    // Assignment replaces the copy's entries instead of merging them: zx arrives, and the q7
    // cached earlier in the copy disappears because the source never stored it.
    copy = markers;
    EXPECT_NE(copy.get(u"zx"), nullptr);
    EXPECT_EQ(copy.get(u"q7"), nullptr);
}

// Gives the first candidate directory that really holds the stylesheet, with the environment
// variable ahead of the source tree and the fixed directory last. An empty path means none has it,
// and the caller then skips its test.
std::filesystem::path stylesheetPath() {
    std::vector<std::filesystem::path> candidates;
    if (const char* data = std::getenv("KAV_DATA_DIR")) candidates.emplace_back(data);
    if (const auto source = testenv::sourceDirIfSet()) {
        candidates.push_back(*source / ".." / ".." / "shared" / "data");
    }
    candidates.emplace_back("/work/shared/data");
    for (const auto& dir : candidates) {
        auto path = dir / "usfm-schema" / "usfm.sty";
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

TEST(MarkersTest, DefaultTableKnowsEveryMarkerOfTheStandardStylesheet) {
    const auto path = stylesheetPath();
    if (path.empty()) GTEST_SKIP() << "needs usfm-schema/usfm.sty";
    std::ifstream input(path);
    Markers markers;
    markers.addDefaultUsfmMarkers();
    std::string line;
    std::vector<std::string> unknown;
    int count = 0;
    while (std::getline(input, line)) {
        // getline removes only the line feed, so a file with CRLF line ends leaves a carriage
        // return at the end of each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // prefix is 8 characters long, so "\Marker q1" leaves "q1" for the stream below, which
        // reads up to the next white space.
        if (line.rfind("\\Marker ", 0) != 0) continue;
        std::istringstream words(line.substr(8));
        std::string name;
        words >> name;
        ++count;
        // Names are collected instead of failing at the first, so one run reports everything the
        // default table lacks.
        if (!markers.hasMarker(String::fromUtf8(name))) unknown.push_back(name);
    }
    // Without this a file that is empty or in another format would yield no names, and the check
    // below would pass on nothing.
    EXPECT_GT(count, 300);
    EXPECT_TRUE(unknown.empty()) << "unknown: " << ::testing::PrintToString(unknown);
}

/// One thread looks numbered names up for the first time (each lookup writes its cache entry)
/// while another reads the same table.
TEST(MarkersTest, ThreadsShareTheNumberedNameCache) {
    // These 21 names must resolve through a # form or be registered as they stand, since the count
    // and the final loop below expect each one to be found.
    const std::vector<String> numbered = {u"q1",   u"q2",   u"q3",   u"s1",    u"s2",  u"mt1", u"tc1",
                                          u"tc2",  u"th1",  u"li1",  u"tc1-2", u"h1",  u"io1", u"ms1",
                                          u"imt1", u"qm1",  u"sd1",  u"zon1",  u"mt2", u"is1", u"iq2"};
    // A name is looked up for the first time only once per table, so each round builds a new one
    // to give the threads another chance to meet.
    for (int round = 0; round < 20; ++round) {
        Markers markers;
        markers.addDefaultUsfmMarkers();
        // Both threads spin on this flag so that they begin together; otherwise the writer could
        // be done before the reader exists.
        std::atomic<bool> start{false};
        std::atomic<int> found{0};
        std::thread writer([&] {
            while (!start) {}
            for (const auto& name : numbered) found += markers.getFromName(name) != nullptr;
        });
        std::thread reader([&] {
            while (!start) {}
            for (int i = 0; i < 50; ++i) {
                // The index wraps, so 50 steps go through the 21 names twice and then the first 8
                // again. The kind test resolves numbered names as well, so either thread may be
                // the first to ask for one.
                found += markers.isMarkerType(numbered[static_cast<std::size_t>(i) % numbered.size()], K::INLINE);
                found += markers.hasCustomMarker();
                found += markers.get(u"p") != nullptr;
            }
        });
        // Must come before the joins, as the threads would otherwise spin forever.
        start = true;
        writer.join();
        reader.join();
        // The writer adds 21 and the 50 lookups of p add 50, which makes 71. It is a lower bound
        // because names that are inline raise the count further.
        EXPECT_GE(found.load(), static_cast<int>(numbered.size()) + 50);
        // Uses get, which does not try the # form, so only an entry really stored during the race
        // counts.
        for (const auto& name : numbered) EXPECT_NE(markers.get(name), nullptr);
    }
}

} // namespace
} // namespace rizezivor
