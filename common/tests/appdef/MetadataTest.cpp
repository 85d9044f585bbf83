/*
 * Checks how metadata items are stored and found by name and language together. An item without a
 * language is a separate entry from those with one, and adding, finding and removing all keep that
 * distinction. Blank texts count as absent in the item's own tests.
 */
#include "common/appdef/Metadata.h"

#include <gtest/gtest.h>

using common::Metadata;
using common::String;

TEST(MetadataItemTest, LanguageAndContentTestsIgnoreBlankTexts) {
    common::MetadataItem item(String(u"copyright-text"), String(u"(c) 2024"));
    EXPECT_TRUE(item.getLanguage().isNull());
    EXPECT_FALSE(item.hasLanguage());
    EXPECT_TRUE(item.hasContent());
    // Setting blanks shows that the tests look past null: spaces or a tab are stored text but
    // count as neither language nor content.
    item.setLanguage(String(u"  "));
    item.setContent(String(u"\t"));
    EXPECT_FALSE(item.hasLanguage());
    EXPECT_FALSE(item.hasContent());

    // With three arguments the language is the middle one and the content moves to the end.
    common::MetadataItem french(String(u"copyright-text"), String(u"fr"), String(u"(c) 2024"));
    EXPECT_EQ(french.getLanguage(), u"fr");
    EXPECT_TRUE(french.hasLanguage());
}

TEST(MetadataTest, ItemsWithAndWithoutLanguageAreFoundApart) {
    Metadata metadata;
    metadata.addOrModifyItem(Metadata::COPYRIGHT_TEXT, String(u"fr"), String(u"droits"));
    // The French item is the only one, yet a lookup without language does not fall back to it.
    EXPECT_EQ(metadata.getItem(Metadata::COPYRIGHT_TEXT), nullptr);
    EXPECT_TRUE(metadata.getItemContent(Metadata::COPYRIGHT_TEXT).isNull());

    // Without language: adds a second item rather than changing the French one.
    metadata.addOrModifyItem(Metadata::COPYRIGHT_TEXT, String(u"rights"));
    ASSERT_EQ(metadata.size(), 2);
    EXPECT_EQ(metadata.getItemContent(Metadata::COPYRIGHT_TEXT), u"rights");
    EXPECT_EQ(metadata.getItem(Metadata::COPYRIGHT_TEXT, String(u"fr"))->getContent(), u"droits");
    EXPECT_EQ(metadata.getItem(Metadata::COPYRIGHT_TEXT, String(u"FR")), nullptr); // exact case
    EXPECT_EQ(metadata.getItem(Metadata::COPYRIGHT_TEXT, String(u"")), nullptr);   // empty is not null

    // Name and language both match the French item, so its content is replaced in place and the
    // size stays 2.
    metadata.addOrModifyItem(Metadata::COPYRIGHT_TEXT, String(u"fr"), String(u"tous droits"));
    EXPECT_EQ(metadata.size(), 2);
    EXPECT_EQ(metadata.getItem(Metadata::COPYRIGHT_TEXT, String(u"fr"))->getContent(), u"tous droits");
}

TEST(MetadataTest, RemoveItemTakesOnlyTheItemWithoutLanguage) {
    Metadata metadata;
    metadata.addOrModifyItem(Metadata::LICENCE_TEXT, String(u"en"), String(u"licence"));
    // Only an English item exists, so this removal finds nothing to take and raises no error.
    metadata.removeItem(Metadata::LICENCE_TEXT);
    EXPECT_EQ(metadata.size(), 1);

    metadata.addOrModifyItem(Metadata::LICENCE_TEXT, String(u"any"));
    metadata.removeItem(Metadata::LICENCE_TEXT);
    ASSERT_EQ(metadata.size(), 1);
    EXPECT_EQ(metadata.get(0)->getLanguage(), u"en");
}

// The constants spell LICENCE where the texts spell "license", so a text cannot be derived from
// its constant's name.
TEST(MetadataTest, NameConstantsKeepTheirFileTexts) {
    EXPECT_EQ(Metadata::COPY_SHARE_MESSAGE, u"copy-share-message");
    EXPECT_EQ(Metadata::LICENCE_AUDIO, u"license-audio");
    EXPECT_EQ(Metadata::LICENCE_IMAGES, u"license-images");
}
