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
    YouVersionHtmlParser parser;
    parser.setChapterNumber(chapterNumber);
    parser.parseString(html);
    return parser.getChapter();
}

Paras parasOf(const String& html) {
    auto chapter = readChapter(html);
    EXPECT_NE(chapter, nullptr) << html;
    Paras paras;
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
    EXPECT_EQ(chapter->getChapterNumber(), 3);
    ASSERT_EQ(chapter->getParas().size(), 1);
    EXPECT_EQ(chapter->getParas().get(0)->getStyle(), u"p");
    EXPECT_EQ(chapter->getParas().get(0)->getText(),
              u"<verse number=\"1\" style=\"v\"/>In the beginning <char style=\"nd\">God</char> created."
              u"<note caller=\"+\" style=\"f\"><char style=\"ft\">Or when</char></note>");
}

TEST(YouVersionHtmlParserTest, AChapterBecomesUsfmLinesAndPageTextStaysText) {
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

TEST(YouVersionHtmlParserTest, SpanKindsAndClassesFollowTheExactClassText) {
    EXPECT_EQ(parasOf(u"<div class=\"yv-p q1 yv-x\"><span class=\"yv-n x\">a</span>"
                      u"<span class=\"yv-n f extra\">b</span><span class=\"yv-x\">c</span><span>d</span></div>"),
              (Paras{{u"q1", u"<note caller=\"+\" style=\"x\">a</note><char style=\"f extra\">b</char>"
                             u"<char style=\"\">c</char>"}}));
}

TEST(YouVersionHtmlParserTest, BlankRunsBetweenSpansBecomeOneBlank) {
    EXPECT_EQ(parasOf(u"<div class=\"p\"><span class=\"wj\">a</span>\n    <span class=\"wj\">b</span>"
                      u"  c  <span class=\"wj\">d</span></div>"),
              (Paras{{u"p", u"<char style=\"wj\">a</char> <char style=\"wj\">b</char>  c  <char style=\"wj\">d</char>"}}));
}

TEST(YouVersionHtmlParserTest, TextLookingLikeMarkupStaysText) {
    EXPECT_EQ(parasOf(u"<div class=\"p\">a &lt;verse number=\"9\" style=\"v\"/&gt; &amp; b"
                      u"<span class=\"x&quot;y\">c</span></div>"),
              (Paras{{u"p", u"a &lt;verse number=&quot;9&quot; style=&quot;v&quot;/&gt; &amp; b"
                            u"<char style=\"x&quot;y\">c</char>"}}));
}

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
    EXPECT_FALSE(parser.parseString(u"<div class=\"p\"><span class=\"yv-v\" v=\"1\"></span>In the beg"));
    EXPECT_EQ(parser.getChapter(), nullptr);
    EXPECT_FALSE(parser.getErrorMessage().isEmpty());
    EXPECT_FALSE(parser.parseString(u"<div class=\"p\">a&nbsp;b</div>"));
    EXPECT_EQ(parser.getChapter(), nullptr);
    // A later whole page is read again.
    EXPECT_TRUE(parser.parseString(u"<div class=\"p\">whole</div>"));
    ASSERT_NE(parser.getChapter(), nullptr);
    EXPECT_EQ(parser.getChapter()->getChapterNumber(), 2);
    EXPECT_EQ(parser.getChapter()->getParas().get(0)->getText(), u"whole");
}

TEST(YouVersionHtmlHandlerTest, StaticHelpers) {
    struct Case {
        String input;
        String expected;
    } styles[] = {
        {String::null(), String::null()}, {u"", u""},          {u"  yv-p  p ", u"p"},
        {u"yv-a yv-b", u""},              {u"a\t\nb  c", u"a b c"}, {u"yvx yv- q", u"yvx q"},
    };
    for (const Case& c : styles) EXPECT_EQ(YouVersionHtmlHandler::removeYvStyles(c.input), c.expected) << c.input;

    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(u" word "), u" word ");
    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(u"\n   "), u" ");
    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(u""), u"");
    EXPECT_EQ(YouVersionHtmlHandler::getSpanLeadingText(String::null()), u"");
}

} // namespace
} // namespace rizezivor
