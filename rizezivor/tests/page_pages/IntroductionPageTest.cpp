/*
 * Checks what surrounds the text of a page: body class, book titles, language attribute, link
 * lists, caller numbering and icons, and then whole introduction pages, also when the book or
 * collection is missing. Each test makes a writer on the fixture and calls its methods directly or
 * looks at the fields that PagesWriter opens. Layout, theme and direction are set on the library's
 * config, and the writer's answers must follow them.
 */
#include "rizezivor/tests/page_pages/PagesTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/Values.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/config/LayoutMode.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

class IntroductionPageTest : public ::testing::Test {
protected:
    PageFixture fixture = PageFixture::make();
    const String nl = common::BaseWriter::NEWLINE;
};

TEST_F(IntroductionPageTest, BodyClassByExportLayoutAndBookType) {
    auto story = fixture.addBook(usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 Text."}));
    story->setBookType(BookType::PICTURE_STORY);
    auto plain = fixture.addBook(usfm({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 Text."}));
    auto& config = fixture.library->getConfig();
    struct Case {
        ExportType type;
        LayoutMode layout;
        std::shared_ptr<Book> book;
        const char* expected;
    };
    // The cases show which choice wins. HTML export gives "browser" even in the verse-by-verse
    // layout, that layout beats the story type of the book, and a plain book or no book at all
    // ends at "single".
    const std::vector<Case> cases = {
        {ExportType::HTML, LayoutMode::VERSE_BY_VERSE, story, "browser"},
        {ExportType::APP, LayoutMode::VERSE_BY_VERSE, story, "verse-by-verse"},
        {ExportType::APP, LayoutMode::SINGLE_PANE, story, "story"},
        {ExportType::APP, LayoutMode::TWO_PANE, plain, "single"},
        {ExportType::EPUB, LayoutMode::SINGLE_PANE, nullptr, "single"},
    };
    for (const Case& c : cases) {
        // The config is shared by all cases and keeps the last layout set, so each case names its
        // own, even where the export type decides.
        config.setLayoutMode(c.layout);
        EXPECT_EQ(utf8(pagesWriter(fixture, c.type)->getBodyStyle(c.book)), c.expected);
    }
}

TEST_F(IntroductionPageTest, BookTitlesAreStyledEscapedAndFollowedByTwoBlankDivisions) {
    auto book = fixture.addBook(usfm({u"\\id GEN", u"\\mt1 Genesis", u"\\mt2 The <first> book", u"\\c 1",
                                      u"\\p", u"\\v 1 Text."}));
    auto writer = pagesWriter(fixture);
    Links links;
    DisplayWriterInfo info(fixture.collection, book, book->getChapter(1));
    String sb(u"");
    writer->writeBookTitles(fixture.collection, book, sb, links, info);
    // "mt1" is written with its style "mt" from the style-marker map.
    EXPECT_EQ(sb, nl + u"<div class=\"mt\"><span class=\"mt\">Genesis</span></div>" + nl +
                      u"<div class=\"mt2\"><span class=\"mt2\">The &lt;first> book</span></div>" + nl +
                      u"<div class=\"b\"></div>" + nl + u"<div class=\"b\"></div>")
        << utf8(sb);

    // A book without title markers still gets the two blank divisions, and nothing before them.
    auto untitled = fixture.addBook(usfm({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 Text."}));
    String only(u"");
    // The info still belongs to the first book. The titles come from the book passed in, so
    // "Genesis" must not turn up here.
    writer->writeBookTitles(fixture.collection, untitled, only, links, info);
    EXPECT_EQ(only, nl + u"<div class=\"b\"></div>" + nl + u"<div class=\"b\"></div>");
}

TEST_F(IntroductionPageTest, LanguageAttributeOnlyForAKnownCode) {
    auto writer = pagesWriter(fixture);
    auto book = fixture.addBook(usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 Text."}));
    // The code holds a double quote, which has to leave as "&quot;" or it would end the attribute
    // early.
    fixture.collection->getStylesInfo().setLanguageCode(u"fr\"x");
    EXPECT_EQ(utf8(writer->getLangAttribute(fixture.collection, book)), " lang=\"fr&quot;x\"");
}

TEST_F(IntroductionPageTest, ClearLinksRestartsTheCallersAndEmptiesTheLists) {
    auto writer = pagesWriter(fixture);
    Links links;
    links.addFootnote(u"a", u"note", nullptr);
    links.addImage(u"map.png");
    // Set to something other than 0 so that the reset can be seen.
    writer->mCallerIndex = 4;
    writer->clearLinks(&links);
    EXPECT_EQ(writer->mCallerIndex, 0);
    EXPECT_EQ(links.getFootnotes().size(), 0);
    // Asking for a picture that is no longer in the list gives an empty string, not a failure.
    EXPECT_EQ(links.getImage(0), u"");

    writer->mCallerIndex = 2;
    // Without a Links object there are no lists to empty, but the numbering must restart all the
    // same.
    writer->clearLinks(nullptr);
    EXPECT_EQ(writer->mCallerIndex, 0);
    writer->mCallerIndex = 3;
    EXPECT_NE(writer->createLinks(), nullptr);
    EXPECT_EQ(writer->mCallerIndex, 0);
}

TEST_F(IntroductionPageTest, IconsFollowTheThemeAndTheLayoutDirection) {
    auto writer = pagesWriter(fixture);
    auto& config = fixture.library->getAppConfig();
    // Before a theme or a direction is set, the answers are black icons placed on the right.
    EXPECT_TRUE(writer->getLaunchIconFilename().endsWith(u"ic_launch_24_black.png"));
    EXPECT_TRUE(writer->getCloseIconFilename().endsWith(u"ic_close_black_18.png"));
    EXPECT_EQ(writer->getLaunchIconFloatPositionStyle(), u"float-right");
    EXPECT_EQ(writer->getCloseIconPositionStyle(), u"icon-right");

    // The same writer is asked again after this change, so the theme has to be read at each call
    // and not kept from when the writer was made.
    config.setCurrentColorTheme(u"Dark");
    EXPECT_TRUE(writer->getLaunchIconFilename().endsWith(u"ic_launch_24_white.png"));
    EXPECT_TRUE(writer->getCloseIconFilename().endsWith(u"ic_close_white_18.png"));
    // With 1 as the direction both positions move from right to left. The theme stays Dark, as the
    // two settings are independent.
    config.getRuntimeValues().putInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 1);
    EXPECT_EQ(writer->getLaunchIconFloatPositionStyle(), u"float-left");
    EXPECT_EQ(writer->getCloseIconPositionStyle(), u"icon-left");
}

TEST_F(IntroductionPageTest, IntroductionPageHoldsTheIntroductionAndMakesTheBookCurrent) {
    // The "\ip" line stands before "\c 1", which makes it introduction text. Verse 1 belongs to
    // the chapter and must stay off this page.
    auto book = fixture.addBook(usfm({u"\\id GEN", u"\\ip An introduction to Genesis.", u"\\c 1", u"\\p",
                                      u"\\v 1 In the beginning."}));
    ASSERT_TRUE(book->hasIntroduction());
    auto writer = pagesWriter(fixture);
    String page = writer->getHtmlForIntroduction(fixture.collection, book);
    EXPECT_TRUE(page.startsWith(u"<html>")) << utf8(page);
    EXPECT_NE(page.indexOf(u"An introduction to Genesis."), -1);
    EXPECT_EQ(page.indexOf(u"In the beginning."), -1);
    EXPECT_LT(page.indexOf(u"</head>"), page.indexOf(u"<body"));
    // The writer is new and the test has set neither field, so both values come from the call
    // itself.
    EXPECT_EQ(writer->mCurrentBook, book);
    EXPECT_EQ(writer->mCurrentBookCollection, fixture.collection);
}

TEST_F(IntroductionPageTest, PagesAskedWithoutTheirSubjectStillComeWhole) {
    // The callers always pass a collection and book; a missing one gives an empty page, not a failure.
    auto writer = pagesWriter(fixture);
    Links links;
    const String end = String(u"</html>") + nl;
    String introduction = writer->getHtmlForIntroduction(fixture.collection, nullptr);
    EXPECT_TRUE(introduction.startsWith(u"<html>") && introduction.endsWith(end.view())) << utf8(introduction);
    // The body tag is opened and closed with only a line break between, so a missing book leaves a
    // complete but empty page.
    EXPECT_NE(introduction.indexOf((String(u"<body class=\"single\">") + nl + u"</body>").view()), -1);
    // Here the collection is missing. The heading division is still written, with no text for the
    // reference in it.
    String range = writer->getHtmlForVerseRange(nullptr, Reference(u"GEN 1:1"), links);
    EXPECT_TRUE(range.endsWith(end.view())) << utf8(range);
    EXPECT_NE(range.indexOf(u"<div class=\"ref\"><span class=\"ref\"></span></div>"), -1) << utf8(range);
}

} // namespace
} // namespace rizezivor::pagetest
