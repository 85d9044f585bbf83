#include "common/publishing/PublishProperties.h"
#include "common/publishing/StoreListings.h"

#include <gtest/gtest.h>

using common::String;

TEST(StoreListingTest, TextsAreStoredAsGivenAndTestedForBlank) {
    common::StoreListing listing(String(u"en"));
    EXPECT_EQ(listing.getTitle(), u"");
    EXPECT_FALSE(listing.hasTitle());
    listing.setTitle(String(u"   "));
    EXPECT_EQ(listing.getTitle(), u"   ");
    EXPECT_FALSE(listing.hasTitle());
    listing.setFullDescription(String(std::u16string(5000, u'x'))); // the store's limit is not enforced
    EXPECT_EQ(listing.getFullDescription().length(), 5000);
    EXPECT_TRUE(listing.hasFullDescription());
    listing.setPromoVideo(String());
    EXPECT_TRUE(listing.getPromoVideo().isNull());
    EXPECT_FALSE(listing.hasPromoVideo());
}

TEST(StoreListingsTest, LookupsByLanguage) {
    common::StoreListings listings;
    auto german = listings.getForLanguage(String(u"de"));
    EXPECT_TRUE(listings.hasForLanguage(String(u"de")));
    EXPECT_FALSE(listings.hasForLanguage(String(u"DE")));
    EXPECT_EQ(listings.getForLanguage(String(u"de")), german);

    auto second = listings.addForLanguage(String(u"de"));
    EXPECT_EQ(listings.size(), 2);
    EXPECT_EQ(listings.getForLanguage(String(u"de")), german);
    listings.removeForLanguage(String(u"de"));
    ASSERT_EQ(listings.size(), 1);
    EXPECT_EQ(listings.get(0), second);
    listings.removeForLanguage(String(u"xx"));
    EXPECT_EQ(listings.size(), 1);
}

TEST(StoreListingsTest, ListingWithoutLanguageIsRefused) {
    common::StoreListings listings;
    EXPECT_THROW(listings.getForLanguage(String()), common::NullPointerException);
    EXPECT_THROW(listings.add(std::make_shared<common::StoreListing>(String())), common::NullPointerException);
    EXPECT_TRUE(listings.isEmpty());
}

TEST(PublishPropertiesTest, KeysKeepTheOrderOfFirstInsertion) {
    common::PublishProperties properties;
    properties.put(String(u"b"), String(u"1"));
    properties.put(String(u"a"), String(u"2"));
    properties.put(String(u"b"), String(u"3"));
    EXPECT_EQ(properties.keyAt(0), u"b");
    EXPECT_EQ(properties.keyAt(1), u"a");
    EXPECT_EQ(properties.get(String(u"b")), u"3");
    EXPECT_EQ(properties.size(), 2);

    EXPECT_TRUE(properties.remove(String(u"b")));
    properties.put(String(u"b"), String(u"4"));
    EXPECT_EQ(properties.keys(), (common::StringList{String(u"a"), String(u"b")}));
    EXPECT_TRUE(properties.get(String(u"zz")).isNull());
    EXPECT_THROW(properties.keyAt(2), common::IndexOutOfBoundsException);
}

TEST(StoreListingTest, ScreenshotCountsPerType) {
    common::StoreListing listing(String(u"en"));
    EXPECT_EQ(listing.getScreenshots().size(), 3);
    EXPECT_FALSE(listing.hasScreenshot());
    EXPECT_EQ(listing.getScreenshotCount(common::StoreListing::IMAGE_SCREENSHOT_PHONE), 0);
    EXPECT_EQ(listing.getScreenshotCount(String(u"screenshot-watch")), 0);

    listing.getScreenshots().getImages(common::StoreListing::IMAGE_SCREENSHOT_PHONE)->add();
    listing.getScreenshots().getImages(common::StoreListing::IMAGE_SCREENSHOT_PHONE)->add();
    listing.getScreenshots().getImages(common::StoreListing::IMAGE_SCREENSHOT_TABLET_TEN_INCH)->add();
    EXPECT_TRUE(listing.hasScreenshot());
    EXPECT_EQ(listing.getScreenshotCount(common::StoreListing::IMAGE_SCREENSHOT_PHONE), 2);
    EXPECT_EQ(listing.getTotalScreenshotCount(), 3);
}
