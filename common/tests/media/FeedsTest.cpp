#include "common/crypto/Sha256.h"
#include "common/media/Feed.h"
#include "common/media/FeedImageFilenameHelper.h"
#include "common/media/Feeds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using common::Feed;
using common::FeedImageFilenameHelper;
using common::FeedItem;
using common::Feeds;
using common::String;

namespace {

std::shared_ptr<Feed> feedWithId(const String& id) {
    auto feed = std::make_shared<Feed>();
    feed->setId(id);
    return feed;
}

}  // namespace

TEST(FeedsTest, NextFreeIdCountsOnFromTheSizePlusOne) {
    Feeds feeds;
    EXPECT_EQ(feeds.getNextAvailableId(), u"F001");
    for (int n = 11; n <= 20; ++n) feeds.add(feedWithId(u"F0" + String::number(n)));
    EXPECT_EQ(feeds.getNextAvailableId(), u"F021");

    Feeds others;
    for (int n = 1; n <= 10; ++n) others.add(feedWithId(u"X" + String::number(n)));
    EXPECT_EQ(others.getNextAvailableId(), u"F011");
    for (int n = 0; n < 989; ++n) others.add(feedWithId(u"Y" + String::number(n)));
    EXPECT_EQ(others.getNextAvailableId(), u"F1000");
}

TEST(FeedsTest, LookupsPassOverBlankIdsAndOutOfRangeIndexes) {
    Feeds feeds;
    feeds.add(feedWithId(u" "));
    feeds.add(feedWithId(u"F011"));
    feeds.get(1)->getItems().add(u"First", u"https://example.org/1", u"One");
    EXPECT_EQ(feeds.getFromId(u"F011"), feeds.get(1));
    EXPECT_EQ(feeds.getFromId(u"f011"), nullptr);
    EXPECT_EQ(feeds.getFromId(u" "), nullptr);
    EXPECT_EQ(feeds.getFromId(String()), nullptr);
    EXPECT_EQ(feeds.getFeedItem(u"F011", 0)->getTitle(), u"First");
    EXPECT_EQ(feeds.getFeedItem(u"F011", -1), nullptr);
    EXPECT_EQ(feeds.getFeedItem(u"F011", 1), nullptr);
    EXPECT_EQ(feeds.getFeedItem(u"F012", 0), nullptr);
    EXPECT_EQ(feeds.getFeatures().getValue(Feeds::FEED_IMAGES_RESIZE), u"true");
    EXPECT_EQ(feeds.getFeatures().getIntegerValue(Feeds::FEED_IMAGES_RESIZE_WIDTH), 1080);
}

TEST(FeedsTest, FileNamesComeOnlyFromSafeIds) {
    struct Case {
        const char16_t* id;
        const char16_t* assets;
        String filename;
        String imagesDir;
    };
    const Case cases[] = {
        {u"F011", nullptr, u"F011.xml", u"F011i"},
        {u"F011", u"feeds/news.xml", u"F011.xml", u"newsi"},
        {u"news_2-b", u"", u"news_2-b.xml", u"news_2-bi"},
        {u"../F011", nullptr, String(), String()},
        {u"F 011", nullptr, String(), String()},
        {u"F011\n", nullptr, String(), String()},
        {u"F\u00e9", nullptr, String(), String()},
        {u"", nullptr, String(), String()},
        {nullptr, u"feeds/..", String(), String()},
    };
    for (const auto& c : cases) {
        Feed feed;
        feed.setId(c.id);
        feed.setAssetsFilename(c.assets);
        SCOPED_TRACE(c.id ? String(c.id).toUtf8() : std::string("null"));
        EXPECT_EQ(feed.getFilename(), c.filename);
        EXPECT_EQ(feed.getAssetsImagesDir(), c.imagesDir);
    }
}

TEST(FeedsTest, CopiesAreDeepAndEqualityIgnoresTheFetchState) {
    Feed feed;
    feed.setId(u"F001");
    feed.setTitle(u"News");
    feed.setFeedUrl(u"https://example.org/rss");
    feed.setWebsiteUrl(u"https://example.org/");
    feed.setEtag(u"\"abc\"");
    auto item = feed.getItems().add(u"Title", u"https://example.org/1", u"<p>One</p>");
    item->setPubDate(u"Sat, 19 Dec 2026 10:00:00 GMT");

    Feed copy(feed);
    EXPECT_TRUE(copy.isEqual(&feed));
    EXPECT_EQ(copy.getEtag(), u"\"abc\"");
    EXPECT_NE(copy.getItems().get(0), item);
    copy.getItems().get(0)->setTitle(u"Changed");
    EXPECT_EQ(item->getTitle(), u"Title");
    EXPECT_FALSE(copy.isEqual(&feed));

    Feed other(feed);
    other.setEtag(u"\"xyz\"");
    other.setLastModified(u"yesterday");
    other.setAssetsFilename(u"feeds/other.xml");
    EXPECT_TRUE(other.isEqual(&feed));
    other.getItems().get(0)->setImageUrl(u"");
    EXPECT_FALSE(other.isEqual(&feed));  // an empty text is not an absent one
    EXPECT_FALSE(feed.isEqual(nullptr));

    copy.copyFrom(nullptr);
    EXPECT_EQ(copy.getItems().get(0)->getTitle(), u"Changed");
    copy.getItems().copyFrom(nullptr);
    EXPECT_TRUE(copy.isEmpty());
}

TEST(FeedsTest, DigestMatchesTheStandardVectors) {
    EXPECT_EQ(common::Sha256::hexDigest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(common::Sha256::hexDigest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(FeedsTest, CachedPictureNamesAreTheAddressDigestAndTheSanitisedName) {
    // Digests from sha256sum of the addresses' UTF-8 bytes.
    struct Case {
        const char16_t* url;
        const char16_t* contentType;
        String name;
    };
    const Case cases[] = {
        {u"https://example.org/media/My Photo (1).jpg?w=300#top", nullptr,
         u"9568be773d66f34d4403b719f95a871a91b9fb2b800eb1a31b05f4733ba96769_My_Photo__1_.jpg"},
        {u"https://example.org/gallery/", nullptr,
         u"1cf5c0ae98c9852e914f45109e28f5da4d9dc40a366fccd33e55d057e16b98d3_image"},
        {u"https://example.org/photo", u"image/jpeg",
         u"dca411e2fb62d507ea67f1af5e9a5f934c119a38a6294da37f111c6e505b28cc_photo.jpg"},
        {u"https://example.org/photo", u"text/html",
         u"dca411e2fb62d507ea67f1af5e9a5f934c119a38a6294da37f111c6e505b28cc_photo.img"},
        {u"https://example.org/photo", u"IMAGE/x-icon; q=1",
         u"dca411e2fb62d507ea67f1af5e9a5f934c119a38a6294da37f111c6e505b28cc_photo.x-iconq1"},
        {u"https://example.org/photo", u"image/png; charset=x",
         u"dca411e2fb62d507ea67f1af5e9a5f934c119a38a6294da37f111c6e505b28cc_photo.png"},
        {u"https://example.org/photo.png", u"image/jpeg",
         u"e48070b7158c1aa7e2c514bfba23122aa423e7afbcc0c4a62ccd93a8908a9deb_photo.png"},
        {u"  ", u"image/jpeg", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.url).toUtf8());
        String name = c.contentType ? FeedImageFilenameHelper::getImageFilename(c.url, c.contentType)
                                    : FeedImageFilenameHelper::getImageFilename(c.url);
        EXPECT_EQ(name, c.name);
    }
}

TEST(FeedsTest, LongNamesAreCutBelowTheFileNameLimitAndStillMatch) {
    String url = u"https://example.org/" + String(std::u16string(400, u'a')) + u".jpeg?x=1";
    String name = FeedImageFilenameHelper::getImageFilename(url, u"image/jpeg");
    EXPECT_LE(name.toUtf8().size(), 255u);
    EXPECT_EQ(name.length(), 64 + 1 + FeedImageFilenameHelper::MAX_SANITIZED_LENGTH);
    EXPECT_TRUE(name.endsWith(u"a.jpeg"));
    EXPECT_TRUE(FeedImageFilenameHelper::matchesImageFilename(u"/cache/feeds/" + name, url));

    String wide = u"https://example.org/" + String(std::u16string(300, u'\u00e9'));
    String wideName = FeedImageFilenameHelper::getImageFilename(wide, u"image/png");
    EXPECT_LE(wideName.toUtf8().size(), 255u);
}

TEST(FeedsTest, CachedFilesMatchTheAddressWithAnyGuessedExtension) {
    String url = u"https://example.org/photo";
    String stored = FeedImageFilenameHelper::getImageFilename(url, u"image/webp");
    String bare = FeedImageFilenameHelper::getImageFilename(url);
    EXPECT_TRUE(FeedImageFilenameHelper::matchesImageFilename(u"C:\\cache\\" + stored, url));
    EXPECT_TRUE(FeedImageFilenameHelper::matchesImageFilename(bare, url));
    EXPECT_FALSE(FeedImageFilenameHelper::matchesImageFilename(bare + u"x", url));
    EXPECT_FALSE(FeedImageFilenameHelper::matchesImageFilename(bare, u"https://example.org/photo?v=2"));
    EXPECT_FALSE(FeedImageFilenameHelper::matchesImageFilename(u"", url));
    EXPECT_FALSE(FeedImageFilenameHelper::matchesImageFilename(bare, u""));
}
