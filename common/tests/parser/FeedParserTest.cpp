/*
 * Feeds small RSS documents to the parser and checks what reaches the feed: its items, its website
 * address and the picture chosen for each item. Most tests put a channel fragment into a common
 * frame through one helper; tests of broken or unusual documents drive the parser directly. Two
 * tests call the picture search in HTML content on its own, as its positions are easy to get
 * wrong. The feed is set on the parser before parsing, and a document that fails must leave the
 * feed as it was.
 */
#include "common/media/Feed.h"
#include "common/parser/feed/FeedParser.h"
#include "common/parser/feed/FeedXmlHandler.h"

#include <gtest/gtest.h>

#include <memory>

using common::Feed;
using common::FeedParser;
using common::FeedXmlHandler;
using common::String;

namespace {

// Leaves rss and channel open; whoever uses it has to close both, or leave them open on purpose to
// get a broken document. The two namespaces are declared because the fragments use the content and
// media prefixes.
const char16_t* const kHead =
    u"<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
    u"xmlns:media=\"http://search.yahoo.com/mrss/\"><channel>";

std::shared_ptr<Feed> parse(const String& channel, bool expectParsed = true) {
    auto feed = std::make_shared<Feed>();
    // A title set beforehand lets a test see whether the channel's own title replaces it.
    feed->setTitle(u"From the app definition");
    FeedParser parser;
    parser.setFeed(feed);
    // This is an expectation and not an assertion because gtest's fatal assertions can't be used
    // in a function that returns a value.
    EXPECT_EQ(parser.parseString(kHead + channel + u"</channel></rss>"), expectParsed) << parser.getErrorMessage().toUtf8();
    return feed;
}

}  // namespace

TEST(FeedParserTest, ItemsCarryTheirFieldsAndTheChannelOnlyItsLastLink) {
    // The channel has two links, its own and the one inside the image element; the later one wins,
    // so the website ends in "home". Links inside items do not touch it. The second item is
    // written as ITEM and is still recognised, but its Title and Link are passed over, so only the
    // outer element name ignores case.
    auto feed = parse(
        u"<title>Channel title</title><link>https://example.org/</link><description>About</description>"
        u"<image><url>https://example.org/logo.png</url><link>https://example.org/home</link></image>"
        u"<item><title>A &amp; B</title><link>https://example.org/a</link><guid isPermaLink=\"true\">id-a</guid>"
        u"<pubDate>Sat, 19 Dec 2026 10:00:00 GMT</pubDate><description><![CDATA[<p>One <b>bold</b></p>]]></description>"
        u"<content:encoded>&lt;p&gt;Full&lt;/p&gt;</content:encoded><category>x</category></item>"
        u"<ITEM><Title>skipped</Title><Link>skipped</Link><title>Second</title></ITEM>");
    EXPECT_EQ(feed->getTitle(), u"From the app definition");
    EXPECT_EQ(feed->getWebsiteUrl(), u"https://example.org/home");
    ASSERT_EQ(feed->getItems().size(), 2);
    const auto& a = *feed->getItems().get(0);
    EXPECT_EQ(a.getTitle(), u"A & B");
    EXPECT_EQ(a.getLink(), u"https://example.org/a");
    EXPECT_EQ(a.getId(), u"id-a");
    EXPECT_EQ(a.getPubDate(), u"Sat, 19 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(a.getDescription(), u"<p>One <b>bold</b></p>");
    EXPECT_EQ(a.getContentEncoded(), u"<p>Full</p>");
    const auto& b = *feed->getItems().get(1);
    EXPECT_EQ(b.getTitle(), u"Second");
    // An element that is missing from an item leaves its field null, not empty.
    EXPECT_TRUE(b.getLink().isNull());
}

TEST(FeedParserTest, TextsStayUntrimmedAndUnescapedDescriptionsKeepTheirTail) {
    // Each inner tag starts the text afresh, so from "Lead <b>bold</b> tail" only " tail" remains.
    // Markup inside CDATA or written with entities is plain text to the parser and stays whole.
    auto feed = parse(u"<item><link>\n   https://example.org/a\n</link><description>Lead <b>bold</b> tail</description></item>");
    ASSERT_EQ(feed->getItems().size(), 1);
    EXPECT_EQ(feed->getItems().get(0)->getLink(), u"\n   https://example.org/a\n");
    EXPECT_EQ(feed->getItems().get(0)->getDescription(), u" tail");
}

TEST(FeedParserTest, PictureElementsAndContentPictures) {
    struct Case {
        const char16_t* item;
        String imageUrl;
    };
    // An enclosure replaces an earlier thumbnail, but only if its type begins with "image/" in
    // lower case. A picture inside content:encoded is used only when no element has given one, and
    // the description is not searched. In the content the attribute needs a quoted value directly
    // after "src=" and a closed tag; the first such place wins, even inside a longer name such as
    // data-src, and spaces around the address are removed.
    const Case cases[] = {
        {u"<media:thumbnail url=\"t.jpg\"/><enclosure url=\"e.jpg\" type=\"image/jpeg\"/>", u"e.jpg"},
        {u"<enclosure url=\"a.mp3\" type=\"audio/mpeg\"/>", String()},
        {u"<enclosure url=\"a.png\" type=\"Image/png\"/>", String()},
        {u"<MEDIA:CONTENT xmlns:MEDIA=\"http://search.yahoo.com/mrss/\" url=\"m.jpg\" type=\"image/jpeg\"/>", u"m.jpg"},
        {u"<media:thumbnail url=\"  \"/>", String()},
        {u"<content:encoded><![CDATA[<p><IMG SRC='x.png' alt=a></p>]]></content:encoded>", u"x.png"},
        {u"<content:encoded><![CDATA[<img class=\"a\" src=\" y.png \">]]></content:encoded>", u"y.png"},
        {u"<content:encoded><![CDATA[<img src = \"z.png\">]]></content:encoded>", String()},
        {u"<content:encoded><![CDATA[<img src=z.png>]]></content:encoded>", String()},
        {u"<content:encoded><![CDATA[<img data-src=\"lazy.png\" src=\"z.png\">]]></content:encoded>", u"lazy.png"},
        {u"<content:encoded><![CDATA[<img src=\"z.png\"]]></content:encoded>", String()},
        {u"<description><![CDATA[<img src=\"d.png\">]]></description>", String()},
        {u"<media:thumbnail url=\"t.jpg\"/><content:encoded><![CDATA[<img src=\"c.png\">]]></content:encoded>", u"t.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.item).toUtf8());
        auto feed = parse(String(u"<item>") + c.item + u"</item>");
        ASSERT_EQ(feed->getItems().size(), 1);
        EXPECT_EQ(feed->getItems().get(0)->getImageUrl(), c.imageUrl);
    }
}

// Lower-casing "İ" with the full Unicode rules gives two code units, so positions found in a
// lower-cased copy no longer fit the text itself.
TEST(FeedParserTest, ContentPictureAddressAfterNonAsciiCapitalsIsTheWholeAddress) {
    // Four such capitals before the tag would move a position by four units, enough to cut the
    // start or end off the address. The rows place them before the tag, inside it ahead of src,
    // and directly in front of a tag whose name is followed by a no-break space.
    const char16_t* const contents[] = {
        u"<p>\u0130\u0130\u0130\u0130</p><img src=\"https://example.org/p.jpg\">",
        u"<img alt=\"\u0130stanbul \u0130\u0130\" src=\"https://example.org/p.jpg\">",
        u"\u1E9E\u0130<IMG\u00A0SRC=\"https://example.org/p.jpg\">",
    };
    for (const char16_t* content : contents) {
        SCOPED_TRACE(String(content).toUtf8());
        EXPECT_EQ(FeedXmlHandler::extractFirstImageSrc(content), u"https://example.org/p.jpg");
    }
}

TEST(FeedParserTest, AContentPictureIsFoundWhereverItsTagStands) {
    // Searches compare blocks of eight code units: the tag and its attribute at every place of
    // a block and across blocks, behind near misses of either case.
    for (std::size_t at = 0; at <= 40; ++at) {
        std::u16string content(at, u'x');
        // Every seventh unit becomes a decoy: with a prefix of 15, positions 0 and 14 hold "I" and
        // position 7 holds "<". Each looks like a part of the tag and must not stop the search.
        for (std::size_t i = 0; i < at; i += 7) content[i] = i % 2 ? u'<' : u'I';
        // "<IM>" breaks off one letter too early, and the title contains "src" without an equals
        // sign, so both the tag and the attribute have a near miss directly ahead of the real one.
        content += u"<IM><IMG title=\"S s src\" sRc=\"p.jpg\">";
        SCOPED_TRACE(at);
        EXPECT_EQ(FeedXmlHandler::extractFirstImageSrc(String(content)), u"p.jpg");
        // Cuts the text back to its prefix and ends it in the middle of a tag name; the search
        // must give null and not look past the end.
        content.resize(at);
        EXPECT_TRUE(FeedXmlHandler::extractFirstImageSrc(String(content + u"<im")).isNull());
    }
}

TEST(FeedParserTest, AnItemInsideAnItemLeavesTheOuterItemOpen) {
    // Closing the inner item must bring the outer one back, since its link and guid come only
    // afterwards. Items are listed in the order in which they open, so Outer is first although it
    // closes last, and the link after both goes to the channel again.
    auto feed = parse(
        u"<item><title>Outer</title><item><title>Inner</title></item><link>https://example.org/outer</link>"
        u"<guid>outer</guid></item><link>https://example.org/site</link>");
    ASSERT_EQ(feed->getItems().size(), 2);
    EXPECT_EQ(feed->getItems().get(0)->getTitle(), u"Outer");
    EXPECT_EQ(feed->getItems().get(0)->getLink(), u"https://example.org/outer");
    EXPECT_EQ(feed->getItems().get(0)->getId(), u"outer");
    EXPECT_EQ(feed->getItems().get(1)->getTitle(), u"Inner");
    EXPECT_EQ(feed->getWebsiteUrl(), u"https://example.org/site");
}

TEST(FeedParserTest, ADocumentThatFailsKeepsTheFeedsOldItemsAndWebsite) {
    auto feed = parse(u"<link>https://example.org/old</link><item><title>Old</title></item>");
    FeedParser parser;
    parser.setFeed(feed);
    // The document breaks off inside a tag after a new link and a complete new item have been
    // read. Neither may show up in the feed, so results have to be held back until the whole
    // document has parsed.
    EXPECT_FALSE(parser.parseString(String(kHead) + u"<link>https://example.org/new</link><item><title>New</title></item><item><ti"));
    EXPECT_TRUE(parser.getErrorMessage().startsWith(u"Line "));
    ASSERT_EQ(feed->getItems().size(), 1);
    EXPECT_EQ(feed->getItems().get(0)->getTitle(), u"Old");
    EXPECT_EQ(feed->getWebsiteUrl(), u"https://example.org/old");

    // A good document replaces the items; without a channel link the website stays.
    EXPECT_TRUE(parser.parseString(String(kHead) + u"<item><title>New</title></item></channel></rss>"));
    ASSERT_EQ(feed->getItems().size(), 1);
    EXPECT_EQ(feed->getItems().get(0)->getTitle(), u"New");
    EXPECT_EQ(feed->getWebsiteUrl(), u"https://example.org/old");
}

TEST(FeedParserTest, NoFeedNoItemsAndExternalEntities) {
    FeedParser withoutFeed;
    // Parsing without a feed is reported through the return value and the error message and does
    // not crash.
    EXPECT_FALSE(withoutFeed.parseString(u"<rss/>"));
    EXPECT_FALSE(withoutFeed.getErrorMessage().isNull());

    auto empty = parse(u"<title>t</title>");
    EXPECT_TRUE(empty->isEmpty());

    auto feed = std::make_shared<Feed>();
    FeedParser parser;
    parser.setFeed(feed);
    // The result is not checked on purpose: the parser may reject the document or skip the entity.
    // What matters is that no content of the named file turns up in a title, and the loop also
    // passes when there are no items.
    parser.parseString(
        u"<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        u"<rss><channel><item><title>&x;</title></item></channel></rss>");
    for (const auto& item : feed->getItems()) EXPECT_FALSE(item->getTitle().contains(u"root:"));
}
