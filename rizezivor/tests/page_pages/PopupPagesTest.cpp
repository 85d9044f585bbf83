/*
 * Checks the small pages shown apart from a chapter: the about text, a picture, a glossary entry
 * and a footnote. Most tests compare exact pieces of the returned HTML, so line breaks and the
 * kind of quotes count as part of the result. Picture names in about text are looked up in
 * mIllustrationFilenames, which a test fills on the writer before the call. Links is input for the
 * picture page, while the glossary page empties it first.
 */
#include "rizezivor/tests/page_pages/PagesTestSupport.h"

#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Footnote.h"
#include "rizezivor/library/GlossaryEntry.h"
#include "rizezivor/library/Links.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

class PopupPagesTest : public ::testing::Test {
protected:
    PageFixture fixture = PageFixture::make();
    const String nl = common::BaseWriter::NEWLINE;

    /// The lines of the page between the opening and the closing body tag.
    static String bodyOf(const String& page, const String& openingTag) {
        int start = page.indexOf(openingTag.view());
        int end = page.indexOf(u"</body>");
        // A missing "</body>" gives -1, which is below any valid start, so this one test covers
        // both a missing tag and tags in the wrong order. The text returned matches no expected
        // body, and the comparison then fails with a readable reason.
        if (start < 0 || end < start) return String(u"<no body>");
        return page.substring(start + openingTag.length(), end);
    }
};

TEST_F(PopupPagesTest, HorizontalLineIsThreeOrMoreOfOneRuleCharacter) {
    // Blanks around the line are ignored, but blanks between the characters or a mix of characters
    // make it ordinary text. Two characters are too few.
    const std::vector<std::pair<const char16_t*, bool>> cases = {
        {u"---", true},  {u" *** ", true}, {u"______", true}, {u"--", false},
        {u"-*-", false}, {u"- - -", false}, {u"   ", false},   {u"abc", false},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(DisplayWriter::isHorizontalLine(line), expected) << utf8(String(line));
    }
}

TEST_F(PopupPagesTest, AboutPageTurnsLinesIntoDivisionsBlankLinesAndRules) {
    auto writer = pagesWriter(fixture);
    // Carriage returns leave no trace, the blank line between texts becomes a half-height
    // division, and the blank line at the end writes nothing. The rule brings a line break after
    // it, hence the two in a row before "Line two".
    String page = writer->getHtmlForAboutBox(u"Line one\r\n\r\n---\r\nLine two\r\n\r\n");
    EXPECT_EQ(bodyOf(page, String(u"<body class=\"about\">") + nl),
              String(u"") + nl + u"<div class=\"\">Line one</div>" + nl + u"<div style='line-height:50%'>&nbsp;</div>" +
                  nl + u"<hr/>" + nl + nl + u"<div class=\"\">Line two</div>" + nl)
        << utf8(page);
    EXPECT_TRUE(page.startsWith(u"<html>"));
}

TEST_F(PopupPagesTest, AboutTextKeepsItsMarkupButNotScripts) {
    auto writer = pagesWriter(fixture);
    // About text is filtered rather than escaped: the bold element stays an element, while the
    // event attribute and the script are taken out.
    String page = writer->getHtmlForAboutBox(u"<b>My app</b>\n<img src=x onerror=\"alert(1)\"><script>alert(2)</script>");
    EXPECT_NE(page.indexOf(u"<b>My app</b>"), -1) << utf8(page);
    EXPECT_EQ(page.indexOf(u"onerror"), -1) << utf8(page);
    EXPECT_EQ(page.indexOf(u"<script>alert"), -1) << utf8(page);
}

TEST_F(PopupPagesTest, PartialHtmlAboutAppendsOnlyTheLinesToThePageText) {
    auto writer = pagesWriter(fixture, ExportType::PARTIAL_HTML);
    // With this export type the page is added to text already in the builder, so the result starts
    // with that text and has no html or body tags.
    writer->getHtmlStringBuilder() = String(u"<p>before</p>");
    String page = writer->getHtmlForAboutBox(u"One\n***");
    EXPECT_EQ(page, String(u"<p>before</p>") + nl + u"<div class=\"\">One</div>" + nl + u"<hr/>" + nl) << utf8(page);
}

TEST_F(PopupPagesTest, PictureNamesInAboutTextBecomeIllustrationPathsWithoutSwallowingWords) {
    auto writer = pagesWriter(fixture);
    writer->mIllustrationFilenames = common::StringList{u"logo.jpg", u"map.png"};
    // The list holds "logo.jpg" but the text says "logo.png". The name is matched without its
    // extension, so a path is found.
    String full = writer->getIllustrationFilenameIgnoringExt(u"logo.png");
    ASSERT_FALSE(full.isEmpty());
    struct Case {
        const char16_t* text;
        String expected;
    };
    // Only a whole name in running text is replaced. "map.png" is in the list but stays as it is
    // inside a tag, and "logo.pngx" must not be taken for "logo.png" with an x after it.
    const std::vector<Case> cases = {
        {u"See logo.png here", String(u"See ") + full + u" here"},
        {u"No picture: unknown.gif stays", u"No picture: unknown.gif stays"},
        {u"<a href=\"map.png\">the map</a>", u"<a href=\"map.png\">the map</a>"},
        {u"Not a picture: logo.pngx", u"Not a picture: logo.pngx"},
        {u"Plain text.", u"Plain text."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writer->processImagesInAboutOrFooterText(c.text), c.expected) << utf8(String(c.text));
    }
}

TEST_F(PopupPagesTest, PictureNamesStayWhenTheWriterKnowsNoIllustrations) {
    auto writer = pagesWriter(fixture);
    EXPECT_EQ(writer->processImagesInAboutOrFooterText(u"See logo.png"), u"See logo.png");
}

TEST_F(PopupPagesTest, PicturePageShowsTheLinksPictureOrAnEmptySource) {
    auto writer = pagesWriter(fixture);
    Links links;
    // The quote in the name must reach the page as "&quot;", or it would close the src attribute
    // too soon.
    links.addImage(u"images/a\"b.png");
    String page = writer->getHtmlForImage(0, links);
    EXPECT_NE(page.indexOf((nl + u"<div class=\"image\"><img src=\"images/a&quot;b.png\" style=\"width: 100%; "
                                 u"object-fit: contain\" /></div>" + nl)
                               .view()),
              -1)
        << utf8(page);
    EXPECT_NE(page.indexOf(u"<body>"), -1);
    // Only index 0 was added. An index past the end gives an empty source instead of a failure.
    EXPECT_NE(writer->getHtmlForImage(5, links).indexOf(u"<img src=\"\" style="), -1);
}

TEST_F(PopupPagesTest, GlossaryPopupWritesTheEntryAndEmptiesTheLinks) {
    auto writer = pagesWriter(fixture);
    GlossaryEntry entry(u"Grace");
    ASSERT_NE(entry.getElements(), nullptr);
    entry.getElements()->addElement(u"p", u"Grace: a gift.");
    Links links;
    // A note left from an earlier page, which must be gone after the glossary page is written.
    links.addFootnote(u"a", u"old", nullptr);
    String page = writer->getHtmlForGlossaryEntry(fixture.collection, entry, links);
    EXPECT_NE(page.indexOf((String(u"<body class=\"glossary\">") + nl).view()), -1) << utf8(page);
    EXPECT_NE(page.indexOf(u"Grace: a gift."), -1);
    EXPECT_EQ(links.getFootnotes().size(), 0);
}

TEST_F(PopupPagesTest, FootnotePopupUsesSingleQuotesAroundItsBodyClass) {
    auto book = fixture.addBook(usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 Text."}));
    auto writer = pagesWriter(fixture);
    // The footnote call takes no book, so the test sets it beforehand. The collection is passed
    // in, and the call stores it on the writer.
    writer->mCurrentBook = book;
    Footnote note;
    note.setCaller(u"a");
    note.setText(u"\\fr 1:1 \\ft A note.");
    Links links;
    String page = writer->getHtmlForFootnote(fixture.collection, note, links);
    EXPECT_NE(page.indexOf((String(u"<body class='footnote'>") + nl + u"<div>" + nl).view()), -1) << utf8(page);
    EXPECT_NE(page.indexOf(u"A note."), -1);
    EXPECT_EQ(writer->mCurrentBookCollection, fixture.collection);
}

TEST_F(PopupPagesTest, MarkdownPictureAndAudioLinkSurviveTheAboutPage) {
    auto writer = pagesWriter(fixture);
    writer->mIllustrationFilenames = common::StringList{u"logo.png"};
    // Three links with three outcomes: the known picture becomes an image block with its
    // illustrations path, the mp3 target gets the "A-" prefix and the audio class, and the script
    // target disappears.
    String page = writer->getHtmlForAboutBox(u"![Logo](logo.png)\nListen: [intro](intro.mp3)\n[bad](javascript:alert(1))");
    EXPECT_NE(page.indexOf(u"<div class=\"about-image-block\"><img class=\"about-image\" src=\"illustrations/logo.png\"/>"),
              -1)
        << utf8(page);
    EXPECT_NE(page.indexOf(u"<a href=\"A-intro.mp3\" class=\"audio-link\">intro</a>"), -1) << utf8(page);
    EXPECT_EQ(page.indexOf(u"javascript:"), -1) << utf8(page);
}

} // namespace
} // namespace rizezivor::pagetest
