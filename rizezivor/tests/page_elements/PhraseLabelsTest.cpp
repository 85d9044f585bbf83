/*
 * Checks the labels that tie pieces of text to audio timings: how a label is built from a verse
 * and a segment, how a timing is found by its label, and how list items and paragraphs receive
 * letters at phrase level. The last test drives the writer step by step with a hand-set
 * DisplayWriterInfo, which carries the verse, the timing level and the letter reached so far.
 */
#include "ElementsTestSupport.h"

#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/writer/display/ElementTimingLookup.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

TEST(PhraseLabels, LabelsJoinDirectlyOnlyAfterDigitsOrNothing) {
    struct Case {
        const char16_t* label;
        const char16_t* segment;
        const char16_t* expected;
    };
    // After a digit the segment is simply appended: "5" and "a" give "5a". A label ending in a
    // letter needs the equals sign: "5a" and "b" give "5a=b", and "s" and "1" give "s=1".
    for (const Case& c : {Case{u"5", u"a", u"5a"}, Case{u"", u"b", u"b"}, Case{u"5a", u"b", u"5a=b"},
                          Case{u"s", u"1", u"s=1"}}) {
        EXPECT_EQ(Timing::buildLabel(c.label, c.segment), common::String(c.expected));
    }
}

TEST(PhraseLabels, TimingFoundByLabelOrByItsFirstPhrase) {
    Timings timings;
    auto verse = std::make_shared<Timing>();
    verse->setVerse(u"4");
    auto phrase = std::make_shared<Timing>();
    phrase->setVerse(u"5a");
    timings.add(verse);
    timings.add(phrase);
    EXPECT_EQ(ElementTimingLookup::getTimingFromLabel(&timings, u"4"), verse);
    // No timing is labelled "5", so the lookup falls back to its first phrase, "5a". An exact
    // match, as for "4", needs no fallback.
    EXPECT_EQ(ElementTimingLookup::getTimingFromLabel(&timings, u"5"), phrase);
    EXPECT_EQ(ElementTimingLookup::getTimingFromLabel(&timings, u"6"), nullptr);
    EXPECT_EQ(ElementTimingLookup::getTimingFromLabel(nullptr, u"4"), nullptr);
}

TEST(PhraseLabels, PhraseLevelListItemsAndParagraphsTakeTheNextLetters) {
    ElementsPage page;
    const auto elements = makeElements({{u"v", u"5", u"x"}, {u"zoli1", u"", u"one"}, {u"p", u"", u"two"}});
    DisplayWriterInfo info(page.fixture.collection, page.book, page.chapter);
    // The verse element is never processed here, so the state it would leave behind is set by
    // hand.
    info.setCurrentTimingLevel(TimingLevel::PHRASE_LEVEL);
    info.setCurrentVerseNumber(u"5");
    common::String sb(u"");
    page.writer->processListItemElement(sb, u"zoli1", info);
    EXPECT_TRUE(info.isInTextSection());
    // The index names the item's place in elements. Closing the item also ends its text section,
    // which the next paragraph relies on.
    page.writer->closeListItemElement(*elements, sb, 1, info);
    EXPECT_FALSE(info.isInTextSection());
    info.setContent(u"two");
    page.writer->processParagraphElement(*elements, sb, page.links, 2, u"p", page.writer->getMarkerTypes(u"p"), false,
                                         Annotations(), info);
    const std::string html = flat(sb);
    // The item and the paragraph draw on the same run of letters, so the paragraph continues with
    // "b".
    EXPECT_NE(html.find("id=\"5a\""), std::string::npos) << html;
    EXPECT_NE(html.find("id=\"5b\""), std::string::npos) << html;
    EXPECT_EQ(info.getParasWithinVerseCount(), 0);  // phrase labels replace the paragraph count
}

} // namespace
} // namespace rizezivor::pagetest
