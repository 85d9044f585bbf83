#include "rizezivor/tests/page_pages/PagesTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/resources/ResourceItem.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::String;

/// A book of seven chapters; chapter n holds verses n.1 to n.6 with the text «Cn Vv.», and
/// chapter 2 has a heading before its verse 4.
std::u16string sevenChapters() {
    std::u16string text = u"\\id MRK\n\\h Mark\n";
    for (int c = 1; c <= 7; ++c) {
        std::u16string cs = String::number(c).str();
        text += u"\\c " + cs + u"\n\\p\n";
        for (int v = 1; v <= 6; ++v) {
            std::u16string vs = String::number(v).str();
            if (c == 2 && v == 4) text += u"\\s1 Heading before four\n\\p\n";
            text += u"\\v " + vs + u" C" + cs + u"V" + vs + u".\n";
        }
    }
    return text;
}

class VerseRangePageTest : public ::testing::Test {
protected:
    PageFixture fixture = PageFixture::make();
    std::shared_ptr<Book> book = fixture.addBook(usfmText(sevenChapters()));
    std::unique_ptr<PagesWriter> writer = pagesWriter(fixture);
    Links links;

    String body(const String& reference) {
        return writer->getBodyHtmlForVerseRange(fixture.collection, Reference(reference), links);
    }
    /// Which of the verses «Cc Vv.» of the book the text holds, as "c:v" items.
    static std::vector<std::string> versesIn(const String& html) {
        std::vector<std::string> found;
        for (int c = 1; c <= 7; ++c) {
            for (int v = 1; v <= 6; ++v) {
                String text = String(u"C") + String::number(c) + u"V" + String::number(v) + u".";
                if (html.indexOf(text.view()) >= 0) found.push_back(std::to_string(c) + ":" + std::to_string(v));
            }
        }
        return found;
    }
};

using Verses = std::vector<std::string>;

TEST_F(VerseRangePageTest, GathersTheVersesOfTheReference) {
    struct Case {
        const char16_t* reference;
        Verses expected;
    };
    const std::vector<Case> cases = {
        {u"MRK 3:4", {"3:4"}},
        {u"MRK 3:2-4", {"3:2", "3:3", "3:4"}},
        {u"MRK 2:5-3:4", {"2:5", "2:6", "3:1", "3:2", "3:3", "3:4"}},
        // At most three chapters: the rest of 2, all of 3 and 4, nothing of 5 to 7.
        {u"MRK 2:5-7:3",
         {"2:5", "2:6", "3:1", "3:2", "3:3", "3:4", "3:5", "3:6", "4:1", "4:2", "4:3", "4:4", "4:5", "4:6"}},
        // Past the end of the book: stops at its last chapter.
        {u"MRK 7:5-9:1", {"7:5", "7:6"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(versesIn(body(c.reference)), c.expected) << utf8(String(c.reference));
    }
}

TEST_F(VerseRangePageTest, RangeEndingBeforeAHeadingDoesNotEndWithIt) {
    String html = body(u"MRK 2:2-3");
    EXPECT_EQ(versesIn(html), (Verses{"2:2", "2:3"}));
    EXPECT_EQ(html.indexOf(u"Heading before four"), -1) << utf8(html);
}

TEST_F(VerseRangePageTest, UnknownBookOrChapterGivesOnlyTheTitle) {
    for (const char16_t* reference : {u"LUK 1:1", u"MRK 12:1"}) {
        String html = body(reference);
        EXPECT_TRUE(versesIn(html).empty()) << utf8(html);
        EXPECT_TRUE(html.startsWith(u"<body class=\"scrpopup\">")) << utf8(html);
        EXPECT_NE(html.indexOf(u"<div class=\"ref\"><span class=\"ref\">"), -1) << utf8(html);
        EXPECT_TRUE(html.endsWith(u"</body>"));
    }
}

TEST_F(VerseRangePageTest, LaunchLinkIsAlwaysTheFirstReferenceOfTheEmptiedLinks) {
    links.getRizezivorRefs().addReference(std::make_shared<Reference>(u"MRK 1:1"));
    links.addFootnote(u"a", u"old note", book);
    EXPECT_EQ(body(u"MRK 3:4").indexOf(u"L-"), -1);

    writer->setLaunchIconDisplayed(true);
    String html = body(u"MRK 3:4");
    EXPECT_NE(html.indexOf(u"<div class=\"icon-launch float-right\">"), -1) << utf8(html);
    EXPECT_NE(html.indexOf(u"<a href=\"L-0\"><img src=\""), -1) << utf8(html);
    EXPECT_NE(html.indexOf(u"ic_launch_24_black.png\" /></a>"), -1) << utf8(html);
    ASSERT_EQ(links.getRizezivorRefs().size(), 1);
    EXPECT_EQ(links.getRizezivorRefs().get(0)->getChapterNumber(), 3);
    EXPECT_FALSE(links.hasFootnotes() && links.getFootnotes().size() > 0);
}

TEST_F(VerseRangePageTest, BookNameInTheTitleIsEscaped) {
    auto other = fixture.addBook(usfmText(u"\\id LUK\n\\c 1\n\\p\n\\v 1 Text."));
    other->setName(u"L<b>uke & Co");
    String html = body(u"LUK 1:1");
    EXPECT_EQ(html.indexOf(u"<b>"), -1) << utf8(html);
    EXPECT_NE(html.indexOf(u"<span class=\"ref\">L&lt;b>uke &amp; Co 1:1</span>"), -1) << utf8(html);
}

TEST_F(VerseRangePageTest, PageHeadIsWrittenAtNinetyPercentAndTheSizeIsRestored) {
    auto& config = fixture.library->getConfig();
    config.setFontSize(19);
    String page = writer->getHtmlForVerseRange(fixture.collection, Reference(u"MRK 3:4"), links);
    EXPECT_EQ(config.getFontSize(), 19);
    EXPECT_NE(page.indexOf(u"font-size: 17px;"), -1);
    EXPECT_TRUE(page.startsWith(u"<html>"));
    EXPECT_NE(page.indexOf(u"<body class=\"scrpopup\">"), -1);

    // At the smallest size the configuration raises 90% back to it.
    config.setFontSize(config.getMinFontSize());
    const std::int32_t smallest = config.getFontSize();
    page = writer->getHtmlForResource(*std::make_shared<ResourceItem>(), links);
    EXPECT_NE(page.indexOf((u"font-size: " + String::number(smallest) + u"px;").view()), -1);
    EXPECT_EQ(config.getFontSize(), smallest);
}

TEST_F(VerseRangePageTest, ResourcePageShowsTheEscapedNameAndTheElements) {
    ResourceItem item;
    item.setName(u"Notes <on> Mark");
    item.getElements()->addElement(u"p", u"A study note.");
    String page = writer->getHtmlForResource(item, links);
    EXPECT_NE(page.indexOf(u"<body>"), -1);
    EXPECT_NE(page.indexOf(u"<div class=\"resource-name\">Notes &lt;on&gt; Mark</div>"), -1) << utf8(page);
    EXPECT_NE(page.indexOf(u"A study note."), -1);
    EXPECT_TRUE(page.endsWith((String(u"</body>") + common::BaseWriter::NEWLINE + u"</html>" +
                               common::BaseWriter::NEWLINE)
                                  .view()));
}

} // namespace
} // namespace rizezivor::pagetest
