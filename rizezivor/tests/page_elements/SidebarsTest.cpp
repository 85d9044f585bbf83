#include "ElementsTestSupport.h"

#include "rizezivor/library/BookChapter.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

std::shared_ptr<Elements> withSidebar(const std::shared_ptr<Sidebar>& sidebar, std::initializer_list<Item> before = {},
                                      std::initializer_list<Item> after = {}) {
    auto elements = makeElements(before);
    elements->add(sidebar);
    for (const Item& item : after) elements->add(std::make_shared<Element>(item.marker, item.index, item.content));
    return elements;
}

TEST(Sidebars, CollapsibleBoxHasButtonAndThreeClosingDivisions) {
    ElementsPage page;
    page.fixture.collection->getFeatures().setBooleanValue(u"study-bible-sidebars-collapsible", true);
    const std::string html = flat(page.write(*withSidebar(makeSidebar({{u"p", u"", u"Inside"}}, u"Note"))));
    EXPECT_EQ(html.rfind("<div class=\"resource-block study-bible-block\">"
                         "<button class=\"collapsible-button resource-collapsible-button "
                         "study-bible-collapsible-button\">Note</button>"
                         "<div class=\"collapsible-element\">"
                         "<div class=\"resource-content study-bible-content\">",
                         0),
              0u)
        << html;
    EXPECT_NE(html.find("Inside"), std::string::npos);
    EXPECT_EQ(html.substr(html.size() - 18), "</div></div></div>") << html;
    EXPECT_TRUE(page.writer->mPageHasCollapsibleBlocks);
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Sidebars, PlainBoxHasNoButtonNorTitle) {
    ElementsPage page;
    page.fixture.collection->getFeatures().setBooleanValue(u"study-bible-sidebars-collapsible", false);
    const std::string html = flat(page.write(*withSidebar(makeSidebar({{u"p", u"", u"Inside"}}, u"Note"))));
    EXPECT_EQ(html.find("button"), std::string::npos) << html;
    EXPECT_EQ(html.find("Note"), std::string::npos) << html;
    EXPECT_EQ(occurrences(html, "<div"), occurrences(html, "</div>")) << html;
    EXPECT_FALSE(page.writer->mPageHasCollapsibleBlocks);
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Sidebars, UntitledCollapsibleBoxAndEscapedTitle) {
    ElementsPage page;
    page.fixture.collection->getFeatures().setBooleanValue(u"study-bible-sidebars-collapsible", true);
    const std::string untitled = flat(page.write(*withSidebar(makeSidebar({{u"p", u"", u"x"}}))));
    EXPECT_NE(untitled.find("collapsible-button\">...</button>"), std::string::npos) << untitled;
    const std::string hostile = flat(page.write(*withSidebar(makeSidebar({{u"p", u"", u"x"}}, u"<img src=x>"))));
    EXPECT_EQ(hostile.find("<img"), std::string::npos) << hostile;
}

TEST(Sidebars, HeadingIdsAndListsStayInsideTheSidebar) {
    ElementsPage page;
    auto sidebar = makeSidebar({{u"s1", u"", u"Aside"}, {u"zoli1", u"", u"point"}});
    const std::string html =
        flat(page.write(*withSidebar(sidebar, {{u"s1", u"", u"Main"}, {u"s1", u"", u"Next"}}, {{u"p", u"", u"After"}})));
    EXPECT_NE(html.find("<div id=\"s1\">Aside</div>"), std::string::npos) << html;
    // The list opened at the end of the sidebar is closed before the box ends.
    EXPECT_LT(html.find("</ol>"), html.find("After")) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Sidebars, SidebarInsideExplanatoryBoxKeepsDivisionsBalanced) {
    // The box is opened by the explanatory paragraph with one setting; an empty explanatory
    // paragraph keeps it open, so the sidebar is written inside it and ends it with the
    // other setting. Both ways round the page must stay balanced.
    for (const bool explanatoryCollapsible : {true, false}) {
        ElementsPage page;
        auto& features = page.fixture.collection->getFeatures();
        features.setBooleanValue(u"study-bible-explanatory-text-box", true);
        features.setBooleanValue(u"study-bible-explanatory-text-collapsible", explanatoryCollapsible);
        features.setBooleanValue(u"study-bible-sidebars-collapsible", !explanatoryCollapsible);
        const std::string html = flat(page.write(
            *withSidebar(makeSidebar({{u"p", u"", u"Aside"}}, u"T"), {{u"ip", u"", u"Explained"}, {u"ip", u"", u""}}, {{u"p", u"", u"Go on"}})));
        EXPECT_EQ(tagBalanceFault(html), "") << explanatoryCollapsible << " " << html;
        EXPECT_EQ(occurrences(html, "resource-block"), 1) << html;
        EXPECT_TRUE(page.writer->mCollapsibleBlockFlags.empty());
    }
}

TEST(Sidebars, ExplanatoryParagraphsShareOneBox) {
    ElementsPage page;
    auto& features = page.fixture.collection->getFeatures();
    features.setBooleanValue(u"study-bible-explanatory-text-box", true);
    const std::string html = page.writeFlat(
        {{u"ip", u"", u"One"}, {u"ip", u"", u"Two"}, {u"im", u"", u"Three"}, {u"p", u"", u"Plain"}}, u"Chapter");
    EXPECT_EQ(occurrences(html, "study-bible-block"), 1) << html;
    const auto boxEnd = html.find("Three");
    EXPECT_LT(boxEnd, html.find("Plain"));
    // Everything up to the plain paragraph is closed before it starts.
    EXPECT_EQ(tagBalanceFault(html.substr(0, html.find("<div class=\"p\">"))), "") << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Sidebars, MatchingChaptersOfTheOuterPageSurviveTheSidebar) {
    ElementsPage page;
    auto marker = std::make_shared<BookChapter>();
    page.writer->mMatchingBooksAndChapters = {marker};
    DisplayWriterInfo info(page.fixture.collection, page.book, page.chapter);
    common::String sb(u"");
    page.writer->processSidebarElement(sb, page.links, makeSidebar({{u"p", u"", u"x"}}), info);
    ASSERT_EQ(page.writer->mMatchingBooksAndChapters.size(), 1u);
    EXPECT_EQ(page.writer->mMatchingBooksAndChapters[0], marker);
    EXPECT_TRUE(info.isContentWrittenAlreadyAfterChapterNumber());
}

TEST(Sidebars, ElementThatIsNoSidebarOnlyEndsTheParagraph) {
    ElementsPage page;
    DisplayWriterInfo info(page.fixture.collection, page.book, page.chapter);
    info.setInParagraph(true);
    info.setContent(u"text");
    common::String sb(u"");
    page.writer->processSidebarElement(sb, page.links, std::make_shared<Element>(u"esb", u"", u"text"), info);
    EXPECT_EQ(flat(sb), "</div>");
    EXPECT_TRUE(info.getContent().isNull());
}

TEST(CollapsibleBlocks, OneBoxPerStateAndClosingWithoutBoxWritesNothing) {
    ElementsPage page;
    DisplayWriterInfo info;
    common::String sb(u"");
    page.writer->endCollapsibleBlock(sb, true, info);
    EXPECT_EQ(flat(sb), "");
    page.writer->startCollapsibleBlock(sb, u"Title", false, u"res\"x", info);
    page.writer->startCollapsibleBlock(sb, u"Again", true, u"other", info);
    page.writer->endCollapsibleBlock(sb, true, info);
    const std::string html = flat(sb);
    EXPECT_EQ(html,
              "<div class=\"resource-block resx-block\"><div class=\"resource-content resx-content\">"
              "<div class=\"resource-title resx-title\">Title</div></div></div>");
    EXPECT_FALSE(info.isInCollapsibleBlock());
}

} // namespace
} // namespace rizezivor::pagetest

namespace rizezivor::pagetest {
namespace {

TEST(Sidebars, SidebarReadFromUsfmIsWrittenInItsBox) {
    ElementsPage page;
    auto book = page.fixture.addBook(usfm({u"\\id MRK", u"\\c 1", u"\\p", u"\\v 1 Before.", u"\\esb", u"\\s Aside",
                                           u"\\li1 listed", u"\\esbe", u"\\p", u"\\v 2 After.", u"\\c 2", u"\\p",
                                           u"\\v 1 Two."}));
    auto chapter = book->getChapter(1);
    common::String sb(u"");
    page.writer->writeElements(*chapter->getElements(), page.fixture.collection, book, chapter, sb, page.links);
    const std::string html = flat(sb);
    const auto box = html.find("study-bible-block");
    ASSERT_NE(box, std::string::npos) << html;
    EXPECT_LT(html.find("Before."), box);
    EXPECT_LT(box, html.find("<div id=\"s1\">Aside"));
    EXPECT_LT(html.find("listed"), html.find("</div></div></div>"));
    EXPECT_LT(html.find("</div></div></div>"), html.find("After."));
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

} // namespace
} // namespace rizezivor::pagetest
