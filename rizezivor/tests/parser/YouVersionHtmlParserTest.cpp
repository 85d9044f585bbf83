/*
 * Checks how a chapter page in HTML is read into USX paragraphs, and which USFM lines these give
 * once converted. The helpers use a fresh parser for each page, and parasOf reduces the chapter to
 * pairs of style and text. Spans that name a marker are expected as USX tags, while page text that
 * merely looks like markup stays escaped until the converter restores it. A page that is cut short
 * or malformed must give no chapter. The last test calls two static helpers of the handler
 * directly.
 */
#include "rizezivor/parser/usx/UsxToUsfmConverter.h"
#include "rizezivor/parser/youversion/YouVersionHtmlHandler.h"
#include "rizezivor/parser/youversion/YouVersionHtmlParser.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using Paras = std::vector<std::pair<String, String>>;  // style, text

/// The paragraphs of a chapter read from the HTML, or none when the parse failed.
std::shared_ptr<UsxChapter> readChapter(const String& html, int chapterNumber = 1) {
    // The result of parseString can be ignored because a failed parse shows as a null chapter. The
    // returned pointer shares ownership, so the chapter outlives the local parser.
    YouVersionHtmlParser parser;
    parser.setChapterNumber(chapterNumber);
    parser.parseString(html);
    return parser.getChapter();
}

Paras parasOf(const String& html) {
    auto chapter = readChapter(html);
    EXPECT_NE(chapter, nullptr) << html;
    Paras paras;
    // EXPECT reports a null chapter but does not stop, so this check is what keeps the loop from
    // using it. The caller then gets an empty list.
    if (chapter) {
        for (const auto& para : chapter->getParas()) paras.emplace_back(para->getStyle(), para->getText());
    }
    return paras;
}

TEST(YouVersionHtmlParserTest, VersesNotesAndCharacterSpansBecomeUsxTags) {
    auto chapter = readChapter(
        u"<div class=\"p\"><span class=\"yv-v\" v=\"1\"></span><span class=\"yv-vlbl\">1</span>In the beginning "
        u"<span class=\"nd\">God</span> created.<span class=\"yv-n f\"><span class=\"ft\">Or when</span></span></div>",
        3);
    ASSERT_NE(chapter, nullptr);
    // The number comes from the caller, as nothing in the page states it.
    EXPECT_EQ(chapter->getChapterNumber(), 3);
    ASSERT_EQ(chapter->getParas().size(), 1);
    EXPECT_EQ(chapter->getParas().get(0)->getStyle(), u"p");
    // The verse number is taken from the v attribute and the visible label is dropped, otherwise
    // the 1 would show twice. The page has no note caller, so the plus sign is supplied while
    // reading, and the second class of the note span gives the style.
    EXPECT_EQ(chapter->getParas().get(0)->getText(),
              u"<verse number=\"1\" style=\"v\"/>In the beginning <char style=\"nd\">God</char> created."
              u"<note caller=\"+\" style=\"f\"><char style=\"ft\">Or when</char></note>");
}

TEST(YouVersionHtmlParserTest, AChapterBecomesUsfmLinesAndPageTextStaysText) {
    // The escaped verse tag is decoded by the HTML reading, escaped again in the paragraph and
    // restored by the converter. It has to end up as text in verse 1 and must not open a verse 9.
    auto chapter = readChapter(
        u"<div class=\"p\"><span class=\"yv-v\" v=\"1\"></span><span class=\"yv-vlbl\">1</span>In the beginning "
        u"<span class=\"nd\">God</span> created.<span class=\"yv-n f\"><span class=\"ft\">Or when</span></span>"
        u" &lt;verse number=\"9\" style=\"v\"/&gt; &amp;</div>");
    ASSERT_NE(chapter, nullptr);
    UsxToUsfmConverter converter;
    EXPECT_EQ(converter.getUsfmFromUsxChapter(*chapter),
              (common::StringList{u"\\c 1", u"\\p",
                                  u"\\v 1 In the beginning \\nd God\\nd* created.\\f + \\ft Or when\\ft*\\f*"
                                  u" <verse number=\"9\" style=\"v\"/> &"}));
}

// A note needs exactly yv-n and one style, so yv-n f extra leaves b as plain text. In the div's
// class the words starting with yv- are dropped and q1 remains as the style. The span without a
// class adds nothing to the expected text.
TEST(YouVersionHtmlParserTest, SpanKindsAndClassesFollowTheExactClassText) {
    // Classes that name no marker keep their text without one.
    EXPECT_EQ(parasOf(u"<div class=\"yv-p q1 yv-x\"><span class=\"yv-n x\">a</span>"
                      u"<span class=\"yv-n f extra\">b</span><span class=\"yv-x\">c</span><span>d</span></div>"),
              (Paras{{u"q1", u"<note caller=\"+\" style=\"x\">a</note>bc"}}));
}

TEST(YouVersionHtmlParserTest, BlankRunsBetweenSpansBecomeOneBlank) {
    // The line break and indent between the first two spans shrink to one blank. The double blanks
    // around c stay, because that run of text holds a word.
    EXPECT_EQ(parasOf(u"<div class=\"p\"><span class=\"wj\">a</span>\n    <span class=\"wj\">b</span>"
                      u"  c  <span class=\"wj\">d</span></div>"),
              (Paras{{u"p", u"<char style=\"wj\">a</char> <char style=\"wj\">b</char>  c  <char style=\"wj\">d</char>"}}));
}

TEST(YouVersionHtmlParserTest, TextLookingLikeMarkupStaysText) {
    // Quotes that stood plain in the page text come out escaped, so the text can't be mistaken for
    // attributes later. The class containing a quote names no marker, so c is kept without a tag.
    EXPECT_EQ(parasOf(u"<div class=\"p\">a &lt;verse number=\"9\" style=\"v\"/&gt; &amp; b"
                      u"<span class=\"x&quot;y\">c</span></div>"),
              (Paras{{u"p", u"a &lt;verse number=&quot;9&quot; style=&quot;v&quot;/&gt; &amp; b"
                            u"c"}}));
}

// In the second page br adds no blank, so one and two run together, and the label's 9 is dropped
// even though it sits in an inner b element.
TEST(YouVersionHtmlParserTest, NoTextIsLostAroundDivsAndOtherElements) {
    // Text in front of an inner div stays with the outer paragraph; text after it gets a
    // paragraph of the outer style; text outside any classed div becomes a "p" paragraph.
    EXPECT_EQ(parasOf(u"<div>Intro words<div class=\"p\">Outer <div class=\"q1\">inner</div> tail</div></div>"),
              (Paras{{u"p", u"Intro words"}, {u"p", u"Outer "}, {u"q1", u"inner"}, {u"p", u" tail"}}));
    // Words around elements other than div and span stay; a label's content does not.
    EXPECT_EQ(parasOf(u"<div class=\"p\">one<br/>two <b>three</b> four<span class=\"yv-vlbl\"><b>9</b></span></div>"),
              (Paras{{u"p", u"onetwo three four"}}));
    // A div without class closes the open paragraph.
    EXPECT_EQ(parasOf(u"<div><div class=\"p\">a<div>b</div></div></div>"),
              (Paras{{u"p", u"a"}, {u"p", u"b"}}));
}

TEST(YouVersionHtmlParserTest, ATruncatedOrMalformedPageGivesNoChapter) {
    YouVersionHtmlParser parser;
    EXPECT_EQ(parser.getChapter(), nullptr);
    parser.setChapterNumber(2);
    // The page breaks off inside a word. Returning what was read so far would pass off part of a
    // chapter as the whole.
    EXPECT_FALSE(parser.parseString(u"<div class=\"p\"><span class=\"yv-v\" v=\"1\"></span>In the beg"));
    EXPECT_EQ(parser.getChapter(), nullptr);
    EXPECT_FALSE(parser.getErrorMessage().isEmpty());
    // XML predefines five entities and nbsp is not among them, so the page is malformed without a
    // declaration for it.
    EXPECT_FALSE(parser.parseString(u"<div class=\"p\">a&nbsp;b</div>"));
    EXPECT_EQ(parser.getChapter(), nullptr);
    // A later whole page is read again.
    EXPECT_TRUE(parser.parseString(u"<div class=\"p\">whole</div>"));
    ASSERT_NE(parser.getChapter(), nullptr);
    // The number was set once before the failed parses and still applies, so a failure does not
    // reset it.
    EXPECT_EQ(parser.getChapter()->getChapterNumber(), 2);
    EXPECT_EQ(parser.getChapter()->getParas().get(0)->getText(), u"whole");
}

// Classes such as v 99 or c, written out as markers, would plant false verses or chapters in the
// lines, so their text is kept bare. The match is case-sensitive, as ND shows, and f or fig on a
// plain span gives no marker. A v attribute that is not a verse number, such as abc or one
// carrying markup, gives no verse at all.
TEST(YouVersionHtmlParserTest, OnlyTheVerseAndNoteStructureAndMarkerClassesBecomeMarkers) {
    const struct {
        const char16_t* html;  // inside <div class="p"> after verse 1
        const char16_t* line;  // the verse's USFM line
    } cases[] = {
        {u"a <span class=\"v 99\">x</span>", u"\\v 1 a x"},
        {u"a <span class=\"v\">x</span><span class=\"c\">y</span>", u"\\v 1 a xy"},
        {u"<span class=\"nd&quot;\">God</span>", u"\\v 1 God"},
        {u"<span class=\"nd\">God</span> <span class=\"ND\">x</span>", u"\\v 1 \\nd God\\nd* x"},
        {u"<span class=\"wj\">a</span><span class=\"zpa-xb\">b</span><span class=\"heading\">c</span>",
         u"\\v 1 \\wj a\\wj*bc"},
        {u"<span class=\"f\">x</span><span class=\"fig\">y</span>", u"\\v 1 xy"},
        {u"a<span class=\"yv-n f\"><span class=\"fr\">1.1 </span><span class=\"ft\">t</span></span>",
         u"\\v 1 a\\f + \\fr 1.1 \\fr*\\ft t\\ft*\\f*"},
        {u"<span class=\"yv-v\" v=\"abc\"></span>x", u"\\v 1 x"},
        {u"<span class=\"yv-v\" v=\"\"></span>x<span class=\"yv-v\"></span>", u"\\v 1 x"},
        {u"<span class=\"yv-v\" v=\"4&quot; style=&quot;v&quot;/&gt;\"></span>x", u"\\v 1 x"},
    };
    UsxToUsfmConverter converter;
    for (const auto& c : cases) {
        // Every fragment follows the same verse 1, so the first two expected lines are fixed and
        // just the third varies.
        auto chapter = readChapter(u"<div class=\"p\"><span class=\"yv-v\" v=\"1\"></span>" + String(c.html) + u"</div>");
        ASSERT_NE(chapter, nullptr) << String(c.html).toUtf8();
        EXPECT_EQ(converter.getUsfmFromUsxChapter(*chapter), (common::StringList{u"\\c 1", u"\\p", c.line}))
            << String(c.html).toUtf8();
    }
    // The same rule for divs: c, v and id fall back to p, so GEN becomes a paragraph and not an
    // \id line. An empty b div still gives its bare marker, and verse numbers such as 3a and 4-6
    // are accepted.
    const struct {
        const char16_t* html;
        common::StringList lines;
    } blocks[] = {
        {u"<div class=\"c 7\">t</div>", {u"\\c 1", u"\\p t"}},
        {u"<div class=\"c\">t</div><div class=\"v\">u</div><div class=\"id\">GEN</div>",
         {u"\\c 1", u"\\p t", u"\\p u", u"\\p GEN"}},
        {u"<div class=\"s1\">Head</div><div class=\"b\"></div><div class=\"p extra\">t</div>",
         {u"\\c 1", u"\\s1 Head", u"\\b", u"\\p t"}},
        {u"<div class=\"q1\"><span class=\"yv-v\" v=\"3a\"></span>a<span class=\"yv-v\" v=\"4-6\"></span>b</div>",
         {u"\\c 1", u"\\q1", u"\\v 3a a", u"\\v 4-6 b"}},
    };
    for (const auto& b : blocks) {
        // The outer div gives the page the single root element that XML requires. The first
        // operand must be a String, since two character pointers cannot be added.
        auto chapter = readChapter(String(u"<div>") + b.html + u"</div>");
        ASSERT_NE(chapter, nullptr) << String(b.html).toUtf8();
        EXPECT_EQ(converter.getUsfmFromUsxChapter(*chapter), b.lines) << String(b.html).toUtf8();
    }
}

TEST(YouVersionHtmlHandlerTest, StaticHelpers) {
    // Words starting with yv- are removed and the rest joined by single blanks, so "  yv-p  p "
    // gives "p". The dash is part of the test: yvx stays, while yv- alone goes.
    struct Case {
        String input;
        String expected;
    } styles[] = {
        {String::null(), String::null()}, {u"", u""},          {u"  yv-p  p ", u"p"},
        {u"yv-a yv-b", u""},              {u"a\t\nb  c", u"a b c"}, {u"yvx yv- q", u"yvx q"},
    };
    for (const Case& c : styles) EXPECT_EQ(YouVersionHtmlHandler::removeYvStyles(c.input), c.expected) << c.input;

    // Text with a word in it keeps its blanks, a run of nothing but blanks shrinks to one, and
    // empty or null gives empty text. This agrees with the spacing expected in
    // BlankRunsBetweenSpansBecomeOneBlank.
    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(u" word "), u" word ");
    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(u"\n   "), u" ");
    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(u""), u"");
    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(String::null()), u"");
}

} // namespace
} // namespace rizezivor
