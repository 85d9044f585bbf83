// Story slideshows and their XML file: what the writer writes (CR LF lines, escaped texts,
// pictures with their language, timing, transitions the story video tool can read), that the
// reader gives it all back, the reader's failures, and the order of slideshows by passage.

#include "rizezivor/parser/slideshow/SlideshowParser.h"
#include "rizezivor/parser/slideshow/SlideshowWriter.h"
#include "rizezivor/parser/slideshow/Slideshows.h"

#include "common/config/Translation.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

namespace rizezivor {
namespace {

using common::String;
using ::testing::HasSubstr;

// Returns the XML text for one slideshow. write() has to run before getXmlString(), which hands
// over what write() produced.
String written(const std::shared_ptr<Slideshow>& slideshow) {
    SlideshowWriter writer(slideshow);
    writer.write();
    return writer.getXmlString();
}

// The parser fills the slideshow given to setSlideshow(), so that call comes before parseString().
// The slideshow is returned whether or not the parse succeeds, which lets a test look at what a
// failed read left behind. A caller passes ok or message only when it wants them.
std::shared_ptr<Slideshow> read(const String& xml, bool* ok = nullptr, std::string* message = nullptr) {
    auto slideshow = std::make_shared<Slideshow>();
    SlideshowParser parser;
    parser.setSlideshow(slideshow);
    const bool success = parser.parseString(xml);
    if (ok) *ok = success;
    if (message) *message = parser.getErrorMessage().toUtf8();
    return slideshow;
}

std::shared_ptr<Slideshow> richSlideshow() {
    auto slideshow = std::make_shared<Slideshow>();
    // The text already holds the five characters &amp; so its ampersand must be escaped again, to
    // &amp;amp; in the file. The backslash stays in a title, while the clip and picture names
    // below come out with forward slashes.
    slideshow->getTitle().add(String(u"en"), String(u"Ruth & Naomi <\"&amp;\"> C:\\keep"));
    slideshow->getTitle().add(String(u"en"), String(u"Second title"));
    // The language goes into an attribute, where an XML reader turns a raw tab or line break into
    // a space. ReadsBackWhatWasWritten compares two writings, so a language changed on the way
    // would show there.
    slideshow->getTitle().add(String(u"x\ty\nz"), String(u"Odd language"));
    auto first = slideshow->addSlide();
    first->setClipAudioFilename(String(u"audio\\clip 1.mp3"));
    first->setBackgroundAudioFilename(String(u"music.mp3"));
    first->setBackgroundAudioAction(Slide::PLAY);
    // Zero is a real volume and must be written as volume="0". The second slide sets none, and
    // hasBackgroundVolume() must keep the two cases apart.
    first->setBackgroundVolume(0);
    first->getImage().add(String(u"default"), String(u"pics\\field.jpg"));
    first->getImage().add(String(u"fr"), String(u"pics/champ.jpg"));
    first->setRefStart(String(u"RUT.1.1"));
    first->setRefEnd(String(u"RUT.1.5"));
    // The whole-number rectangle is written as 0 0 1 1, the fractional one with three decimals.
    // 0.125, 0.25 and 0.5 are exact in binary, so the width can be compared with 0.5f without a
    // tolerance after reading.
    first->setMotionStart(common::ImageRect(0, 0, 1, 1));
    first->setMotionEnd(common::ImageRect(0.125f, 0.25f, 0.5f, 0.5f));
    first->setTimingStart(0);
    first->setTimingEnd(4200);
    first->setDuration(4200);
    first->setTransitionType(String(u"crossfade"));
    first->setTransitionDuration(500);
    auto second = slideshow->addSlide();
    second->getImage().add(String(u"fr"), String(u"seule.jpg"));
    second->setBackgroundAudioFilename(String(u"music.mp3"));
    second->setBackgroundAudioAction(Slide::CONTINUE);
    second->setRefEnd(String(u"RUT.1.22"));
    return slideshow;
}

// With no title and no slide the root element is still opened and closed on lines of its own, and
// the last line ends in CR LF too.
TEST(SlideshowWriterTest, EmptySlideshowIsThreeCrLfLines) {
    EXPECT_EQ(written(std::make_shared<Slideshow>()),
              String(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<slideshow>\r\n</slideshow>\r\n"));
}

TEST(SlideshowWriterTest, WritesEveryPartOfASlide) {
    const std::string xml = written(richSlideshow()).toUtf8();
    // Each entry is looked for on its own, with indentation and line ends. Order is therefore
    // checked only inside an entry, such as filename before background-filename, and not between
    // entries. The transition name appears twice, as the type attribute and as the element text.
    for (const char* line : {
             "  <title lang=\"en\">Ruth &amp; Naomi &lt;&quot;&amp;amp;&quot;&gt; C:\\keep</title>\r\n",
             "    <audio background=\"play\">\r\n      <filename>audio/clip 1.mp3</filename>\r\n"
             "      <background-filename volume=\"0\">music.mp3</background-filename>\r\n    </audio>\r\n",
             "    <image>pics/field.jpg</image>\r\n    <image lang=\"fr\">pics/champ.jpg</image>\r\n",
             "    <narration start=\"RUT.1.1\" end=\"RUT.1.5\"/>\r\n",
             "    <motion start=\"0 0 1 1\" end=\"0.125 0.250 0.500 0.500\"/>\r\n",
             "    <timing start=\"0\" end=\"4200\" duration=\"4200\"/>\r\n",
             "    <transition type=\"crossfade\" duration=\"500\">crossfade</transition>\r\n",
             // A single picture keeps its language.
             "    <image lang=\"fr\">seule.jpg</image>\r\n",
         }) {
        EXPECT_THAT(xml, HasSubstr(line));
    }
    // Where xmllint is not installed this block is passed over and the test rests on the
    // substrings alone.
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        const std::string file = ::testing::TempDir() + "slideshow.xml";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before xmllint opens it. Binary mode keeps the CR LF pairs as the writer made
        // them.
        std::ofstream(file, std::ios::binary) << xml;
        EXPECT_EQ(std::system(("xmllint --noout " + file).c_str()), 0);
    }
}

TEST(SlideshowParserTest, ReadsBackWhatWasWritten) {
    const auto original = richSlideshow();
    bool ok = false;
    const auto again = read(written(original), &ok);
    ASSERT_TRUE(ok);
    // Comparing the two XML texts covers the parts the writer puts out. A value the writer left
    // out would be missing from both, so the checks below look at single fields of the slideshow
    // that was read.
    EXPECT_EQ(written(again), written(original)) << "a second writing is the same file";
    ASSERT_EQ(again->getSlides().size(), 2);
    EXPECT_EQ(again->getTitle().get(0)->getText(), String(u"Ruth & Naomi <\"&amp;\"> C:\\keep"));
    const Slide& first = *again->getSlides().get(0);
    EXPECT_EQ(first.getClipAudioFilename(), String(u"audio/clip 1.mp3"));
    EXPECT_EQ(first.getBackgroundVolume(), 0);
    EXPECT_EQ(first.getTimingEnd(), 4200);
    EXPECT_EQ(first.getTransitionType(), String(u"crossfade"));
    EXPECT_EQ(first.getMotionEnd()->getWidth(), 0.5f);
    EXPECT_EQ(first.getRefEnd()->getUsfmReferenceString(), String(u"RUT.1.5"));
    const Slide& second = *again->getSlides().get(1);
    EXPECT_EQ(second.findImage()->get(0)->getLanguage(), String(u"fr"));
    EXPECT_EQ(second.getBackgroundAudioAction(), Slide::CONTINUE);
    EXPECT_FALSE(second.hasBackgroundVolume());
}

TEST(SlideshowParserTest, ReaderEdges) {
    // Small irregular inputs in one document: a line break inside a picture name, a transition
    // without a duration, a zero duration followed by an empty timing, a blank narration start,
    // and a narration after the last slide, which must not add a third slide.
    const auto slideshow = read(String(
        u"<slideshow><photostage-project>p.pss</photostage-project><slide><image>line one\n  two</image>"
        u"<transition type=\"fade\"/><timing duration=\"0\"/><timing/><narration start=\" \"/></slide>"
        u"<slide><transition duration=\"300\">wipe</transition><image lang=\"\">x.png</image></slide>"
        u"<narration start=\"GEN.1.1\"/></slideshow>"));
    EXPECT_EQ(slideshow->getPhotostageProjectFilename(), String(u"p.pss"));
    ASSERT_EQ(slideshow->getSlides().size(), 2);
    const Slide& first = *slideshow->getSlides().get(0);
    EXPECT_EQ(first.findImage()->get(0)->getText(), String(u"line one\n  two"));
    EXPECT_FALSE(first.hasTransition()) << "a name without a duration";
    EXPECT_FALSE(first.hasDuration());
    EXPECT_FALSE(first.hasNarration());
    // The writer agrees with hasTransition(): the name fade alone is not written out.
    EXPECT_THAT(written(slideshow).toUtf8(), testing::Not(HasSubstr("<transition type=\"fade\"")));
    const Slide& second = *slideshow->getSlides().get(1);
    EXPECT_EQ(second.getTransitionType(), String(u"wipe")) << "the element text as the video tool writes it";
    EXPECT_EQ(second.findImage()->get(0)->getLanguage(), String(u"default"));
}

TEST(SlideshowParserTest, FailuresStopTheReadAndKeepWhatCameBefore) {
    // Most rows hold a value that cannot be read: 12a has a letter after its digits, 3000000000
    // lies above 2147483647, the largest signed 32-bit number, 1.5 is no whole volume, and 0 0 1
    // is one number short of a rectangle. Others put image or filename directly under slideshow
    // instead of in a slide.
    const struct {
        const char16_t* xml;
        const char* message;
    } cases[] = {
        {u"<slideshow><slide><timing duration=\"12a\"/></slide></slideshow>", "duration"},
        {u"<slideshow><slide><timing start=\"3000000000\"/></slide></slideshow>", "start"},
        {u"<slideshow><slide><background-filename volume=\"1.5\">a</background-filename></slide></slideshow>", "volume"},
        {u"<slideshow><slide><motion start=\"0 0 1\"/></slide></slideshow>", "ImageRect must contain four values: 0 0 1"},
        {u"<slideshow><image>x.png</image></slideshow>", "image"},
        {u"<slideshow><filename>x.mp3</filename></slideshow>", "filename"},
        {u"<slideshow><slide><image>a.png</image>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.xml).toUtf8());
        // Starting from true means the check below can pass only because read() stored a failure.
        bool ok = true;
        std::string message;
        const auto slideshow = read(String(c.xml), &ok, &message);
        EXPECT_FALSE(ok);
        EXPECT_THAT(message, HasSubstr(c.message));
    }
    // The picture comes before the bad timing in the same slide, so it stays in the slideshow
    // although the parse returns false. A caller that gets false therefore holds a partly filled
    // slideshow.
    bool ok = true;
    const auto partial = read(String(u"<slideshow><slide><image>a.png</image><timing end=\"x\"/></slide></slideshow>"), &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(partial->getSlides().size(), 1);
    EXPECT_TRUE(partial->getSlides().get(0)->hasImage());
}

// Start and end go to separate slides behind one without a passage, so a range can be found only
// by looking through several slides. Passing null leaves that slide out.
std::shared_ptr<Slideshow> story(const char16_t* start, const char16_t* end) {
    auto slideshow = std::make_shared<Slideshow>();
    slideshow->addSlide();  // a title slide without a passage
    if (start) slideshow->addSlide()->setRefStart(String(start));
    if (end) slideshow->addSlide()->setRefEnd(String(end));
    return slideshow;
}

TEST(SlideshowsTest, RangeAndOrderByPassage) {
    auto luke = story(u"LUK.2.1", u"LUK.2.7");
    ASSERT_TRUE(luke->getReferenceRange().has_value());
    EXPECT_EQ(luke->getReferenceRange()->getUsfmReferenceString(), String(u"LUK.2.1-7"));
    // The range was computed by the calls above, so this later slide no longer widens it.
    luke->addSlide()->setRefStart(String(u"LUK.3.1"));
    EXPECT_EQ(luke->getReferenceRange()->getUsfmReferenceString(), String(u"LUK.2.1-7")) << "kept once computed";

    Slideshows list;
    // An end without a start gives no range, even though GEN.1.1 would be the earliest passage.
    auto none = story(nullptr, u"GEN.1.1");
    list.add(none);
    list.add(luke);
    list.add(story(u"GEN.50.1", nullptr));
    list.add(story(u"LUK.2.3", nullptr));
    list.add(story(u"RUT.1.1", nullptr));
    // Books sort in Bible order, not by their letters: RUT comes before LUK. Within Luke the start
    // decides, so 2.1-7 precedes 2.3. The story without a range was added first and still ends up
    // last.
    list.sortByReference();
    std::vector<std::string> order;
    for (const auto& slideshow : list) {
        const auto& range = slideshow->getReferenceRange();
        order.push_back(range ? range->getUsfmReferenceString().toUtf8() : "none");
    }
    EXPECT_THAT(order, testing::ElementsAre("GEN.50.1", "RUT.1.1", "LUK.2.1-7", "LUK.2.3", "none"));
}

} // namespace
} // namespace rizezivor
