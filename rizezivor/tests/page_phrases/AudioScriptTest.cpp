#include "common/media/AudioFileInfo.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/StoryBookAudioMode.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;

/// Opens the writer's audio span and phrase settings to the tests.
class ExposedWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;
    using DisplayWriter::mClosingParenthesisChars;
    using DisplayWriter::mClosingSpeechChars;
    using DisplayWriter::mClosingSpeechCharsAfterSpace;
    using DisplayWriter::mPhraseEndChars;
    using DisplayWriter::mStartTime;
    using DisplayWriter::mStopTime;
};

TEST(AudioScriptTest, SecondsWithTwoDecimalsTiesToEven) {
    auto fixture = PageFixture::make();
    ExposedWriter writer(fixture.library, common::ExportType::HTML);
    struct {
        std::int64_t milliseconds;
        const char16_t* expected;
    } cases[] = {
        {1500, u"1.5"},   {12340, u"12.34"}, {3000, u"3"},     {0, u"0"},         {1005, u"1"},
        {1015, u"1.02"},  {1025, u"1.02"},   {1026, u"1.03"},  {999, u"1"},       {994, u"0.99"},
        {5, u"0"},        {15, u"0.02"},     {-1500, u"-1.5"}, {-4, u"0"},        {3600000, u"3600"},
        {2147483647, u"2147483.65"},
    };
    for (const auto& c : cases) EXPECT_EQ(writer.formatSeconds(c.milliseconds), String(c.expected)) << c.milliseconds;
}

TEST(AudioScriptTest, StartAndStopScriptOnlyForAKnownSpan) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    ExposedWriter writer(fixture.library, common::ExportType::HTML);
    String none(u"");
    writer.mStartTime = 0;
    writer.writeJavaScriptForAudioStart(none, book);
    EXPECT_EQ(none, String(u""));

    writer.mStartTime = 61250;
    writer.mStopTime = 75000;
    String script(u"");
    writer.writeJavaScriptForAudioStart(script, book);
    const String nl = common::BaseWriter::NEWLINE;
    EXPECT_TRUE(script.startsWith(String(u"// Audio start and stop times") + nl + u"var startTime = 61.25;" + nl +
                                  u"var stopTime  = 75;" + nl))
        << script;
    EXPECT_TRUE(script.contains(String(u"      this.pause();") + nl));
}

std::shared_ptr<Timing> timing(const char16_t* verse, std::int32_t start, std::int32_t end) {
    auto result = std::make_shared<Timing>();
    result->setVerse(verse);
    result->setStart(start);
    result->setEnd(end);
    return result;
}

TEST(AudioScriptTest, TimingTableOfAnExportedChapter) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a", u"\\c 2", u"\\p", u"\\v 1 b"}));
    auto audio = book->addAudio(1);
    audio->getAudioFile()->setFilename(u"GEN_001.mp3");
    auto timings = audio->getTimings();
    timings->add(timing(u"1", 1000, 2500));
    timings->add(timing(u"2", 2500, 2600));                      // shorter than 250 ms
    timings->add(timing(u"3", 3000, 3000));                      // no length
    timings->add(timing(u"x\"</script><script>", 4000, 5000)); // book data in the label
    ExposedWriter writer(fixture.library, common::ExportType::HTML);
    String script(u"");
    writer.writeJavaScriptForAudioHighlighting(script, book, book->getChapter(1));
    const String nl = common::BaseWriter::NEWLINE;
    const String head = String(u"// Audio") + nl + u"$(window).load(function() {" + nl + nl +
                        u"var pop = Popcorn(\"#audio\");" + nl + nl + u"var timings = [" + nl;
    ASSERT_TRUE(script.startsWith(head)) << script << "|" << head;
    EXPECT_TRUE(script.contains(String(u"    { label: \"1\", start: 1, end: 2.25 },") + nl)) << script;
    EXPECT_TRUE(script.contains(String(u"    { label: \"2\", start: 2.5, end: 2.5 },") + nl));
    EXPECT_TRUE(script.contains(String(u"    { label: \"3\", start: 3, end: 13 },") + nl));
    EXPECT_FALSE(script.contains(u"</script")) << script;
    EXPECT_FALSE(script.contains(u"<script"));
    EXPECT_TRUE(script.endsWith(String(u" }") + nl + u"];" + nl + nl + u"initAudioTimings(pop, timings);" + nl + u"});" +
                                nl + nl));
    // Not a single-file story book: the page span stays unknown.
    EXPECT_EQ(writer.mStartTime, -1);

    String none(u"");
    writer.writeJavaScriptForAudioHighlighting(none, book, book->getChapter(2));
    EXPECT_EQ(none, String(u""));
}

TEST(AudioScriptTest, SingleFileStoryBookKeepsToItsPage) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a", u"\\c 2", u"\\p", u"\\v 1 b"}));
    book->setBookType(BookType::PICTURE_STORY);
    book->setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    auto audio = book->addAudio(1);
    audio->getAudioFile()->setFilename(u"story.mp3");
    auto timings = audio->getTimings();
    timings->add(timing(u"1", 0, 1000));
    timings->add(timing(u"1", 1000, 2000));
    timings->add(timing(u"2", 2000, 3000));
    timings->add(timing(u"2", 3000, 4500));
    ExposedWriter writer(fixture.library, common::ExportType::HTML);
    String script(u"");
    writer.writeJavaScriptForAudioHighlighting(script, book, book->getChapter(2));
    const String nl = common::BaseWriter::NEWLINE;
    EXPECT_FALSE(script.contains(u"start: 0,")) << script;
    EXPECT_TRUE(script.contains(String(u"    { label: \"2\", start: 2, end: 2.75 },") + nl)) << script;
    // The page's last entry keeps its comma: the count is that of all the file's timings.
    EXPECT_TRUE(script.contains(String(u"    { label: \"2\", start: 3, end: 4.25 },") + nl + u"];")) << script;
    EXPECT_EQ(writer.mStartTime, 2000);
    EXPECT_EQ(writer.mStopTime, 4250);

    String start(u"");
    writer.writeJavaScriptForAudioStart(start, book);
    EXPECT_TRUE(start.contains(String(u"var startTime = 2;") + nl + u"var stopTime  = 4.25;" + nl)) << start;
}

TEST(AudioScriptTest, CharacterTestsFollowTheWriterSettings) {
    auto fixture = PageFixture::make();
    ExposedWriter writer(fixture.library, common::ExportType::APP);
    writer.mPhraseEndChars = String();
    EXPECT_FALSE(writer.isPhraseEndChar(u'.', u"."));
    writer.mPhraseEndChars = u".,";
    EXPECT_TRUE(writer.isPhraseEndChar(u'.', u""));
    EXPECT_FALSE(writer.isPhraseEndChar(u'|', u""));
    EXPECT_TRUE(writer.isPhraseEndChar(u'|', u"|"));
    writer.mClosingSpeechChars = u"’”»›\"";
    writer.mClosingSpeechCharsAfterSpace = u"’”»›";
    writer.mClosingParenthesisChars = u")]";
    EXPECT_TRUE(writer.isClosingSpeechChar(u'"'));
    EXPECT_FALSE(writer.isClosingSpeechCharAfterSpace(u'"'));
    EXPECT_TRUE(writer.isClosingParenthesisChar(u']'));
    EXPECT_TRUE(writer.isValidXmlTag(u"<span class=\"wj\">"));
    EXPECT_TRUE(writer.isValidXmlTag(u"</span>"));
    EXPECT_FALSE(writer.isValidXmlTag(u"<span class=wj>"));
    EXPECT_FALSE(writer.isValidXmlTag(u"<3 and more>"));
}

} // namespace
} // namespace rizezivor
