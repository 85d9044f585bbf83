/*
 * Checks how running text is cut into one highlighted div per audio phrase. A writer subclass is
 * given ready-made phrase marks together with the timings they belong to, and a DisplayWriterInfo
 * carries those timings, the chapter and the position among the phrases. The phrase end characters
 * are set up before any text is processed, and the cuts fall after the comma and the full stop.
 * Timings without phrases must leave the text as it was.
 */
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/display/PhraseTimeline.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;
using Mark = PhraseTimeline::Mark;

/// Lets a test hand the writer the phrase marks of a chapter's timings.
class PhraseWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;

    // The timeline, its source and the size are set together so that they describe the same
    // timings. The timings must not be null, because their size is read here.
    void usePhraseMarks(const std::shared_ptr<Timings>& timings, std::vector<Mark> marks) {
        mPhraseTimeline = std::make_shared<PhraseTimeline>(std::move(marks));
        mPhraseTimelineSource = timings;
        mPhraseTimelineSize = static_cast<std::size_t>(timings->size());
    }
};

TEST(PhraseHighlightingTest, NewSectionsCarryTheVerseHighlight) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    PhraseWriter writer(fixture.library, common::ExportType::APP);
    writer.initAudioPhraseEndChars(fixture.collection, book);
    writer.updateClosingCharacters(fixture.collection);

    auto timings = std::make_shared<Timings>();
    for (int i = 0; i < 3; ++i) timings->add(std::make_shared<Timing>());
    writer.usePhraseMarks(timings, {Mark{u"1", u"a", 0, u"1a"}, Mark{u"1", u"b", 0, u"1b"}, Mark{u"1", u"c", 0, u"1c"}});

    DisplayWriterInfo info(fixture.collection, book, book->getChapter(1));
    info.setTimings(timings);
    info.setInVerse(true);
    // Steps past the first phrase. The result therefore starts inside phrase 1a, with no opening
    // div for it, and the first div it opens is 1b; the last div is left open for the caller to
    // close.
    info.getNextPhraseTimingChar();
    auto highlight = std::make_shared<Annotation>(std::nullopt, u"2");
    const String html = writer.processContentForPhraseLevelAudioHighlighting(
        u"In the beginning, God created. The earth was empty", u"1", highlight, info);
    EXPECT_EQ(html, String(u"In the beginning,</div> <div id=\"1b\" class=\"txs seltxt hlp") +
                        String::number(highlight->getColorAsInt()) + u"\">God created.</div> <div id=\"1c\" class=\"txs seltxt hlp" +
                        String::number(highlight->getColorAsInt()) + u"\">The earth was empty");
}

TEST(PhraseHighlightingTest, VerseTimingsAloneLeaveTheTextWhole) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    DisplayWriter writer(fixture.library, common::ExportType::APP);
    writer.initAudioPhraseEndChars(fixture.collection, book);
    auto timings = std::make_shared<Timings>();
    auto verse = std::make_shared<Timing>();
    verse->setVerse(u"1");
    timings->add(verse);
    DisplayWriterInfo info(fixture.collection, book, book->getChapter(1));
    info.setTimings(timings);
    const String content(u"In the beginning, God created. The earth was empty");
    EXPECT_EQ(writer.processContentForPhraseLevelAudioHighlighting(content, u"1", nullptr, info), content);
    // Having no timings at all gives the same result as timings without phrases.
    DisplayWriterInfo none(fixture.collection, book, book->getChapter(1));
    EXPECT_EQ(writer.processContentForPhraseLevelAudioHighlighting(content, u"1", nullptr, none), content);
}

} // namespace
} // namespace rizezivor
