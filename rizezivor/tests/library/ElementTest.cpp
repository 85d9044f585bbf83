/*
 * Checks single elements, lists of them and sidebars: how a text line becomes marker, index and
 * content, and how these are written back as SFM lines. The list tests cover searching, copying
 * and the verses that a table row carries itself. Null and empty strings are told apart where the
 * code gives them different meanings.
 */
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Sidebar.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

// One input line with the marker and content expected from it.
struct LineCase {
    const char16_t* line;
    const char16_t* marker;
    const char16_t* content;
};

// A line such as "\v 3 text" keeps "3 text" as content, since the number is not parsed out. The
// index stays null, which differs from an empty index. A tab does not split, and a leading space
// gives an empty marker.
TEST(ElementTest, LineSplitsAtFirstPlainSpaceOnlyAndLeavesIndexUnset) {
    const LineCase cases[] = {
        {u"v", u"v", u""},
        {u"v ", u"v", u""},
        {u"p some text here", u"p", u"some text here"},
        {u" leading", u"", u"leading"},
        {u"\\v 3 text", u"\\v", u"3 text"},
        {u"q\tword next", u"q\tword", u"next"},
    };
    for (const auto& c : cases) {
        Element element{String(c.line)};
        SCOPED_TRACE(String(c.line).toUtf8());
        EXPECT_EQ(element.getMarker(), String(c.marker));
        EXPECT_EQ(element.getContent(), String(c.content));
        EXPECT_TRUE(element.getIndex().isNull());
        EXPECT_FALSE(element.hasIndex());
    }
}

TEST(ElementTest, ConstructorsFillTheThreeFields) {
    Element numbered(u"v", 12, u"text");
    EXPECT_EQ(numbered.getIndex(), u"12");
    // With two texts the second is the content, and the index becomes empty.
    Element twoTexts(u"p", u"content");
    EXPECT_EQ(twoTexts.getIndex(), u"");
    Element empty;
    EXPECT_EQ(empty.getMarker(), u"");
    EXPECT_EQ(empty.getContent(), u"");
    Element copy(numbered);
    EXPECT_EQ(copy.getMarker(), u"v");
    EXPECT_EQ(copy.getIndex(), u"12");
    EXPECT_EQ(copy.getContent(), u"text");
}

TEST(ElementTest, AppendContentJoinsWithOneSpaceOrReplacesBlankContent) {
    Element element(u"p", u"In the");
    element.appendContent(u"beginning");
    EXPECT_EQ(element.getContent(), u"In the beginning");
    Element blank(u"p", u"   ");
    blank.appendContent(u"word");
    EXPECT_EQ(blank.getContent(), u"word");
    // Null content is treated like blank content: it is replaced, with no joining space in front
    // of the word.
    Element unset{String(u"p")};
    unset.setContent(String());
    unset.appendContent(u"word");
    EXPECT_EQ(unset.getContent(), u"word");
}

TEST(ElementTest, AsStringWritesNoSpaceForBlankParts) {
    EXPECT_EQ(Element(u"p", u"", u"").getAsString(), u"\\p");
    EXPECT_EQ(Element(u"v", u"3", u"text").getAsString(), u"\\v 3 text");
    EXPECT_EQ(Element(u"p", u" ", u"text").getAsString(), u"\\p text");
    Element unset{String()};
    EXPECT_EQ(unset.getAsString(), u"\\");
}

TEST(ElementsTest, SfmLinesPutEmptyLinesBeforeChapterPageAndFirstLevelHeadings) {
    Elements list;
    list.add(std::make_shared<Element>(u"c", u"1", u""));
    list.add(std::make_shared<Element>(u"s1", u"Heading"));
    list.add(std::make_shared<Element>(u"v", u"1", u"In the beginning"));
    list.add(std::make_shared<Element>(u"s2", u"Minor"));
    list.add(std::make_shared<Element>(u"p", u""));
    // List lines keep a space after the marker or index even when no content follows, as in "\p ",
    // whereas getAsString on an element gives "\p". The "s1" heading gets an empty line before it,
    // the "s2" heading does not.
    EXPECT_EQ(list.getLines(),
              (StringList{u"\\c 1 ", u"", u"\\s1 Heading", u"\\v 1 In the beginning", u"\\s2 Minor", u"\\p "}));

    // A chapter marker that comes first in an empty output has no empty line before it, but gets
    // one once the output holds a line. The "s" heading below gets its empty line even at the very
    // start.
    StringList after{u"\\id GEN"};
    list.addToLinesAsSfm(after);
    EXPECT_EQ(after[1], u"");
    EXPECT_EQ(after[2], u"\\c 1 ");

    Elements heading;
    heading.add(std::make_shared<Element>(u"s", u"Title"));
    EXPECT_EQ(heading.getLines(), (StringList{u"", u"\\s Title"}));
}

TEST(ElementsTest, SearchesLookAtOwnElementsOnly) {
    Elements verses;
    verses.add(std::make_shared<Element>(u"v", u"1", u"text"));
    EXPECT_TRUE(verses.hasVerses());
    // hasMarker ignores letter case, while hasVerses accepts only the lower-case "v".
    EXPECT_TRUE(verses.hasMarker(u"V"));
    Elements upper;
    upper.add(std::make_shared<Element>(u"V", u"1", u"text"));
    EXPECT_FALSE(upper.hasVerses());

    Elements withSidebar;
    auto sidebar = std::make_shared<Sidebar>();
    sidebar->addElement(u"v", u"1", u"inner");
    withSidebar.add(sidebar);
    EXPECT_FALSE(withSidebar.hasVerses());
    // The list writes only the sidebar's own marker line; the verse inside the sidebar appears
    // neither here nor in hasVerses.
    EXPECT_EQ(withSidebar.getLines(), (StringList{u"\\esb "}));
}

// Empty verse elements before a "tr" row stand for the verse markers in the row; any other
// verse element is a verse of its own.
TEST(ElementsTest, TableRowVersesStandForTheVerseMarkersOfTheRowAfterThem) {
    // The double space and the right-to-left mark in the second number are dropped, giving "4-5".
    // A "\vp" marker is not a verse marker, and the final "\v" without a number adds nothing.
    EXPECT_EQ(Elements::getVersesInTableRow(u"\\tc1 \\v 3 a \\tc2 \\v  4\u200F-5\\tc3 \\vp 6\\vp* \\v"),
              (StringList{u"3", u"4-5"}));
    struct Case {
        const char* name;
        std::vector<std::pair<const char16_t*, const char16_t*>> verses;
        const char16_t* nextMarker;
        const char16_t* row;
        std::vector<bool> expected;
    };
    // Each case puts its verses directly before one element holding the row text. An element must
    // be empty, have an index and be named in a following "tr" row to count.
    const Case cases[] = {
        {"verses of the row", {{u"3", u""}, {u"4", u""}}, u"tr", u"\\tc1 \\v 3 a \\tc2 \\v 4 b", {true, true}},
        {"a verse with text is its own", {{u"3", u"text"}}, u"tr", u"\\tc1 \\v 3 a", {false}},
        {"a verse the row does not hold", {{u"2", u""}, {u"3", u""}}, u"tr", u"\\tc1 \\v 3 a", {false, true}},
        {"no row after it", {{u"3", u""}}, u"p", u"\\v 3 a", {false}},
        {"an empty index", {{u"", u""}}, u"tr", u"\\tc1 \\v 3 a", {false}},
    };
    for (const auto& c : cases) {
        Elements elements;
        for (const auto& [index, content] : c.verses) elements.add(std::make_shared<Element>(u"v", index, content));
        elements.add(std::make_shared<Element>(c.nextMarker, u"", c.row));
        std::vector<bool> found;
        for (int i = 0; i < static_cast<int>(c.verses.size()); ++i) found.push_back(elements.isTableRowVerse(i));
        EXPECT_EQ(found, c.expected) << c.name;
        // The row itself and the position just past the end both give false.
        EXPECT_FALSE(elements.isTableRowVerse(elements.size() - 1)) << c.name;
        EXPECT_FALSE(elements.isTableRowVerse(elements.size())) << c.name;
    }

    // The SFM lines of a list or chapter leave them out: the row carries the verse.
    Elements elements;
    // Verse 9 has text and keeps its own line. The empty "9a" is named in the row, so writing it
    // as well would show that verse twice.
    elements.add(std::make_shared<Element>(u"v", u"9", u"Before."));
    elements.add(std::make_shared<Element>(u"v", u"9a", u""));
    elements.add(std::make_shared<Element>(u"tr", u"", u"\\tc1 \\v 9a In a cell."));
    EXPECT_EQ(elements.getLines(), (StringList{u"\\v 9 Before.", u"\\tr \\tc1 \\v 9a In a cell."}));
}

TEST(ElementsTest, TypeAndLastElement) {
    Elements list;
    EXPECT_FALSE(list.isType(u"Chapter"));
    EXPECT_FALSE(list.hasType());
    EXPECT_EQ(list.getLastElement(), nullptr);
    list.setType(u"Chapter");
    EXPECT_TRUE(list.isType(u"Chapter"));
    auto last = list.addElement(u"p", u"x");
    EXPECT_EQ(list.getLastElement(), last);
}

TEST(ElementsTest, CopyFromMakesPlainCopiesAndKeepsType) {
    Elements source;
    auto sidebar = std::make_shared<Sidebar>();
    sidebar->addElement(u"p", u"", u"inner");
    source.add(sidebar);
    auto verse = std::make_shared<Element>(u"v", u"2", u"text");
    source.add(verse);

    // The earlier entry "old" is replaced by the copy, but the type set on the target stays. The
    // sidebar arrives as a plain element with the marker "esb".
    Elements copy;
    copy.setType(u"Resource");
    copy.addElement(u"old", u"");
    copy.copyFrom(source);
    ASSERT_EQ(copy.size(), 2);
    EXPECT_EQ(dynamic_cast<Sidebar*>(copy.get(0).get()), nullptr);
    EXPECT_EQ(copy.get(0)->getMarker(), u"esb");
    EXPECT_NE(copy.get(1).get(), verse.get());
    EXPECT_EQ(copy.get(1)->getIndex(), u"2");
    EXPECT_TRUE(copy.isType(u"Resource"));

    // Emptying the target before reading the source would lose everything here, as both are the
    // same list.
    copy.copyFrom(copy);
    EXPECT_EQ(copy.size(), 2) << "copying a list onto itself keeps its entries";
}

TEST(SidebarTest, CategoryComesFromTheCatMarkers) {
    Sidebar withCategory(u"\\cat History\\cat* text");
    EXPECT_EQ(withCategory.getCategory(), u"History");
    EXPECT_TRUE(withCategory.getElements()->isType(u"Sidebar"));
    // A category of only spaces counts as none and is reported as null, not as an empty string.
    Sidebar blankCategory(u"\\cat  \\cat*");
    EXPECT_FALSE(blankCategory.hasCategory());
    EXPECT_TRUE(blankCategory.getCategory().isNull());
    Sidebar none(u"no category");
    EXPECT_FALSE(none.hasCategory());
    // The right-to-left mark is removed from the index, so the verse matches a plain "3", but it
    // is kept in the content.
    auto element = none.addElement(u"v", u"3\u200F", u"text\u200F");
    EXPECT_EQ(element->getIndex(), u"3");
    EXPECT_EQ(element->getContent(), u"text\u200F");
}

} // namespace
} // namespace rizezivor
