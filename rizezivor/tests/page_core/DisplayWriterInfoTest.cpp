/*
 * Checks the state object that is carried along while a page is written: its starting values, its
 * yes-or-no questions about what it holds, and the letters it hands out for phrases. Most tests
 * set one value, ask the matching question, then clear or change the value and ask again. The
 * phrase letters are tested both as a plain function of an index and as a running sequence kept in
 * the object.
 */
#include "rizezivor/writer/DisplayWriterInfo.h"

#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

TEST(DisplayWriterInfoTest, NewStateStartsClosedWithTopSpacingAndStyleOne) {
    DisplayWriterInfo info;
    EXPECT_TRUE(info.needsTopSpacing());
    EXPECT_EQ(info.getAlternatingStyle(), 1);
    EXPECT_TRUE(info.getCurrentTimingLevel() == TimingLevel::NONE);
    EXPECT_FALSE(info.isInParagraph() || info.isInTextSection() || info.isInVerse() || info.isInBlock() ||
                 info.isInCollapsibleBlock());
    EXPECT_FALSE(info.hasContent());
    EXPECT_FALSE(info.hasTimings());
    EXPECT_FALSE(info.hasChapterNumberStr());
    EXPECT_FALSE(info.hasCurrentVerseNumber());
    EXPECT_FALSE(info.hasBufferedParagraphMarkers());
    EXPECT_FALSE(info.hasImagesToPlace());
    EXPECT_FALSE(info.hasVideosToPlace());
    EXPECT_TRUE(info.getListLevels().empty());
    EXPECT_TRUE(info.getListNumbering().empty());
    EXPECT_TRUE(info.getSubHeadings().empty());
    // The position is an optional, so "not set" stays distinct from a position of 0.
    EXPECT_FALSE(info.getChapterNumPos().has_value());
    // Texts start empty, content starts absent.
    EXPECT_EQ(info.getAnnotationLinksWrittenForVerse(), u"");
    EXPECT_EQ(info.getPageNumber(), u"");
    EXPECT_TRUE(info.getContent().isNull());
}

// Having a chapter is not enough; the chapter's own flag decides. The flag is set after the info
// was built and still shows, because the info shares the chapter and asks it at each call.
TEST(DisplayWriterInfoTest, IntroductionNeedsAChapterThatIsOne) {
    EXPECT_FALSE(DisplayWriterInfo().isIntroduction());
    auto chapter = std::make_shared<Chapter>(0, 1);
    DisplayWriterInfo plain(nullptr, nullptr, chapter);
    EXPECT_TRUE(plain.hasChapter());
    EXPECT_FALSE(plain.hasBookCollection());
    EXPECT_FALSE(plain.isIntroduction());
    chapter->setIntroduction(true);
    EXPECT_TRUE(plain.isIntroduction());
}

// The has-questions ignore whitespace, but the getter returns the text exactly as set. Clearing
// goes back to null rather than to an empty text.
TEST(DisplayWriterInfoTest, BlankTextsCountAsAbsentButAreKept) {
    DisplayWriterInfo info;
    info.setContent(u" \t ");
    EXPECT_FALSE(info.hasContent());
    EXPECT_EQ(info.getContent(), u" \t ");
    info.setContent(u"x");
    EXPECT_TRUE(info.hasContent());
    info.clearContent();
    EXPECT_TRUE(info.getContent().isNull());

    info.setCurrentVerseNumber(u"  ");
    EXPECT_FALSE(info.hasCurrentVerseNumber());
    info.setChapterNumberStr(u"3");
    EXPECT_TRUE(info.hasChapterNumberStr());
}

// The list is shared as well: a timing added after setTimings turns the answer to true without
// setting it again.
TEST(DisplayWriterInfoTest, TimingsCountOnlyWhenNotEmpty) {
    DisplayWriterInfo info;
    auto timings = std::make_shared<Timings>();
    info.setTimings(timings);
    EXPECT_FALSE(info.hasTimings());
    timings->add(std::make_shared<Timing>(u"0.0", u"1.5"));
    EXPECT_TRUE(info.hasTimings());
}

TEST(DisplayWriterInfoTest, BufferedParagraphOpeningsConcatenateAndClear) {
    DisplayWriterInfo info;
    info.addToBufferedParagraphMarkers(u"<div class=\"p\">");
    info.addToBufferedParagraphMarkers(u"<div class=\"q1\">");
    EXPECT_EQ(info.getBufferedParagraphMarkers(), u"<div class=\"p\"><div class=\"q1\">");
    EXPECT_TRUE(info.hasBufferedParagraphMarkers());
    info.clearBufferedParagraphMarkers();
    EXPECT_EQ(info.getBufferedParagraphMarkers(), u"");
    EXPECT_FALSE(info.hasBufferedParagraphMarkers());
}

// The letters work like spreadsheet columns, with no digit for zero. There are 26 single letters
// and 676 pairs, so index 701 is the last pair, zz, and 702 starts the triples. For 52, taking off
// the 26 singles leaves 26, which is 1 times 26 plus 0, hence ba. A negative index gives an empty
// text.
TEST(DisplayWriterInfoTest, PhraseLettersCountWithoutAZeroDigit) {
    struct Case {
        int index;
        const char16_t* letters;
    };
    const Case cases[] = {{-1, u""}, {0, u"a"}, {25, u"z"}, {26, u"aa"}, {27, u"ab"}, {51, u"az"},
                          {52, u"ba"}, {701, u"zz"}, {702, u"aaa"}, {18277, u"zzz"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayWriterInfo::getPhraseLetters(c.index), String(c.letters)) << c.index;
    }
}

// Asking for the next letters moves the sequence on; asking for the current ones repeats the last
// handed out, and gives an empty text before the first.
TEST(DisplayWriterInfoTest, PhraseLettersAreHandedOutInOrderPastZ) {
    DisplayWriterInfo info;
    EXPECT_EQ(info.getCurrentPhraseTimingChar(), u"");
    EXPECT_EQ(info.getNextPhraseTimingChar(), u"a");
    EXPECT_EQ(info.getNextPhraseTimingChar(), u"b");
    EXPECT_EQ(info.getNextPhraseTimingChar(), u"c");
    EXPECT_EQ(info.getCurrentPhraseTimingChar(), u"c");
    EXPECT_EQ(info.getCurrentPhraseTimingChar(), u"c");

    // Every letter group of a long verse is distinct and the 27th is "aa".
    info.setNextPhraseTimingIndex(0);
    // Sixty letter groups run well past z, ending at index 59, which is bh.
    std::vector<String> handedOut;
    for (int i = 0; i < 60; ++i) handedOut.push_back(info.getNextPhraseTimingChar());
    EXPECT_EQ(handedOut[25], u"z");
    EXPECT_EQ(handedOut[26], u"aa");
    EXPECT_EQ(info.getCurrentPhraseTimingChar(), handedOut.back());
    // Sorting brings equal entries side by side, the only place adjacent_find looks. It also
    // destroys the order, so the checks by position have to come before it.
    std::sort(handedOut.begin(), handedOut.end());
    EXPECT_EQ(std::adjacent_find(handedOut.begin(), handedOut.end()), handedOut.end());
}

} // namespace
} // namespace rizezivor
