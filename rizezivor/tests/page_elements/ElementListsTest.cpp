/*
 * Writes short lists of elements (marker, index text, content) through a page writer and compares
 * the resulting HTML for lists, blocks, rules, videos and unknown markers. writeFlat builds the
 * elements, writes them for the book's first chapter and strips the line separators, so an
 * expectation reads as one line. Features and marker types are set on the page's book, collection
 * or library before the write they are meant to affect. Where a test needs state that the HTML
 * does not show, it passes a DisplayWriterInfo to the writer's methods directly.
 */
#include "ElementsTestSupport.h"

#include "common/config/style/StyleType.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

TEST(ElementLists, NestedOrderedItemsOpenAndCloseLevels) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"zoli1", u"", u"One"},
                                             {u"zoli2", u"", u"Two"},
                                             {u"zoli1", u"", u"Three"},
                                             {u"p", u"", u"Next"}});
    // The level-2 list follows the closed first item as its sibling; it is not nested inside that
    // li. "Three" closes the inner ol and carries on in the outer one. The two blanks before each
    // li are part of the markup, since flat removes line separators and nothing else.
    const std::string expectedList =
        "<ol start=\"1\" class=\"ol1\">  <li class=\"oli1\">One</li>"
        "<ol start=\"1\" class=\"ol2\">  <li class=\"oli2\">Two</li></ol>"
        "  <li class=\"oli1\">Three</li></ol>";
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test: nothing may be written before the list.
    EXPECT_EQ(html.rfind(expectedList, 0), 0u) << html;
    // The paragraph must end the list before its own div opens, or the div would land inside the
    // ol.
    EXPECT_NE(html.find("</ol><div class=\"p\">"), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(ElementLists, UnorderedItemsUseUlClasses) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"zuli1", u"", u"A"}, {u"zuli1", u"", u"B"}, {u"p", u"", u"x"}});
    // Both items share one ul, and the prefix runs up to its closing tag, so the list must also
    // have ended directly after "B".
    EXPECT_EQ(html.rfind("<ul class=\"ul1\">  <li class=\"uli1\">A</li>  <li class=\"uli1\">B</li></ul>", 0), 0u)
        << html;
}

TEST(ElementLists, NumberingContinuesAcrossDeeperLevels) {
    ElementsPage page;
    // The third first-level item reopens nothing; a new second level starts again at 1.
    const std::string html = page.writeFlat({{u"zoli1", u"", u"a"},
                                             {u"zoli2", u"", u"b"},
                                             {u"zoli2", u"", u"c"},
                                             {u"zoli1", u"", u"d"},
                                             {u"zoli2", u"", u"e"}});
    // "b" opens a level-2 list and "c" joins it; "d" closes it, so "e" has to open another. That
    // gives two lists for three level-2 items, both starting at 1.
    EXPECT_EQ(occurrences(html, "<ol start=\"1\" class=\"ol2\">"), 2) << html;
    EXPECT_EQ(occurrences(html, "class=\"oli2\""), 3) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(ElementLists, ItemOfOtherKindAtOpenDepthGetsItsOwnList) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"zoli1", u"", u"one"}, {u"zuli1", u"", u"dot"}, {u"zoli1", u"", u"two"}});
    // Ordered and unordered items can't share a list, so at the same depth the ol is closed before
    // the ul opens.
    EXPECT_NE(html.find("<li class=\"oli1\">one</li></ol><ul class=\"ul1\">  <li class=\"uli1\">dot</li>"),
              std::string::npos)
        << html;
    // Back to ordered: a fresh list, numbered from 1 again.
    EXPECT_NE(html.find("</ul><ol start=\"1\" class=\"ol1\">  <li class=\"oli1\">two</li>"), std::string::npos)
        << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(ElementLists, ListsAndBlockOpenAtTheEndAreClosed) {
    // Each list of elements lives only for its own call (an initializer list's array does not
    // outlive the expression that made it).
    auto check = [](std::initializer_list<Item> items) {
        // Every call gets its own page, so nothing left open by one case can affect the next.
        ElementsPage page;
        const std::string html = page.writeFlat(items);
        EXPECT_EQ(tagBalanceFault(html), "") << html;
    };
    check({{u"zoli1", u"", u"a"}, {u"zoli2", u"", u"b"}});
    check({{u"zuli1", u"", u"a"}});
    check({{u"zblock", u"", u"x"}, {u"p", u"", u"inside"}});
    // A block and a list are both pending when the elements run out. The tag counter keeps a
    // stack, so closing them in the wrong order fails just as leaving one open does.
    check({{u"zblock2", u"", u""}, {u"zoli1", u"", u"item"}});
}

TEST(ElementLists, SettingsSetTheNextNumberOfAnOpenLevelAndShowNothing) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"zon1", u"", u"5"}, {u"p", u"", u"text"}});
    // Neither the text nor the expected markup contains a 5, so the digit could come from nowhere
    // but the setting's content.
    EXPECT_EQ(html.find('5'), std::string::npos) << html;

    ElementsPage nested;
    // While level 2 is open after an item, a setting of level 1 applies to the next level-1 list.
    DisplayWriterInfo info;
    common::String sb(u"");
    // The list methods are called by hand because the numbering lives in info, which writeElements
    // does not hand back.
    nested.writer->processListItemElement(sb, u"zoli1", info);
    nested.writer->processListItemElement(sb, u"zoli2", info);
    info.setContent(u"7");
    nested.writer->processListItemSettingsElement(u"zon1", info);
    // Each entry is the next number of one level. One item at each level leaves 2 and 2; the
    // setting then turns the first into 7. Level 2 keeps its entry, so the setting has not closed
    // it.
    EXPECT_EQ(info.getListNumbering(), (std::vector<std::int32_t>{7, 2}));
    // The setting uses up the content; if it stayed in info, the number could still be written as
    // text.
    EXPECT_TRUE(info.getContent().isNull());
}

TEST(ElementBlocks, BlocksReplaceEachOtherAndEndMarkerOnlyCloses) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"zblock2", u"", u"X"}, {u"zblock", u"", u""}, {u"zblocke", u"", u""}});
    // "zblock" closes block2 before it opens block1, so blocks never nest here. "zblocke" closes
    // block1 and opens nothing, which leaves the second div empty.
    EXPECT_EQ(html, "<div class=\"block2\">X</div><div class=\"block1\"></div>");
}

TEST(ElementBlocks, BlankLineRuleAndInvisibleMarkers) {
    struct Case {
        Item element;
        std::string expected;
    };
    // The rule and the invisible marker are given content on purpose: it must vanish, not appear
    // as loose text.
    const std::vector<Case> cases{
        {{u"b", u"", u""}, "<div class=\"b\">&nbsp;</div>"},
        {{u"zhr", u"", u"dropped"}, "<hr/>"},
        {{u"zs", u"", u"dropped"}, ""},
    };
    for (const auto& c : cases) {
        ElementsPage page;
        const std::string html = page.writeFlat({c.element});
        EXPECT_EQ(html, c.expected) << common::String(c.element.marker).toUtf8();
    }
}

TEST(ElementBlocks, RuleAndBlankLineEndTheParagraph) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"p", u"", u"a"}, {u"zhr", u"", u""}, {u"p", u"", u"b"}, {u"b", u"", u""}});
    EXPECT_EQ(tagBalanceFault(html), "") << html;
    // The rule has to stand outside the paragraph, so the open div is closed first; the blank line
    // below follows the same order.
    EXPECT_NE(html.find("</div><hr/>"), std::string::npos) << html;
    EXPECT_NE(html.find("</div><div class=\"b\">"), std::string::npos) << html;
}

TEST(ElementBlocks, VideoEndsTheParagraphAndItsNameIsNotText) {
    ElementsPage page;
    // The marker gets its VIDEO type from the library's configuration, so it has to be registered
    // before the elements are written.
    page.fixture.library->getConfig().getMarkers().add(u"zvid", common::StyleType::PARAGRAPH_STYLE,
                                                        SfmMarkerTypeSet{SfmMarkerType::VIDEO});
    const std::string html = page.writeFlat(
        {{u"p", u"", u"before"}, {u"zvid", u"", u"  https://example.com/clip  "}, {u"zvid", u"", u"no-such-video"}});
    EXPECT_NE(html.find("before</div></div>"), std::string::npos) << html;
    EXPECT_NE(html.find("video-block"), std::string::npos) << html;
    // A name that matches no video is dropped; it must not fall through as paragraph text.
    EXPECT_EQ(html.find("no-such-video"), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(ElementKinds, UnknownMarkersAndParagraphPrefix) {
    // The temporary page lives until the end of the full expression, so its writer is still valid
    // during the call.
    EXPECT_TRUE(ElementsPage().writer->getMarkerTypes(u"zzunknown").isEmpty());
    // "p_note" is recognised by its prefix, and the equality demands PARAGRAPH and no further
    // type. For "q2" below, other types may be present beside POETRY.
    EXPECT_EQ(ElementsPage().writer->getMarkerTypes(u"p_note"), SfmMarkerTypeSet{SfmMarkerType::PARAGRAPH});
    EXPECT_TRUE(ElementsPage().writer->getMarkerTypes(u"q2").contains(SfmMarkerType::POETRY));

    ElementsPage page;
    const std::string html = page.writeFlat({{u"p", u"", u"first"}, {u"zzunknown", u"", u"more"}});
    // The unknown marker's text runs on inside the open paragraph.
    EXPECT_NE(html.find("firstmore</div>"), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;

    ElementsPage prefixed;
    const std::string para = prefixed.writeFlat({{u"p_note", u"", u"aside"}});
    EXPECT_NE(para.find("<div class=\"p_note\">"), std::string::npos) << para;
}

TEST(ElementKinds, MarkerNamesAreCleanedBeforeTheyBecomeClasses) {
    ElementsPage page;
    // The marker name ends up inside a class attribute, where a quote would end the attribute
    // early. Quotes, blanks, the equals sign, brackets and parentheses are dropped, so the first
    // name becomes p_xonclickalert1 and "p_<b>" becomes p_b.
    const std::string html =
        page.writeFlat({{u"p_x\" onclick=\"alert(1)", u"", u"text"}, {u"p_<b>", u"", u"more"}});
    // The letters "onclick" do survive inside the class name, so the search includes the equals
    // sign and quote that would make it an attribute.
    EXPECT_EQ(html.find("onclick=\""), std::string::npos) << html;
    EXPECT_NE(html.find("<div class=\"p_xonclickalert1\">"), std::string::npos) << html;
    EXPECT_NE(html.find("<div class=\"p_b\">"), std::string::npos) << html;
}

TEST(ElementKinds, TextAfterDHeadingIsWrappedInSpan) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"d", u"", u"For the director"}, {u"zzunknown", u"", u"loose"}});
    // Loose text after a "d" heading has no paragraph to run on in, so it gets a span that carries
    // the heading's class.
    EXPECT_NE(html.find("<span class=\"d\">loose</span>"), std::string::npos) << html;
}

TEST(ElementLoop, ChapterFollowedByLabelWritesOnlyTheLabel) {
    ElementsPage page;
    // With "top" a chapter number would normally get its own div, so its absence below is due to
    // the label that follows.
    page.book->getFeatures().setValue(u"chapter-number-format", u"top");
    const std::string html = page.writeFlat({{u"c", u"1", u""}, {u"cl", u"", u"Chapter One"}, {u"p", u"", u"x"}});
    EXPECT_EQ(html.find("class=\"c\""), std::string::npos) << html;
    EXPECT_NE(html.find("<div class=\"cl\">Chapter One</div> "), std::string::npos) << html;
    // The number must not be kept pending either, or the next paragraph would show it as a drop
    // cap.
    EXPECT_EQ(html.find("c-drop"), std::string::npos) << html;
}

TEST(ElementLoop, ReferenceParsingOfRunningText) {
    ElementsPage page;
    DisplayWriterInfo chapterState(page.fixture.collection, page.book, page.chapter);
    DisplayWriterInfo sidebarState(page.fixture.collection, page.book, nullptr);
    DisplayWriterInfo noCollection(nullptr, page.book, nullptr);
    EXPECT_FALSE(DisplayWriter::isParseForRizezivorReferences(chapterState));
    EXPECT_FALSE(DisplayWriter::isParseForRizezivorReferences(sidebarState));
    // The states were built before this change, yet sidebarState answers differently afterwards:
    // the feature is read through the collection at the time of the call.
    page.fixture.collection->getFeatures().setBooleanValue(u"ref-parse-glossary", true);
    // The glossary feature leaves a state with this book's chapter unaffected; the state without a
    // chapter is the one that changes.
    EXPECT_FALSE(DisplayWriter::isParseForRizezivorReferences(chapterState));
    EXPECT_TRUE(DisplayWriter::isParseForRizezivorReferences(sidebarState));
    // Without a collection there is no feature to read, and the answer is false.
    EXPECT_FALSE(DisplayWriter::isParseForRizezivorReferences(noCollection));
}

} // namespace
} // namespace rizezivor::pagetest
