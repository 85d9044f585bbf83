// The page's CSS blocks: video, collapsible, resource collections, verse-by-verse columns and
// the rules of exported HTML pages.

#include "../pagesupport/PageTestSupport.h"

#include "common/config/CommonStyleName.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/writer/BaseWriter.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceCollections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;

// Splits the text at each BaseWriter::NEWLINE, without the newline itself. A newline at the start
// gives an empty first element, which several tests expect at index 0, but one at the end adds no
// element: "a", newline, "b", newline gives two elements, the same as without the last newline.
// Empty text gives an empty vector.
std::vector<std::string> lines(const String& text) {
    std::vector<std::string> result;
    const std::string utf8 = text.toUtf8();
    const std::string newline = common::BaseWriter::NEWLINE.toUtf8();
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find(newline, start);
        // The last piece may have no newline after it. It then runs to the end of the text, and
        // the step below moves start past the size, which ends the loop.
        if (end == std::string::npos) end = utf8.size();
        result.push_back(utf8.substr(start, end - start));
        start = end + newline.size();
    }
    return result;
}

/// The declaration lines of the multi-line rule with the selector, in order.
std::vector<std::string> ruleBody(const String& text, const std::string& selector) {
    // The result is the first rule whose opening line equals the selector plus " {" exactly. Rules
    // written on one line, and rules indented inside a media query, therefore do not match. An
    // absent selector and a rule without declarations both give an empty vector.
    const auto all = lines(text);
    std::vector<std::string> body;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != selector + " {") continue;
        // The body stops at a closing brace in the first column. The lines keep their indentation
        // and semicolon, so expected values must be written as "    margin-left: 0;".
        for (std::size_t j = i + 1; j < all.size() && all[j] != "}"; ++j) body.push_back(all[j]);
        return body;
    }
    return body;
}

// The count of 17 includes the two empty lines at 0 and 9, one before each part of the block. The
// positions checked below depend on both.
TEST(PageStyleBlocksTest, VideoBlockGivesSixteenByNineBoxesAndANarrowBlockOnWideScreens) {
    auto fixture = PageFixture::make();
    auto writer = fixture.writer();
    String css;
    writer->addVideoStylesToCss(css);
    const auto all = lines(css);
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(all[0], "");
    // A percentage padding is measured against the width of the containing block, so 56.25%, which
    // is 9 / 16, fixes the height: a container 480px wide gets a box 270px high.
    EXPECT_EQ(all[2], ".video-16-9 { padding-bottom:56.25%; }");
    EXPECT_EQ(all[9], "");
    EXPECT_EQ(all[10], "@media (min-width: 500px) {");
    EXPECT_EQ(all[12], "        max-width: 480px;");
    EXPECT_EQ(all[16], "}");
}

TEST(PageStyleBlocksTest, CollapsibleBlockKeepsTheCssEscapesOfPlusAndMinus) {
    auto fixture = PageFixture::make();
    String css;
    fixture.writer()->addCollapsibleStylesToCss(css);
    const auto all = lines(css);
    ASSERT_EQ(all.size(), 4u);
    // The doubled backslash is C++ escaping, so the CSS holds one backslash followed by the code
    // point: 002B is the plus sign, 2212 the minus sign. The escape must reach the page as
    // written, not as the decoded character.
    EXPECT_NE(all[1].find("content: '\\002B'"), std::string::npos);
    EXPECT_EQ(all[2], ".active:after { content: '\\2212'; }");
    // rfind with position 0 can match only at the start, so this is a prefix test. The tests below
    // use the same form.
    EXPECT_EQ(all[0].rfind(".collapsible-button {", 0), 0u);
    EXPECT_NE(all[3].find("transition: max-height 0.2s ease-out"), std::string::npos);
}

TEST(PageStyleBlocksTest, ResourceBlockIsEmptyWithoutResourceCollectionsAndMakesNone) {
    auto fixture = PageFixture::make();
    String css;
    common::Styles styles;
    fixture.writer()->addResourceCollectionStylesToCss(css, &styles);
    EXPECT_TRUE(css.isEmpty());
    // The lookup still gives null after the call, so the writer asked for the collections without
    // creating them in the library.
    EXPECT_EQ(fixture.library->findResourceCollections(), nullptr);
}

TEST(PageStyleBlocksTest, ResourceTitleFontComesFromItsOwnStyleElseTheBodyFont) {
    auto fixture = PageFixture::make();
    auto& resources = fixture.library->getResourceCollections();
    // The first collection has a title font and a content colour of its own, the second has no
    // styles set here. Together they cover both sources of the title font and both forms of the
    // content rule.
    auto own = resources.add(u"notes");
    own->getStyles().getOrAddStyle(u".title")->addOrModifyDeclaration(u"font-family", u"Noto Serif");
    own->getStyles().getOrAddStyle(u".content")->addOrModifyDeclaration(u"color", u"#123456");
    auto plain = resources.add(u"dict");
    common::Styles pageStyles;
    // This font differs from the one in the first collection, so the expected text shows which
    // source each title used. The collection's own font wins over the body font.
    pageStyles.getOrAddStyle(u"body")->addOrModifyDeclaration(u"font-family", u"DejaVu Serif");

    String css;
    fixture.writer()->addResourceCollectionStylesToCss(css, &pageStyles);
    // Whole lines are compared, spaces included. The title font is written twice, for the title
    // and for the collapsible button, and the content rule is written even when it has no
    // declarations, which leaves two spaces between its braces. The rules follow the order in
    // which the collections were added.
    EXPECT_EQ(lines(css), (std::vector<std::string>{
                              ".resource-notes-title { font-family: Noto Serif }",
                              ".resource-notes-collapsible-button { font-family: Noto Serif }",
                              ".resource-notes-content { color: #123456;  }",
                              ".resource-dict-title { font-family: DejaVu Serif }",
                              ".resource-dict-collapsible-button { font-family: DejaVu Serif }",
                              ".resource-dict-content {  }",
                          }));
    // The title and content styles are added to a collection that lacked them.
    EXPECT_TRUE(plain->getStyles().hasStyle(u".title"));
    EXPECT_TRUE(plain->getStyles().hasStyle(u".content"));
}

// With no font in the collection and none to take from the page, the title and button rules are
// left out altogether instead of being written empty. The content rule does not depend on a font
// and stays.
TEST(PageStyleBlocksTest, ResourceWithoutAnyFontGetsOnlyItsContentRule) {
    auto fixture = PageFixture::make();
    fixture.library->getResourceCollections().add(u"r1");
    common::Styles pageStyles; // no "body" style at all
    String css;
    fixture.writer()->addResourceCollectionStylesToCss(css, &pageStyles);
    EXPECT_EQ(lines(css), (std::vector<std::string>{".resource-r1-content {  }"}));

    // Null page styles are a valid argument and give the same result as styles without a body
    // entry.
    String withoutStyles;
    fixture.writer()->addResourceCollectionStylesToCss(withoutStyles, nullptr);
    EXPECT_EQ(lines(withoutStyles), (std::vector<std::string>{".resource-r1-content {  }"}));
}

TEST(PageStyleBlocksTest, ResourceDataCannotLeaveItsRuleOrTheStyleElement) {
    auto fixture = PageFixture::make();
    // The collection name becomes part of a selector and the declared values become part of a
    // rule, so both kinds of input carry characters that would end the rule or the style element
    // around it.
    auto resource = fixture.library->getResourceCollections().add(u"x y{}</style>");
    resource->getStyles().getOrAddStyle(u".title")->addOrModifyDeclaration(u"font-family",
                                                                            u"A; } body { display:none");
    resource->getStyles().getOrAddStyle(u".content")->addOrModifyDeclaration(u"color", u"red</style><script>");
    String css;
    fixture.writer()->addResourceCollectionStylesToCss(css, nullptr);
    const std::string text = css.toUtf8();
    EXPECT_EQ(text.find("</style"), std::string::npos) << text;
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
    const auto all = lines(css);
    // The three lines are the title, button and content rules. Null page styles do not remove the
    // first two, because the collection has a font of its own.
    ASSERT_EQ(all.size(), 3u);
    // Of the name "x y{}</style>" only the letters remain, giving "xystyle". The font value loses
    // its semicolon and braces but keeps its spaces and colon, which is why "A; } body {
    // display:none" leaves two spaces on each side of "body".
    EXPECT_EQ(all[0], ".resource-xystyle-title { font-family: A  body  display:none }");
    // Each rule stays one rule: one opening and one closing brace.
    for (const auto& line : all) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '{'), 1) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '}'), 1) << line;
    }
}

/// A library in the verse-by-verse layout whose current collections are the main one and
/// the given extra ones.
struct VerseByVerseFixture {
    PageFixture page = PageFixture::make();
    // Element i was added under the name C0 followed by i + 2 and is styled by the rule numbered i
    // + 1: extra[0] is C02 and div.verse-by-verse-1. The main collection comes first and has no
    // rule of its own.
    std::vector<std::shared_ptr<BookCollection>> extra;

    explicit VerseByVerseFixture(int extraCount) {
        page.library->getConfig().setLayoutMode(LayoutMode::VERSE_BY_VERSE);
        // The main collection must be added before the loop, so that the extra columns follow it
        // and keep the numbering the tests expect.
        page.library->getCurrentBookCollections().add(page.collection);
        for (int i = 0; i < extraCount; ++i) {
            auto column = page.library->addBookCollection(u"C0" + String::number(i + 2));
            page.library->getCurrentBookCollections().add(column);
            extra.push_back(column);
        }
    }

    // Gives the rules for the current state of the library, so a test sets fonts, sizes and layout
    // first and calls this afterwards. SINGLE_LINE puts each rule on one line, which lets the
    // tests count the lines as rules.
    String css(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book = nullptr) {
        String out;
        page.writer()->addVerseByVerseStylesToCss(out, collection, book, &page.library->getConfig().getColorDefs(),
                                                   u"Normal", common::CssRuleStyle::SINGLE_LINE);
        return out;
    }
};

// The percentage is size * 100 / base, rounded down, where base is the text size of the main
// collection: 13 * 100 / 15 is 86.67 and gives 86%. Equal sizes still declare 100%. A base of zero
// or less has no usable ratio, so the rule is written without a font size.
TEST(PageStyleBlocksTest, VerseByVerseFontSizeIsTheTruncatedPercentOfTheMainSize) {
    struct Case {
        int base;
        int size;
        const char* expected; // null: no font size declared
    };
    const Case cases[] = {
        {20, 15, "font-size: 75%"}, {15, 13, "font-size: 86%"}, {16, 16, "font-size: 100%"},
        {10, 25, "font-size: 250%"}, {0, 15, nullptr}, {-4, 15, nullptr},
    };
    for (const Case& c : cases) {
        // Each case builds its own fixture, so no text size carries over from the case before.
        VerseByVerseFixture fixture(1);
        fixture.page.collection->getStylesInfo().setDefaultTextSize(c.base);
        fixture.extra[0]->getStylesInfo().setDefaultTextSize(c.size);
        const std::string css = fixture.css(fixture.page.collection).toUtf8();
        // Adds both sizes to the message of a failing check, since all cases share the same lines
        // of code.
        SCOPED_TRACE(std::to_string(c.base) + " / " + std::to_string(c.size));
        EXPECT_EQ(css.rfind("div.verse-by-verse-1 {", 0), 0u) << css;
        if (c.expected) {
            EXPECT_NE(css.find(c.expected), std::string::npos) << css;
        } else {
            // The rule itself was found just above, so this shows that only the declaration is
            // missing.
            EXPECT_EQ(css.find("font-size"), std::string::npos) << css;
        }
    }
}

TEST(PageStyleBlocksTest, VerseByVerseWritesOneRulePerExtraColumnWithItsFontAndDirection) {
    VerseByVerseFixture fixture(2);
    // Only the first extra column gets a font and a direction. The second shows the defaults: a
    // font from the configuration and left to right.
    fixture.extra[0]->getStylesInfo().setTextFontFamily(u"Noto Naskh Arabic");
    fixture.extra[0]->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    fixture.page.library->getConfig().getFonts().add(std::make_shared<common::Font>(u"DejaVu Sans"));

    const auto all = lines(fixture.css(fixture.page.collection));
    // Three collections are current but there are two rules, because the main collection gets
    // none.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].rfind("div.verse-by-verse-1 {", 0), 0u);
    EXPECT_NE(all[0].find("font-family: Noto Naskh Arabic"), std::string::npos) << all[0];
    EXPECT_NE(all[0].find("direction: RTL"), std::string::npos) << all[0];
    // Without a font of its own the column takes the configuration's first font.
    EXPECT_EQ(all[1].rfind("div.verse-by-verse-2 {", 0), 0u);
    EXPECT_NE(all[1].find("font-family: DejaVu Sans"), std::string::npos) << all[1];
    EXPECT_NE(all[1].find("direction: LTR"), std::string::npos) << all[1];
}

TEST(PageStyleBlocksTest, VerseByVerseWritesNothingOutsideItsLayoutOrWithoutExtraColumns) {
    {
        // With no extra columns the main collection is the only current one, and nothing is left
        // to write a rule for.
        VerseByVerseFixture single(0);
        EXPECT_TRUE(single.css(single.page.collection).isEmpty());
    }
    {
        // An extra column is present here, so the empty result comes from the null collection
        // alone.
        VerseByVerseFixture noCollection(1);
        EXPECT_TRUE(noCollection.css(nullptr).isEmpty());
    }
    // These layouts also keep an extra column and a valid collection, so the layout mode is the
    // only reason for the empty result.
    for (const LayoutMode& mode : {LayoutMode::SINGLE_PANE, LayoutMode::TWO_PANE}) {
        VerseByVerseFixture other(1);
        other.page.library->getConfig().setLayoutMode(mode);
        EXPECT_TRUE(other.css(other.page.collection).isEmpty());
    }
}

// Column rules are built from the configured styles plus the font and direction of the column.
// Those additions must not be written back to the configuration, or the values of one call would
// remain there for later ones.
TEST(PageStyleBlocksTest, VerseByVerseLeavesTheConfigurationStylesAsTheyWere) {
    VerseByVerseFixture fixture(2);
    auto& styles = fixture.page.library->getConfig().getStyles();
    auto configured = styles.getOrAddStyle(u"div.verse-by-verse-1");
    configured->addOrModifyDeclaration(u"color", u"#222222");
    // Column 1 has a configured style and column 2 has none, which covers both ways the shared
    // styles could change: a declaration added to an existing style, or a whole style added.
    styles.removeStyle(u"div.verse-by-verse-2");
    // The count is taken after the setup and before the rules are written, so any difference later
    // comes from the writer.
    const int styleCount = styles.size();
    fixture.extra[0]->getStylesInfo().setTextFontFamily(u"Noto Naskh Arabic");

    const std::string css = fixture.css(fixture.page.collection).toUtf8();
    // The configured declarations take part in the rule ...
    EXPECT_NE(css.find("color: #222222"), std::string::npos) << css;
    EXPECT_NE(css.find("font-family: Noto Naskh Arabic"), std::string::npos) << css;
    // ... but the shared styles gain neither declarations nor styles.
    EXPECT_EQ(styles.size(), styleCount);
    EXPECT_FALSE(configured->hasProperty(u"font-family"));
    EXPECT_FALSE(configured->hasProperty(u"direction"));
    EXPECT_FALSE(styles.hasStyle(u"div.verse-by-verse-2"));
}

TEST(PageStyleBlocksTest, VerseByVerseTakesTheColumnsBookWhenTheBookIsGiven) {
    VerseByVerseFixture fixture(1);
    auto book = fixture.page.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning"}));
    // The second book has the same id, GEN, but goes into the extra column. The column thus has
    // its own counterpart to the book passed to the writer.
    fixture.page.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 Au commencement"}),
                         fixture.extra[0].get());
    fixture.extra[0]->getStylesInfo().setTextFontFamily(u"Noto Serif");
    // The given book belongs to the main collection, yet the font must come from the column that
    // holds the other GEN.
    EXPECT_NE(fixture.css(fixture.page.collection, book).toUtf8().find("font-family: Noto Serif"), std::string::npos);
}

TEST(PageStyleBlocksTest, ExportBlockUsesTheDefaultToolbarAndMirrorsTheSelectorsForRightToLeft) {
    auto fixture = PageFixture::make();
    auto writer = fixture.writer(common::ExportType::HTML);

    String ltr;
    writer->addStylesForHtmlExport(ltr, fixture.collection);
    EXPECT_EQ(lines(ltr)[0], "");
    EXPECT_EQ(ruleBody(ltr, "body"), (std::vector<std::string>{"    margin-left: 0;", "    margin-right: 0;"}));
    EXPECT_EQ(ruleBody(ltr, "#toolbar-top")[0], "    background: #FAFAFA;");
    EXPECT_EQ(ruleBody(ltr, "#toolbar-bottom")[0], "    background: #FAFAFA;");
    // Here the declaration is searched for in the whole body, so its position in the rule is free,
    // unlike the margins below, which are checked by index.
    const auto button = ruleBody(ltr, ".button");
    EXPECT_NE(std::find(button.begin(), button.end(), "    padding: 2px;"), button.end());
    const auto book = ruleBody(ltr, "#book-selector");
    ASSERT_EQ(book.size(), 12u);
    // The wide margin is on the outer side of each selector and the narrow one faces its
    // neighbour. Left to right, the book selector has 12px left and 2px right, the chapter
    // selector 2px left and 12px right. Right to left swaps these values.
    EXPECT_EQ(book[6], "    margin-left: 12px;");
    EXPECT_EQ(book[7], "    margin-right: 2px;");
    const auto chapter = ruleBody(ltr, "#chapter-selector");
    EXPECT_EQ(chapter[6], "    margin-left: 2px;");
    EXPECT_EQ(chapter[7], "    margin-right: 12px;");
    // The query for narrow screens belongs to progressive web apps, and the flag for them is not
    // set on this writer.
    EXPECT_FALSE(ltr.contains(u"@media(max-width: 368px)"));

    // The direction is changed after the writer was made and used once. The writer must read it
    // from the collection on each call for the second block to differ.
    fixture.collection->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    String rtl;
    writer->addStylesForHtmlExport(rtl, fixture.collection);
    EXPECT_EQ(ruleBody(rtl, "#book-selector")[6], "    margin-left: 2px;");
    EXPECT_EQ(ruleBody(rtl, "#book-selector")[7], "    margin-right: 12px;");
    EXPECT_EQ(ruleBody(rtl, "#chapter-selector")[6], "    margin-left: 12px;");
    EXPECT_EQ(ruleBody(rtl, "#chapter-selector")[7], "    margin-right: 2px;");

    // No collection: left to right.
    String none;
    writer->addStylesForHtmlExport(none, nullptr);
    EXPECT_EQ(none, ltr);
}

TEST(PageStyleBlocksTest, ExportBlockStylesSelectedTextSectionsAndEndsWithTheMenus) {
    auto fixture = PageFixture::make();
    String css;
    fixture.writer(common::ExportType::HTML)->addStylesForHtmlExport(css, fixture.collection);
    EXPECT_EQ(ruleBody(css, ".txs.selected"), (std::vector<std::string>{"    background-color: #FFFF99;"}));
    EXPECT_EQ(ruleBody(css, ".txs.selected:hover").size(), 2u);
    EXPECT_EQ(ruleBody(css, ".txs:hover").size(), 2u);

    String menus;
    fixture.writer(common::ExportType::HTML)->addCssForHtmlBookAndChapterMenus(menus);
    // The menu rules come from a separate call on another writer and must still equal the end of
    // the export block, so the block has to write them last and unchanged.
    ASSERT_TRUE(css.endsWith(menus));
    EXPECT_EQ(ruleBody(menus, "#book-menu"), ruleBody(menus, "#chapter-menu"));
    EXPECT_EQ(ruleBody(menus, "#book-menu").size(), 10u);
    EXPECT_EQ(ruleBody(menus, "#book-menu")[1], "    visibility: hidden;");
    EXPECT_EQ(lines(menus).back(), "}");
    // Every line of the block is a selector line, an indented declaration or a closing brace.
    for (const auto& line : lines(css)) {
        // The order of the conditions matters: the empty line is handled first, so back() is never
        // called on an empty string, and the size check keeps the substr position from wrapping
        // below zero. An indented closing brace fits none of the forms, so a nested block would
        // fail here.
        const bool form = line.empty() || line == "}" || (line.rfind("    ", 0) == 0 && line.back() == ';') ||
                          (line.size() > 2 && line.substr(line.size() - 2) == " {");
        EXPECT_TRUE(form) << line;
    }
}

/// Exposes the writer's progressive-web-app and toolbar flags to the tests.
class ExportTestWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;
    // Set the flag before asking for the styles, since it decides which variant of the export
    // block is written.
    void setPwaFlag(bool value) { mPwa = value; }
    // The flag may be changed between calls on the same writer, and the next export block follows
    // the new value.
    void setTopToolbar(bool value) { mTopHtmlToolbarDisplayed = value; }
    using DisplayWriter::getHtml;
};

TEST(PageStyleBlocksTest, ExportBlockOfAProgressiveWebAppTakesTheThemeColoursAndTightSpacing) {
    auto fixture = PageFixture::make();
    auto& styles = fixture.library->getConfig().getStyles();
    // Three different colours are used so that a mix-up would show: the action bar colours the top
    // toolbar, the audio bar the bottom toolbar, and the background the page body.
    styles.getOrAddStyle(common::CommonStyleName::UI_ACTION_BAR)->addOrModifyDeclaration(u"background-color", u"#101010");
    styles.getOrAddStyle(StyleName::UI_AUDIO_BAR)->addOrModifyDeclaration(u"background-color", u"#202020");
    styles.getOrAddStyle(common::CommonStyleName::UI_BACKGROUND)->addOrModifyDeclaration(u"background-color", u"#303030");
    ExportTestWriter writer(fixture.library, common::ExportType::HTML);
    writer.setPwaFlag(true);

    String css;
    writer.addStylesForHtmlExport(css, fixture.collection);
    const auto all = lines(css);
    // Stops the test before the fixed positions below are read from a block that is too short.
    ASSERT_GE(all.size(), 10u);
    EXPECT_EQ(all[0], "");
    EXPECT_EQ(all[1], "@media(max-width: 368px) {");
    EXPECT_EQ(all[3], "        font-size: 14px;");
    EXPECT_EQ(all[6], "body {");
    EXPECT_EQ(all[7], "    background-color: #303030;");
    EXPECT_EQ(ruleBody(css, "#toolbar-top")[0], "    background: #101010;");
    EXPECT_EQ(ruleBody(css, "#toolbar-bottom")[0], "    background: #202020;");
    const auto button = ruleBody(css, ".button");
    EXPECT_NE(std::find(button.begin(), button.end(), "    padding: 0px;"), button.end());
    EXPECT_NE(std::find(button.begin(), button.end(), "    margin-left: 0px;"), button.end());
    EXPECT_NE(std::find(button.begin(), button.end(), "    margin-right: 0px;"), button.end());
    // The outer margins of the selectors shrink from the 12px of a plain export to 4px: the left
    // one of the book selector and the right one of the chapter selector.
    EXPECT_EQ(ruleBody(css, "#book-selector")[6], "    margin-left: 4px;");
    EXPECT_EQ(ruleBody(css, "#chapter-selector")[7], "    margin-right: 4px;");
}

TEST(PageStyleBlocksTest, ContentMarginFollowsTheTopToolbar) {
    auto fixture = PageFixture::make();
    ExportTestWriter writer(fixture.library, common::ExportType::HTML);
    for (bool top : {true, false}) {
        writer.setTopToolbar(top);
        String css;
        writer.addStylesForHtmlExport(css, fixture.collection);
        // The margin is the last declaration of the rule. Its first value is the space at the top,
        // 80px with the toolbar and 20px without it, while the 150px at the bottom stay the same.
        EXPECT_EQ(ruleBody(css, "#content").back(), top ? "    margin: 80px auto 150px;" : "    margin: 20px auto 150px;");
    }
}

TEST(PageStyleBlocksTest, InlineStyleElementHoldsTheBlocksOfItsExportTarget) {
    struct Case {
        common::ExportType type;
        // Tells whether the rules of exported pages belong in the element. Only the HTML target
        // has them, and the book menu rule stands for the whole group below.
        bool exportRules;
        const char* targetRule;
    };
    const Case cases[] = {
        {common::ExportType::APP, false, "* { -webkit-tap-highlight-color: rgba(0, 0, 0, 0); }"},
        {common::ExportType::EPUB, false, ".-epub-media-overlay-active { background-color: #FFFF99; }"},
        {common::ExportType::HTML, true, "#toolbar-top {"},
    };
    for (const Case& c : cases) {
        auto fixture = PageFixture::make();
        // The resource block is empty without a collection, so one is added to make its rules
        // appear for each target.
        fixture.library->getResourceCollections().add(u"notes");
        auto writer = std::make_unique<ExportTestWriter>(fixture.library, c.type);
        writer->writeStyles(fixture.collection, nullptr);
        const auto all = lines(writer->getHtml());
        ASSERT_GE(all.size(), 2u);
        // The writer has written nothing else, so its output is exactly the style element and the
        // tags are the first and last lines.
        EXPECT_EQ(all.front(), "<style type=\"text/css\">");
        EXPECT_EQ(all.back(), "</style>");
        const String html = writer->getHtml();
        // Each target has one rule to recognise it by, while the video, collapsible and resource
        // rules below are common to the three.
        EXPECT_TRUE(html.contains(String::fromUtf8(c.targetRule))) << c.targetRule;
        EXPECT_TRUE(html.contains(u".video-16-9 { padding-bottom:56.25%; }"));
        EXPECT_TRUE(html.contains(u".active:after { content: '\\2212'; }"));
        EXPECT_TRUE(html.contains(u".resource-notes-content {"));
        EXPECT_EQ(html.contains(u"#book-menu {"), c.exportRules);
        // The blocks come in their order: video, collapsible, resources.
        EXPECT_LT(html.indexOf(u".video-16-9"), html.indexOf(u".collapsible-element"));
        EXPECT_LT(html.indexOf(u".collapsible-element"), html.indexOf(u".resource-notes-content"));
    }
}

TEST(PageStyleBlocksTest, StylesheetNameAndCarriedCssFiles) {
    auto fixture = PageFixture::make();
    auto writer = fixture.writer();
    EXPECT_EQ(writer->getStylesheetFilename(), u"stylesheet.css");
    writer->setStylesheetFilename(u"book.css");
    EXPECT_EQ(writer->getStylesheetFilename(), u"book.css");
    // The answer is true for an empty name, a plain name and a path to a parent folder alike, so
    // for these the name makes no difference.
    for (const char16_t* name : {u"", u"a.css", u"../x.css"}) EXPECT_TRUE(writer->isCssFileIncluded(name));
}

} // namespace
} // namespace rizezivor
