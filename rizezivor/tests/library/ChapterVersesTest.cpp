/*
 * Checks how a chapter answers questions about its verses: neighbours, ranges, sections, and the
 * first and last number. The tests build small chapters from marker, index and text triples, then
 * compare the answers with values worked out by hand. Section tests also pass a marker table,
 * because the chapter needs it to tell headings and paragraphs from other elements. Several tests
 * change the elements after a first query, so an answer remembered from before the change would
 * show up as a failure.
 */
#include "rizezivor/library/Chapter.h"

#include "common/config/style/StyleType.h"
#include "common/text/String.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;
using common::StyleType;

// Puts a "c" element in front of the verses, so the element positions and the verse positions
// differ by one. Code that mixed up the two would fail in the tests that use this helper.
std::shared_ptr<Chapter> chapterWithVerses(std::initializer_list<const char16_t*> verses) {
    auto chapter = std::make_shared<Chapter>(0, 1);
    chapter->addElement(u"c", u"1", u"");
    for (const auto* verse : verses) chapter->addElement(u"v", verse, u"text");
    return chapter;
}

// Builds the table that tells the chapter which markers are headings and which are paragraphs.
// "q#" is entered without an exact "q1", and the last test of the file depends on that gap.
Markers testMarkers() {
    Markers markers;
    // The verse-range walk looks names up exactly, so "s1" is entered as well as "s#".
    for (const auto* name : {u"s", u"s#", u"s1"}) {
        markers.add(name, StyleType::PARAGRAPH_STYLE, {SfmMarkerType::SECTION_HEADING});
    }
    markers.add(u"p", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::PARAGRAPH});
    markers.add(u"q#", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::POETRY});
    markers.add(u"li", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::LIST});
    return markers;
}

TEST(ChapterVersesTest, NeighboursOfVerses) {
    auto chapter = chapterWithVerses({u"1", u"2-3", u"4"});
    struct Case {
        const char16_t* verse;
        const char16_t* previous;
        const char16_t* next;
        bool last;
    };
    // Neighbours are whole entries as written: after "1" comes "2-3", not "2". At either end of
    // the chapter the neighbour is an empty string.
    const Case cases[] = {
        {u"1", u"", u"2-3", false},
        {u"2-3", u"1", u"4", false},
        {u"4", u"2-3", u"", true},
        // A verse the chapter does not hold has no neighbours and is not its last verse.
        {u"9", u"", u"", false},
        {u"", u"", u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.verse).toUtf8());
        EXPECT_EQ(chapter->getPreviousVerse(c.verse), String(c.previous));
        EXPECT_EQ(chapter->getNextVerse(c.verse), String(c.next));
        EXPECT_EQ(chapter->isLastVerse(c.verse), c.last);
    }
    // A null string is tried apart from the empty one in the table, since the two are distinct
    // values.
    EXPECT_FALSE(chapter->isLastVerse(String()));
    EXPECT_EQ(chapter->getFirstVerse(), u"1");
    EXPECT_EQ(chapter->getLastVerse(), u"4");
    EXPECT_EQ(chapter->getFirstVerseNumber(), 1);
    EXPECT_EQ(chapter->getLastVerseNumber(), 4);
    EXPECT_TRUE(chapter->hasVerseNumbers());
}

TEST(ChapterVersesTest, VerseNumberOrVerseRange) {
    auto chapter = chapterWithVerses({u"1", u"2-3", u"4", u"10-12", u"24"});
    struct Case {
        const char16_t* verse;
        const char16_t* expected;
    };
    // A verse inside a held range gives that range: "3" gives "2-3", and "3a" does too, its letter
    // being ignored. "2-4" overlaps both "2-3" and "4" but fits in neither, so it comes back
    // unchanged, as does "5", which the chapter lacks. The chapter holds "24" so that reading
    // "2-4" as digits would find a wrong match.
    const Case cases[] = {
        {u"3", u"2-3"},  {u"2-3", u"2-3"},   {u"5", u"5"},   {u"1", u"1"},
        {u"11", u"10-12"}, {u"3a", u"2-3"},
        // A range is a run of verses, never its digits read together (2-4 is not 24).
        {u"2-4", u"2-4"},  {u"2-3a", u"2-3"}, {u"11-12", u"10-12"}, {u"10,11", u"10-12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chapter->getVerseNumberOrVerseRange(c.verse), String(c.expected)) << String(c.verse).toUtf8();
    }
}

TEST(ChapterVersesTest, HasVerseUsesOverlap) {
    auto chapter = chapterWithVerses({u"1", u"2-3", u"4"});
    EXPECT_TRUE(chapter->hasVerse(u"3"));
    // Sharing one verse is enough: "3-5" meets "2-3" at verse 3, although verse 5 is not in the
    // chapter.
    EXPECT_TRUE(chapter->hasVerse(u"3-5"));
    EXPECT_FALSE(chapter->hasVerse(u"5"));
    EXPECT_FALSE(chapter->hasVerse(u""));
    EXPECT_FALSE(chapter->hasVerse(String()));
}

TEST(ChapterVersesTest, VerseCacheFollowsEveryChangeOfTheElements) {
    auto chapter = chapterWithVerses({u"1", u"2"});
    EXPECT_EQ(chapter->getVerseNumbers(), (StringList{u"1", u"2"}));
    // These first look-ups come before any change on purpose. They give the chapter a chance to
    // remember its verses, including that 3 is absent, which the next step must undo.
    EXPECT_FALSE(chapter->hasVerse(u"3"));

    chapter->addElement(u"v", u"3", u"added later");
    EXPECT_EQ(chapter->getVerseNumbers(), (StringList{u"1", u"2", u"3"}));
    EXPECT_TRUE(chapter->hasVerse(u"3"));
    EXPECT_EQ(chapter->getLastVerse(), u"3");

    // The element goes straight into the list, past the chapter's own addElement, and the chapter
    // must still notice it.
    chapter->getElements()->add(std::make_shared<Element>(u"v", u"4", u"through the list"));
    EXPECT_TRUE(chapter->hasVerse(u"4"));
    EXPECT_EQ(chapter->getNextVerse(u"3"), u"4");

    chapter->getElements()->removeAt(chapter->getElements()->size() - 1);
    EXPECT_FALSE(chapter->hasVerse(u"4"));

    // The new list holds one element where the old one held four, and the answers must come from
    // the new list alone.
    auto replacement = std::make_shared<Elements>();
    replacement->add(std::make_shared<Element>(u"v", u"7-8", u"new list"));
    chapter->setElements(replacement);
    EXPECT_EQ(chapter->getVerseNumbers(), (StringList{u"7-8"}));
    EXPECT_EQ(chapter->getVerseNumberOrVerseRange(u"8"), u"7-8");

    chapter->clear();
    EXPECT_TRUE(chapter->getVerseNumbers().empty());
    EXPECT_FALSE(chapter->hasVerseNumbers());
}

TEST(ChapterVersesTest, VerseNumbersFallBackToTimings) {
    Chapter chapter(0, 1);
    // With neither verses nor audio timings, both numbers are 0.
    EXPECT_EQ(chapter.getFirstVerseNumber(), 0);
    EXPECT_EQ(chapter.getLastVerseNumber(), 0);
    auto audio = std::make_shared<AudioInfo>();
    audio->getAudioFile()->setFilename(u"c01.mp3");
    // Blank timings at both ends are skipped, so the first number comes from "2" and the last from
    // "5-7". A range counts by its start, which makes the last number 5 and not 7.
    for (const auto* verse : {u"", u"2", u"3", u"5-7", u""}) {
        auto timing = std::make_shared<Timing>();
        timing->setVerse(verse);
        audio->getTimings()->add(timing);
    }
    chapter.setAudioInfo(audio);
    EXPECT_EQ(chapter.getFirstVerseNumber(), 2);
    EXPECT_EQ(chapter.getLastVerseNumber(), 5);
}

// An upper-case "V" is not a verse marker here, and an index of only a space is no verse number,
// so just "2" remains.
TEST(ChapterVersesTest, VerseElementsNeedExactMarkerAndIndex) {
    Chapter chapter(0, 1);
    chapter.addElement(u"V", u"1", u"upper case");
    chapter.addElement(u"v", u" ", u"blank index");
    chapter.addElement(u"v", u"2", u"verse");
    EXPECT_EQ(chapter.getVerseNumbers(), (StringList{u"2"}));
}

class ChapterSectionsTest : public ::testing::Test {
protected:
    // Lays out two sections: verses 1 and 2 under the first heading, verses 3 to 5 under the
    // second. The returned elements are kept so that tests can compare pointers, not just text.
    void SetUp() override {
        mChapter.addElement(u"c", u"1", u"");
        mFirstHeading = mChapter.addElement(u"s1", u"", u"First section");
        mFirstParagraph = mChapter.addElement(u"p", u"", u"");
        mVerse1 = mChapter.addElement(u"v", u"1", u"One");
        mVerse2 = mChapter.addElement(u"v", u"2", u"Two");
        mSecondHeading = mChapter.addElement(u"s1", u"", u"Second section");
        mSecondParagraph = mChapter.addElement(u"p", u"", u"");
        mVerse3 = mChapter.addElement(u"v", u"3", u"Three");
        mVerse4 = mChapter.addElement(u"v", u"4", u"Four");
        mVerse5 = mChapter.addElement(u"v", u"5", u"Five");
    }

    // Collects the range into a fresh list, so a result holds only what the call itself added.
    std::vector<std::shared_ptr<Element>> range(int from, int to) {
        Elements target;
        mChapter.addElementsForVerseRange(target, mMarkers, from, to);
        return target.items();
    }

    Markers mMarkers = testMarkers();
    Chapter mChapter{0, 1};
    std::shared_ptr<Element> mFirstHeading, mFirstParagraph, mVerse1, mVerse2, mSecondHeading, mSecondParagraph,
        mVerse3, mVerse4, mVerse5;
};

TEST_F(ChapterSectionsTest, StartAndEndOfSections) {
    EXPECT_EQ(mChapter.getVerseAtStartOfSection(u"2", mMarkers), u"1");
    EXPECT_EQ(mChapter.getVerseAtStartOfSection(u"4", mMarkers), u"3");
    EXPECT_EQ(mChapter.getVerseAtStartOfSection(u"3", mMarkers), u"3");
    // A verse past the end still finds the start of the last section, while asking for the end of
    // its section below gives an empty string.
    EXPECT_EQ(mChapter.getVerseAtStartOfSection(u"9", mMarkers), u"3");
    EXPECT_EQ(mChapter.getVerseAtStartOfSection(u"", mMarkers), u"");
    EXPECT_EQ(mChapter.getVerseAtStartOfLastSection(mMarkers), u"3");
    EXPECT_EQ(mChapter.getVerseAtEndOfSection(u"1", mMarkers), u"2");
    EXPECT_EQ(mChapter.getVerseAtEndOfSection(u"3", mMarkers), u"5");
    EXPECT_EQ(mChapter.getVerseAtEndOfSection(u"9", mMarkers), u"");
    EXPECT_EQ(mChapter.getVerseAtEndOfSection(u" ", mMarkers), u"");
}

TEST_F(ChapterSectionsTest, ElementsOfAVerseRangeBringTheirHeadingsAndAreShared) {
    using List = std::vector<std::shared_ptr<Element>>;
    // The heading and paragraph directly before verse 3 come along with it. Verse 2 lies before
    // them and is left out.
    EXPECT_EQ(range(3, 4), (List{mSecondHeading, mSecondParagraph, mVerse3, mVerse4}));
    // An upper bound of 0 stands for the single verse given first, and no heading comes along
    // because verse 1 lies between.
    EXPECT_EQ(range(2, 0), (List{mVerse2}));
    EXPECT_EQ(range(0, 1), (List{mFirstHeading, mFirstParagraph, mVerse1}));
    // Both bounds 0 take the whole chapter except its "c" element, hence 9 of the 10 elements.
    auto whole = range(0, 0);
    ASSERT_EQ(whole.size(), 9u);
    EXPECT_EQ(whole.front(), mFirstHeading);
    EXPECT_EQ(range(5, 9), (List{mVerse5}));
    EXPECT_TRUE(range(6, 8).empty());

    // New elements go behind what the target already holds: one kept paragraph plus heading,
    // paragraph and verse 1 make 4.
    Elements target;
    auto before = target.addElement(u"p", u"kept");
    mChapter.addElementsForVerseRange(target, mMarkers, 1, 1);
    EXPECT_EQ(target.get(0), before);
    EXPECT_EQ(target.size(), 4);
}

TEST_F(ChapterSectionsTest, HeadingsWithContentOfParagraphKindAreNotHeld) {
    Chapter chapter(0, 1);
    chapter.addElement(u"v", u"1", u"One");
    chapter.addElement(u"q1", u"", u"");
    auto poetry = chapter.addElement(u"q#", u"", u"");
    auto verse = chapter.addElement(u"v", u"2", u"Two");
    Elements target;
    chapter.addElementsForVerseRange(target, mMarkers, 2, 2);
    // "q1" has no exact entry in the table (only "q#"), so it is not held and is skipped.
    EXPECT_EQ(target.items(), (std::vector<std::shared_ptr<Element>>{poetry, verse}));
}

} // namespace
} // namespace rizezivor
