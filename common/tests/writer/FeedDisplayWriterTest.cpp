/*
 * Builds feed list pages and single item pages and searches the resulting HTML for the parts that
 * matter. The fixture supplies a feed with two items and an app definition with a touch colour; a
 * test changes these, makes a writer over the same app and asks for a page. Pictures appear when a
 * list of cached file names, set on the writer before the page is built, has an entry for the
 * picture's address. The export type decides what a tap on an item does.
 */
#include "common/tests/writer/WriterTestSupport.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/media/Feed.h"
#include "common/media/FeedImageFilenameHelper.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/FeedDisplayWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace common::test {
namespace {

// Counts matches that don't overlap, going on after the end of each one, so aa is found once in
// aaa. The part must not be empty: the search would then go on from the same place and the loop
// would not end.
int countOf(const String& text, const String& part) {
    int count = 0;
    for (int at = text.indexOf(part.view()); at >= 0; at = text.indexOf(part.view(), at + part.length())) ++count;
    return count;
}

class FeedDisplayWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The colour is stored per theme, so the mapping and the current theme below have to use
        // the same name for #DDDDDD to reach the page script.
        auto touch = app->getAppConfig().getColorDefs().add(u"FeedItemTouchColor");
        touch->addColorMapping(u"Normal", u"#DDDDDD");
        app->getAppConfig().setCurrentColorTheme(u"Normal");
        feed.setId(u"F012");
        feed.setTitle(u"News & <views>");
        // The feed title is plain text and must be escaped for the page, but item titles arrive as
        // HTML. First &amp; best therefore has to appear unchanged, not as &amp;amp;.
        auto first = feed.getItems().add(u"First &amp; best", u"https://example.org/1", u"<p>Lead</p>");
        first->setImageUrl(u"https://example.org/pictures/one.jpg?size=2");
        // Has neither a description nor a picture, so a count of one for those parts means that
        // they came from the first item.
        feed.getItems().add(u"Second", u"https://example.org/2", u"");
    }

    // A new writer has no list of cached pictures, so a test that expects pictures has to call
    // setImageFilenames before asking for the page.
    std::unique_ptr<FeedDisplayWriter> writer(ExportType type = ExportType::APP) {
        auto result = std::make_unique<FeedDisplayWriter>(app, type);
        result->setBaseUrl(u"file:///cache/");
        return result;
    }

    // Takes the name from the same helper that names cached files, so the expectations don't fix
    // its form. The address has to be the full one, query included, for the name to match.
    String cachedName(const String& url, const String& type = u"image/jpeg") {
        return FeedImageFilenameHelper::getImageFilename(url, type);
    }

    std::shared_ptr<TestAppDefinition> app = makeAppDefinition();
    Feed feed;
};

TEST_F(FeedDisplayWriterTest, FeedPageListsEveryItemAsABlockWithItsPosition) {
    auto w = writer();
    String page = w->getHtmlForFeed(feed);
    EXPECT_TRUE(page.startsWith(u"<html>"));
    EXPECT_NE(page.indexOf(u"<title>News &amp; &lt;views&gt;</title>"), -1);
    EXPECT_NE(page.indexOf(u"<body class=\"feed\">"), -1);
    // The id is F- and the item's position counted from 1. In the app page the tap script sends
    // this id as the new location, so it must stay in step with the order of the items.
    EXPECT_NE(page.indexOf(u"<div class=\"feed-item feed-item-base\" id=\"F-1\">"), -1);
    EXPECT_NE(page.indexOf(u"<div class=\"feed-item feed-item-base\" id=\"F-2\">"), -1);
    EXPECT_NE(page.indexOf(u"  <div class=\"feed-title\">First &amp; best</div>"), -1);
    EXPECT_NE(page.indexOf(u"<div class=\"feed-description\"><p>Lead</p></div>"), -1);
    // Runs over the whole page, so it shows both that the second item writes no empty description
    // block and that the built-in styles don't mention the class.
    EXPECT_EQ(countOf(page, u"feed-description"), 1);
    // No cached picture list: no picture, and the remote address never appears.
    EXPECT_EQ(page.indexOf(u"example.org/pictures"), -1);
    EXPECT_EQ(page.indexOf(u"<img"), -1);
    EXPECT_NE(page.indexOf(u"window.location.href = target.id;"), -1);
    EXPECT_NE(page.indexOf(u"target.style.backgroundColor = '#DDDDDD';"), -1);
    EXPECT_NE(page.indexOf(u"img.feed-image { width: 100%; }"), -1) << page.toUtf8();
    EXPECT_EQ(page.indexOf(u"max-width"), -1);

    // A feed without items still gets its container, with nothing between the tags. The same
    // writer is used again, so items of the earlier page must not show up here.
    Feed empty;
    String emptyPage = w->getHtmlForFeed(empty);
    EXPECT_NE(emptyPage.indexOf(u"<div id=\"feed-container\">\n</div>\n<script>"), -1) << emptyPage.toUtf8();
    EXPECT_EQ(emptyPage.indexOf(u"F-1"), -1);
}

TEST_F(FeedDisplayWriterTest, PicturesComeFromTheCachedFilesOnly) {
    const String url = feed.getItems().get(0)->getImageUrl();
    struct Case {
        StringList files;
        String src;
    };
    // A bare file name gets the base address, while one with a scheme is kept, whatever its case.
    // The list is searched by the last part of the path, and a name made for image/png still
    // matches. The name made without ?size=2 doesn't, so no picture is shown. Quotes in a folder
    // name are escaped for the src attribute.
    const Case cases[] = {
        {{u"other.jpg", cachedName(url)}, u"file:///cache/" + cachedName(url)},
        {{u"FILE:///sd/feeds/" + cachedName(url)}, u"FILE:///sd/feeds/" + cachedName(url)},
        {{u"https://cdn.example.org/" + cachedName(url, u"image/png")}, u"https://cdn.example.org/" + cachedName(url, u"image/png")},
        {{cachedName(u"https://example.org/pictures/one.jpg")}, String()},
        {{u"a\"onerror=\"x/" + cachedName(url)}, u"file:///cache/a&quot;onerror=&quot;x/" + cachedName(url)},
    };
    for (const auto& c : cases) {
        auto w = writer();
        w->setImageFilenames(std::make_shared<StringList>(c.files));
        String page = w->getHtmlForFeed(feed);
        SCOPED_TRACE(c.files.back().toUtf8());
        // A null src marks a row that expects no picture at all, which is different from an empty
        // address.
        if (c.src.isNull()) {
            EXPECT_EQ(page.indexOf(u"<img"), -1);
        } else {
            EXPECT_NE(page.indexOf(u"     <img class=\"feed-image\" src=\"" + c.src + u"\">"), -1) << page.toUtf8();
            EXPECT_EQ(countOf(page, u"<img"), 1);
        }
    }
}

TEST_F(FeedDisplayWriterTest, ItemPageShowsContentWithoutThePictureTwiceAndTheButton) {
    auto item = feed.getItems().get(0);
    // The first image has the file name of the item's own picture, apart from case, folder and
    // query, and is dropped so it isn't shown twice. That happens even though the picture isn't
    // cached here. The other image and the frame stay but lose their fixed sizes.
    item->setContentEncoded(
        u"<p>Body</p><img src=\"https://example.org/other/ONE.JPG\" width=\"10\"><img src=\"b.png\" height=\"4\">"
        u"<iframe src=\"https://video.example.org/v\" width=\"640\" height=\"360\"></iframe>");
    auto w = writer();
    String page = w->getHtmlForFeedItem(feed, *item);
    EXPECT_EQ(page.indexOf(u"class=\"feed-image\""), -1);  // not cached
    EXPECT_EQ(page.indexOf(u"ONE.JPG"), -1);
    EXPECT_NE(page.indexOf(u"b.png"), -1);
    EXPECT_EQ(page.indexOf(u"width=\"640\""), -1);
    EXPECT_EQ(page.indexOf(u"height=\"4\""), -1);
    // The item still has its description, so its absence shows that the full content takes its
    // place on this page.
    EXPECT_EQ(page.indexOf(u"feed-description"), -1);
    EXPECT_NE(page.indexOf(u"<div class=\"feed-content\"><p>Body</p>"), -1) << page.toUtf8();
    EXPECT_NE(page.indexOf(u"\n<div class=\"feed-button\" id=\"FEED-website\">Visit Website</div>"), -1) << page.toUtf8();

    // With its picture cached the page leads with it, then the title, then the content.
    auto cached = writer();
    const String name = cachedName(item->getImageUrl());
    cached->setImageFilenames(std::make_shared<StringList>(StringList{name}));
    const String shown = cached->getHtmlForFeedItem(feed, *item);
    const int picture = shown.indexOf(u"  <div class=\"feed-image-block\">\n     <img class=\"feed-image\" src=\"file:///cache/" +
                                      name + u"\">\n  </div>\n");
    const int title = shown.indexOf(u"  <div class=\"feed-title\">First &amp; best</div>");
    // Has to come before the comparisons: with picture at -1, a title found anywhere would pass as
    // being after it.
    EXPECT_NE(picture, -1) << shown.toUtf8();
    EXPECT_GT(title, picture);
    EXPECT_GT(shown.indexOf(u"<div class=\"feed-content\">"), title);
}

TEST_F(FeedDisplayWriterTest, HtmlExportLinksItemPagesAndNarrowsTheContainer) {
    auto w = writer(ExportType::HTML);
    String page = w->getHtmlForFeed(feed);
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html>"));
    // slice(2) removes the F- from the id and padStart fills the number to three digits, so a tap
    // on F-1 opens feed-F012-001.html.
    EXPECT_NE(page.indexOf(u"var itemId = target.id.slice(2).padStart(3, \"0\");"), -1);
    EXPECT_NE(page.indexOf(u"window.location.href = \"feed-F012-\" + itemId + \".html\";"), -1);
    EXPECT_NE(page.indexOf(u"max-width: 300px;"), -1) << page.toUtf8();

    // The id goes into a script string. One with quotes in it is left out as a whole instead of
    // being escaped, which leaves the two hyphens of feed-- side by side.
    feed.setId(u"F1\"+alert(1)+\"");
    String forged = writer(ExportType::HTML)->getHtmlForFeed(feed);
    EXPECT_EQ(forged.indexOf(u"alert"), -1);
    EXPECT_NE(forged.indexOf(u"\"feed--\" + itemId"), -1);
}

// Any element of a publisher's description with an id used to become the code a tap sent.
TEST_F(FeedDisplayWriterTest, PublisherHtmlCannotChooseTheCodeATapSends) {
    // The ids differ in case and in quoting, and one has no quotes, so removal can't depend on how
    // the attribute is written. The text inside the elements has to stay.
    feed.getItems().get(0)->setDescription(
        u"<p id=\"FEED-website\">Tap <b ID='ASSISTANT-STOP'>here</b> <span id=x>now</span></p>");
    auto w = writer();
    String page = w->getHtmlForFeed(feed);
    EXPECT_EQ(page.indexOf(u"ASSISTANT-STOP"), -1) << page.toUtf8();
    EXPECT_EQ(countOf(page, u"FEED-website"), 0);
    EXPECT_EQ(page.indexOf(u"id=x"), -1);
    EXPECT_NE(page.indexOf(u"here"), -1);
    EXPECT_EQ(page.indexOf(u"while (target.id == '')"), -1);
    // currentTarget is the element the handler is attached to, so a tap on a nested element still
    // gives the id of the item. Starting from the tapped element and climbing to one with an id
    // could stop inside the description instead.
    EXPECT_EQ(countOf(page, u"var target = e.currentTarget;"), 2);
}

// Ids go where the parser read an attribute, never by a pattern over the text: one such pattern
// took the "id=b" inside a title for an attribute, and the quote it left open made the text's
// "/onclick=..." an attribute of the paragraph.
TEST_F(FeedDisplayWriterTest, OnlyAnElementsOwnIdGoes) {
    // Holds quotes, a slash, an onclick and an id = 3 as plain text, so a change that mistakes
    // text for attributes shows up in the result.
    const String text(u"Tap \"/onclick=\"alert(1)\" here, id = 3");
    // The first description has no id of its own and must pass through unchanged, raw quotes
    // included. The second loses its id and is written anew, so the single quotes around the title
    // become double and its text comes out escaped.
    const struct {
        String description;
        String shown;
    } cases[] = {
        {u"<p title=\"a id=b\">" + text + u"</p>", u"<p title=\"a id=b\">" + text + u"</p>"},
        {u"<p id=\"FEED-website\" title='a id=b'>" + text + u"</p>",
         u"<p title=\"a id=b\">" + HtmlUtils::escapeHtml(text) + u"</p>"},
    };
    for (const auto& c : cases) {
        feed.getItems().get(0)->setDescription(c.description);
        const String page = writer()->getHtmlForFeed(feed);
        EXPECT_NE(page.indexOf(u"<div class=\"feed-description\">" + c.shown + u"</div>"), -1) << page.toUtf8();
    }
}

TEST_F(FeedDisplayWriterTest, TouchColourAndButtonTextStayInTheirPlace) {
    // The value isn't a plain colour, so the script gets an empty string instead. The rest of the
    // script must stay as it was.
    app->getAppConfig().getColorDefs().getFromName(u"FeedItemTouchColor")->addColorMapping(u"Dark", u"red';alert(1);'");
    app->getAppConfig().setCurrentColorTheme(u"Dark");
    String page = writer()->getHtmlForFeed(feed);
    EXPECT_EQ(page.indexOf(u"alert"), -1);
    EXPECT_NE(page.indexOf(u"target.style.backgroundColor = '';"), -1);
}

TEST_F(FeedDisplayWriterTest, AppFeedStylesAreWrittenAndTheFontSizeStaysInThePage) {
    Styles& styles = app->getAppConfig().getStyles();
    // The page takes over body.feed and div.feedback but leaves out div.other, so having feed at
    // the start of the class is enough to be included.
    styles.addStyle(u"body.feed", u"background-color: white;");
    styles.addStyle(u"div.feedback", u"color: blue;");
    styles.addStyle(u"div.other", u"color: green;");
    app->getAppConfig().setFeedFontSize(18);
    String page = writer()->getHtmlForFeed(feed);
    EXPECT_NE(page.indexOf(u"font-size: 18px"), -1) << page.toUtf8();
    EXPECT_NE(page.indexOf(u"div.feedback"), -1);
    EXPECT_EQ(page.indexOf(u"div.other"), -1);
    // The font size is added for the page alone. Had it been written into the app's own style, it
    // would show up here and stay behind for later pages.
    EXPECT_EQ(styles.getStyle(u"body.feed")->getCssRule(CssRuleStyle::SINGLE_LINE).indexOf(u"font-size"), -1);
    // The app's styles have to follow the built-in ones, because of two rules with equal weight
    // CSS applies the later one.
    EXPECT_LT(page.indexOf(u"div.feed-item-base"), page.indexOf(u"div.feedback"));

    // Zero means that no size is written. This would also fail if the 18 had remained in the
    // stored style.
    app->getAppConfig().setFeedFontSize(0);
    EXPECT_EQ(writer()->getHtmlForFeed(feed).indexOf(u"font-size: 18px"), -1);
}

TEST_F(FeedDisplayWriterTest, AssetPathsOfTheOtherEngineLoseTheirPrefix) {
    const String url = feed.getItems().get(0)->getImageUrl();
    app->getAppConfig().getFonts().getFontHandling().setGeckoViewUsed(true);
    auto w = writer();
    w->setImageFilenames(std::make_shared<StringList>(StringList{u"file:///android_asset/feeds/" + cachedName(url)}));
    String page = w->getHtmlForFeed(feed);
    EXPECT_NE(page.indexOf(u"src=\"feeds/" + cachedName(url) + u"\""), -1) << page.toUtf8();
}

}  // namespace
}  // namespace common::test
