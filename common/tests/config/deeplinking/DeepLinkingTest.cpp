/*
 * Checks that deep-link settings start switched off with no key or formats, take changes through
 * setters and the format list, and return to that state on clear().
 */
#include "common/config/deeplinking/DeepLinking.h"

#include <gtest/gtest.h>

using common::DeepLinking;
using common::String;

TEST(DeepLinkingTest, NewSettingsAcceptNothing) {
    DeepLinking settings;
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_FALSE(settings.isUsingBranch());
    // The key starts as null, not as an empty text, and clear() has to restore exactly that.
    EXPECT_TRUE(settings.getBranchKey().isNull());
    EXPECT_FALSE(settings.hasBranchKey());
    EXPECT_FALSE(settings.hasUriFormats());
    EXPECT_TRUE(settings.getUriFormats().isEmpty());
    EXPECT_EQ(DeepLinking::BRANCH_MIN_SDK_VERSION, 21);
}

TEST(DeepLinkingTest, ClearEmptiesEverythingTheKeyIncluded) {
    DeepLinking settings;
    settings.setEnabled(true);
    settings.setUsingBranch(true);
    // The list is changed in place through the getter, so hasUriFormats() on the settings must see
    // the new entry.
    settings.getUriFormats().add(String(u"myapp://open"));
    EXPECT_TRUE(settings.hasUriFormats());

    settings.setBranchKey(String(u"   "));
    EXPECT_FALSE(settings.hasBranchKey()) << "a blank key is no key";
    settings.setBranchKey(String(u"key_live_abc123"));
    EXPECT_TRUE(settings.hasBranchKey());
    EXPECT_EQ(settings.getBranchKey(), u"key_live_abc123");

    settings.clear();
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_FALSE(settings.isUsingBranch());
    EXPECT_FALSE(settings.hasUriFormats());
    EXPECT_TRUE(settings.getBranchKey().isNull());
}
