#include "common/publishing/Publishing.h"

#include <gtest/gtest.h>

using common::Publishing;
using common::PublishingMediaSyncMode;
using common::PublishingMode;
using common::String;

TEST(PublishingTest, NewSettingsHaveTheirDefaults) {
    Publishing publishing;
    EXPECT_EQ(publishing.getMode(), PublishingMode::MANUAL);
    EXPECT_EQ(publishing.getAudioSyncMode(), PublishingMediaSyncMode::ASSET);
    EXPECT_EQ(publishing.getVideoSyncMode(), PublishingMediaSyncMode::ASSET);
    EXPECT_EQ(publishing.getUrl(), u"");
    EXPECT_EQ(publishing.getProjectUrl(), u"");
    EXPECT_EQ(publishing.getVerifyPlayListing(), std::optional<bool>(true));
    EXPECT_FALSE(publishing.hasStoreListing());
    EXPECT_TRUE(publishing.getPublishProperties().isEmpty());
    EXPECT_EQ(publishing.getVersefieldRecords(), nullptr);
    EXPECT_FALSE(publishing.getNotifyVersefield());
    EXPECT_EQ(publishing.getNotifyVersefieldDescription(), u"");
    EXPECT_TRUE(publishing.getDefaultStoreListingLanguage().isNull());
    EXPECT_TRUE(publishing.getCurrentStoreListingLanguage().isNull());
}

TEST(PublishingTest, DefaultListingLanguageIsTakenFromTheFirstListingAndKept) {
    Publishing publishing;
    publishing.getStoreListings().addForLanguage(String(u"fr"));
    publishing.getStoreListings().addForLanguage(String(u"en"));
    EXPECT_EQ(publishing.getCurrentStoreListingLanguage(), u"fr"); // asks without storing
    EXPECT_EQ(publishing.getDefaultStoreListingLanguage(), u"fr");
    publishing.getStoreListings().removeForLanguage(String(u"fr"));
    EXPECT_EQ(publishing.getDefaultStoreListingLanguage(), u"fr");
    EXPECT_EQ(publishing.getCurrentStoreListingLanguage(), u"fr");

    publishing.setCurrentStoreListingLanguage(String(u"de"));
    EXPECT_EQ(publishing.getCurrentStoreListingLanguage(), u"de");
}

TEST(PublishingTest, CurrentListingLanguageStoresNothing) {
    Publishing publishing;
    publishing.setDefaultStoreListingLanguage(String(u" "));
    publishing.getStoreListings().addForLanguage(String(u"es"));
    EXPECT_EQ(publishing.getCurrentStoreListingLanguage(), u"es");
    publishing.getStoreListings().addForLanguage(String(u"pt"));
    publishing.getStoreListings().removeForLanguage(String(u"es"));
    EXPECT_EQ(publishing.getCurrentStoreListingLanguage(), u"pt");
    EXPECT_EQ(publishing.getDefaultStoreListingLanguage(), u"pt"); // blank default is replaced
}

TEST(PublishingTest, PortalRecordsAreHeldAsGiven) {
    Publishing publishing;
    auto records = std::make_shared<common::VersefieldRecords>();
    (*records)[String(u"eng")].id = 7;
    publishing.setVersefieldRecords(records);
    EXPECT_EQ(publishing.getVersefieldRecords()->at(String(u"eng")).id, 7);
}

TEST(PublishingEnumTest, TextsMatchExactly) {
    EXPECT_EQ(PublishingMode::fromString(String(u"manual")), PublishingMode::MANUAL);
    EXPECT_FALSE(PublishingMode::fromString(String(u"Manual")).has_value());
    EXPECT_EQ(PublishingMode::SERVICE.getText(), u"service");
    EXPECT_EQ(PublishingMediaSyncMode::fromString(String(u"none")), PublishingMediaSyncMode::NONE);
    EXPECT_EQ(PublishingMediaSyncMode::valueOf("ALL"), PublishingMediaSyncMode::ALL);
    EXPECT_THROW(PublishingMediaSyncMode::valueOf("all"), common::InvalidArgumentException);
    EXPECT_EQ(PublishingMediaSyncMode::values().size(), 3u);
}
