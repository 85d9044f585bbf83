// The one reader of outside markup: the depth its scan finds before the parse follows the
// parser's, and what the parser builds is bounded where it is built, reopened formatting
// elements and all, while real pages of the same length are read whole.

#include "common/utils/HtmlParsedTree.h"

#include "common/io/InputLimits.h"
#include "common/utils/HtmlMarkupDepth.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>

namespace common {
namespace {

std::string times(const std::string& unit, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += unit;
    return text;
}

/// A paragraph holding `formatting` different formatting elements, then `paragraphs` times a
/// paragraph's end and a new paragraph with one letter: the parser reopens every one of them
/// before each letter.
std::string reopened(int formatting, int paragraphs) {
    std::string text = "<p>";
    for (int i = 0; i < formatting; ++i) text += "<b id=" + std::to_string(i) + ">";
    return text + times("</p><p>x", paragraphs);
}

TEST(HtmlParsedTreeTest, TheDepthScanFollowsTheParser) {
    const struct {
        std::string html;
        bool deep;
        const char* what;
    } cases[] = {
        {times("<div>", 256), false, "at the bound"},
        {times("<div>", 257), true, "past it"},
        {times("<div></div>", 5000), false, "closed elements"},
        {times("<p>", 5000) + times("<li>", 5000) + times("<br>", 5000), false, "elements a sibling closes, void ones"},
        {times("<div/>", 300), true, "\"/>\" closes no HTML element"},
        {"<svg>" + times("<path/>", 5000), false, "but closes SVG ones"},
        {times("<div></span>", 300), true, "an end tag that closes nothing"},
        {times("<div><table></div>", 150), true, "nor one outside its scope"},
        {times("<b><div></b>", 150), true, "nor a misnested formatting end tag"},
        {"<script>" + times("<div>", 300) + "</script>", false, "script text"},
        {"<!--" + times("<div>", 300) + "--!>", false, "a comment"},
        {"<div title=\"" + times("<div>", 300) + "\">", false, "a quoted value"},
        {"<div title=\"" + times("<div>", 300), false, "a tag cut short"},
        {"<div title=" + times("<div>", 300), true, "an unquoted value ends at \">\""},
        {times("<x/>", 300), true, "nor any other element outside SVG and MathML"},
        {"<svg><foreignObject>" + times("<x/>", 300), true, "nor one in SVG's HTML"},
        {"<math><mtext>" + times("<x/>", 300), true, "nor one in MathML's text"},
        {"<svg>" + times("<div/>", 300), true, "nor one that takes the page out of SVG"},
        {"<svg>" + times("<path d=a/>", 300), true, "nor a \"/\" that ends an unquoted value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlMarkupDepth::exceeds(c.html, 256), c.deep) << c.what;
        EXPECT_EQ(HtmlParsedTree(c.html, true).outcome(),
                  c.deep ? HtmlParsedTree::Outcome::TooDeep : HtmlParsedTree::Outcome::Read)
            << c.what;
    }
    EXPECT_EQ(HtmlParsedTree::kMaxDepth, 256u);
}

/// A tag of `count` attributes as `form` writes each, its "N" (if any) the name n0, n1, ...
std::string tagOf(int count, const std::string& form, const std::string& tag = "p") {
    std::string text = "<" + tag;
    for (int i = 0; i < count; ++i) {
        std::string attribute = form;
        if (const std::size_t name = attribute.find('N'); name != std::string::npos) {
            attribute.replace(name, 1, "n" + std::to_string(i));
        }
        text += attribute;
    }
    return text + ">x";
}

// The parser's time grows with the square of one tag's attributes: the scan counts them as the
// tokenizer splits them, and a tag of more than the bound is not read.
TEST(HtmlParsedTreeTest, TheAttributesOfATagAreCountedAsTheParserSplitsThem) {
    const int bound = static_cast<int>(HtmlParsedTree::kMaxAttributes);
    const struct {
        std::string html;
        bool tooMany;
        const char* what;
    } cases[] = {
        {tagOf(bound, " N"), false, "at the bound"},
        {tagOf(bound + 1, " N"), true, "past it"},
        {tagOf(bound + 1, " N=\"a b c\"", "img"), true, "with values, on a void element"},
        {tagOf(bound + 1, "/N='x'"), true, "parted by \"/\""},
        {tagOf(bound + 1, " N=/"), true, "values of a \"/\" alone"},
        {tagOf(bound + 1, "N=\"x\"", "p "), true, "one right after another's quoted value"},
        {tagOf(bound + 1, " a"), true, "a name repeated"},
        {tagOf(bound + 1, " N", "/p"), true, "on an end tag"},
        {"<p title=\"" + times(" a", 5000) + "\">", false, "words of a quoted value"},
        {"<p title='" + times(" a=b", 5000) + "'>", false, "a quoted value that reads like attributes"},
        {"<a href=" + times("a/b=c", 5000) + ">", false, "an unquoted value"},
        {"<p title = " + times("x", 100) + " class = y>", false, "white space around \"=\""},
        {"<script>" + tagOf(bound + 1, " N") + "</script>", false, "script text"},
        {"<!--" + tagOf(bound + 1, " N") + "-->", false, "a comment"},
        {times(tagOf(bound, " N"), 20), false, "many tags at the bound"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlParsedTree(c.html, true).outcome(),
                  c.tooMany ? HtmlParsedTree::Outcome::TooManyAttributes : HtmlParsedTree::Outcome::Read)
            << c.what;
    }
    // What the parser read of two of them.
    const auto attributesRead = [](const std::string& html) {
        const HtmlParsedTree tree(html, true);
        const auto* element = static_cast<const GumboNode*>(tree.root().v.element.children.data[0]);
        return element->v.element.attributes.length;
    };
    EXPECT_EQ(attributesRead(tagOf(bound, "/N='x'")), HtmlParsedTree::kMaxAttributes);
    EXPECT_EQ(attributesRead("<p title='" + times(" a=b", 5000) + "'>"), 1u);
    // 256 kB in the attributes of one tag: 8 s for the parser, minutes in the sanitized build.
    std::string large = "<p";
    for (int i = 0; large.size() < (std::size_t{256} << 10); ++i) large += " a" + std::to_string(i);
    EXPECT_EQ(HtmlParsedTree(large + ">x", true).outcome(), HtmlParsedTree::Outcome::TooManyAttributes);
}

TEST(HtmlParsedTreeTest, ATreeOfAnyDepthIsMeasuredAndLetGoWithoutRecursion) {
    // The parser nests each in the one before: a hundred thousand deep.
    const std::string text = times("<q/>", 100000);
    const std::size_t unbounded = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(HtmlParsedTree(text, true, 99999, unbounded).outcome(), HtmlParsedTree::Outcome::TooDeep);
    const HtmlParsedTree deep(text, true, 100000, unbounded);
    ASSERT_TRUE(deep.isRead());
    std::size_t depth = 0;
    for (const GumboNode* node = &deep.root(); node->v.element.children.length > 0; ++depth) {
        node = static_cast<const GumboNode*>(node->v.element.children.data[0]);
    }
    EXPECT_EQ(depth, 100000u);
    EXPECT_EQ(HtmlParsedTree(text, true).outcome(), HtmlParsedTree::Outcome::TooDeep);
}

TEST(HtmlParsedTreeTest, WhatTheParserBuildsIsBoundedWhereItIsBuilt) {
    const struct {
        std::string html;
        HtmlParsedTree::Outcome outcome;
        const char* what;
    } cases[] = {
        {reopened(250, 2000), HtmlParsedTree::Outcome::TooLarge, "250 formatting elements reopened 2,000 times"},
        {reopened(250, 400), HtmlParsedTree::Outcome::TooLarge, "reopened 400 times"},
        {reopened(8, 2000), HtmlParsedTree::Outcome::TooLarge, "8 reopened 2,000 times"},
        {reopened(8, 20), HtmlParsedTree::Outcome::Read, "8 reopened 20 times, within the floor"},
        {"<p><b><i><u>" + times("<p>A short line.", 5000), HtmlParsedTree::Outcome::Read,
         "three reopened before each short paragraph"},
        {times("<p>", 30000), HtmlParsedTree::Outcome::Read, "the densest real markup: bare tags"},
        {"<table>" + times("<tr><td>1<td>2", 5000) + "</table>", HtmlParsedTree::Outcome::Read, "a table's implied parts"},
        {times("</p>", 10000), HtmlParsedTree::Outcome::Read, "end tags that make an element each"},
        {times("The shepherd walked over the hills. ", 3000), HtmlParsedTree::Outcome::Read, "text"},
        {times("<b>", 250) + times("x", 10000), HtmlParsedTree::Outcome::Read, "the same elements, each built once"},
    };
    for (const auto& c : cases) {
        const HtmlParsedTree tree(c.html, true);
        EXPECT_EQ(tree.outcome(), c.outcome) << c.what;
        EXPECT_LE(tree.peakBytes(), HtmlParsedTree::memoryBound(c.html.size())) << c.what;
    }
    // A whole document too: the page of 18.5 kB whose tree would hold 220 MB.
    const std::string page = "<html><body>" + reopened(250, 2000) + "</body></html>";
    EXPECT_EQ(HtmlParsedTree(page, false).outcome(), HtmlParsedTree::Outcome::TooLarge);
}

TEST(HtmlParsedTreeTest, InertTextAroundMarkupThatGrowsLiftsNoBoundPastItsCeiling) {
    // The 18.5 kB of reopened elements, then a megabyte of text: bounded by the text's length
    // alone, the tree would hold 220 MB, and the page written 8.8 million characters.
    const std::string padded = reopened(250, 2000) + times("The shepherd walked over the hills. ", 30000);
    ASSERT_GT(HtmlParsedTree::memoryBound(0) + padded.size() * InputLimits::MaxMarkupTreeBytesPerByte,
              std::size_t{220} << 20);
    const HtmlParsedTree tree(padded, true);
    EXPECT_EQ(tree.outcome(), HtmlParsedTree::Outcome::TooLarge);
    EXPECT_LE(tree.peakBytes(), InputLimits::MaxMarkupTreeBytes);
    // Real markup of the same length is read whole, far within the ceiling.
    const std::string verses = times("<p><span class=\"v\">12</span>The shepherd walked over the hills.</p>", 17000);
    ASSERT_GT(verses.size(), padded.size());
    const HtmlParsedTree real(verses, true);
    EXPECT_TRUE(real.isRead());
    EXPECT_LT(real.peakBytes(), InputLimits::MaxMarkupTreeBytes / 2);
}

TEST(HtmlParsedTreeTest, TheBoundsGrowWithTheTextUpToTheirCeilings) {
    const std::size_t floor = InputLimits::MarkupTreeFloorBytes;
    EXPECT_EQ(HtmlParsedTree::memoryBound(0), floor);
    EXPECT_EQ(HtmlParsedTree::memoryBound(1000), floor + 1000 * InputLimits::MaxMarkupTreeBytesPerByte);
    EXPECT_EQ(HtmlParsedTree::writtenBound(1000), floor + 1000 * InputLimits::MaxMarkupWrittenBytesPerByte);
    for (const std::size_t length : {std::size_t{1} << 20, InputLimits::MaxBookFileBytes, std::numeric_limits<std::size_t>::max()}) {
        EXPECT_EQ(HtmlParsedTree::memoryBound(length), InputLimits::MaxMarkupTreeBytes) << length;
        EXPECT_EQ(HtmlParsedTree::writtenBound(length), InputLimits::MaxMarkupWrittenBytes) << length;
    }
    // Just below the ceilings the bounds still grow with the text.
    const std::size_t below = (InputLimits::MaxMarkupTreeBytes - floor) / InputLimits::MaxMarkupTreeBytesPerByte;
    EXPECT_EQ(HtmlParsedTree::memoryBound(below), floor + below * InputLimits::MaxMarkupTreeBytesPerByte);
    EXPECT_LE(HtmlParsedTree::memoryBound(below), InputLimits::MaxMarkupTreeBytes);
    // A tree bounded below what even an empty parse holds is never read, and leaks nothing.
    EXPECT_EQ(HtmlParsedTree("<p>a</p>", true, 256, 100).outcome(), HtmlParsedTree::Outcome::TooLarge);
}

} // namespace
} // namespace common
