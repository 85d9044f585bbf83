#include "common/features/Features.h"
#include "common/text/Exceptions.h"
#include "rizezivor/config/FeatureLevel.h"
#include "rizezivor/config/RizezivorFeatureName.h"

#include <gtest/gtest.h>

#include <set>

namespace rizezivor {
namespace {

using common::String;

TEST(FeatureKeysTest, VocabularyHasOneHundredFortyDistinctKeys) {
    const auto& keys = RizezivorFeatureName::values();
    EXPECT_EQ(keys.size(), 140u);
    std::set<String> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), keys.size());
    for (const String& key : keys) {
        EXPECT_FALSE(key.isNull());
        for (char16_t c : key.view()) {
            EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-') << key.toUtf8();
        }
    }
    EXPECT_EQ(keys.front(), RizezivorFeatureName::ANNOTATION_HIGHLIGHTS);
    EXPECT_EQ(keys.back(), RizezivorFeatureName::EPUB_CHAPTER_INDEX);
}

TEST(FeatureKeysTest, KeysWhoseNamesBreakTheSpellingRule) {
    const std::pair<const String*, const char16_t*> irregular[] = {
        {&RizezivorFeatureName::BOOK_SELECTION, u"book-select"},
        {&RizezivorFeatureName::CHAPTER_NUMBER_POSITION, u"chapter-number-format"},
        {&RizezivorFeatureName::SHOW_CHAPTER_ON_APP_BAR, u"show-chapter-number-on-app-bar"},
        {&RizezivorFeatureName::SHOW_BORDER_INTRODUCTION, u"show-border-intro"},
        {&RizezivorFeatureName::WORDS_OF_JESUS_ENABLED, u"wj-enabled"},
        {&RizezivorFeatureName::WORDS_OF_JESUS_MARKED, u"wj-marked"},
        {&RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_NAV_DRAWER_MENU, u"layout-config-change-nav-drawer-menu"},
        {&RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_TOOLBAR_BUTTON, u"layout-config-change-toolbar-button"},
        {&RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_VIEWER_BUTTON, u"layout-config-change-viewer-button"},
        {&RizezivorFeatureName::SETTINGS_GLOSSARY_WORDS, u"settings-glossary-links"},
    };
    for (const auto& [constant, key] : irregular) EXPECT_EQ(*constant, key);
    EXPECT_EQ(RizezivorFeatureName::HIDE_VERSE_NUMBER_1, u"hide-verse-number-1");
    EXPECT_EQ(RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY_FROM_POPUP, u"rizezivor-refs-display-from-popup");

    // Lookups are exact: a feature stored under the spelled-out name is not the key.
    common::Features features;
    features.add(u"chapter-number-position", u"top");
    features.add(u"settings-glossary-words", u"true");
    EXPECT_FALSE(features.featureExists(RizezivorFeatureName::CHAPTER_NUMBER_POSITION));
    EXPECT_FALSE(features.featureExists(RizezivorFeatureName::SETTINGS_GLOSSARY_WORDS));
}

TEST(FeatureKeysTest, LevelsByNameAndOrdinal) {
    ASSERT_EQ(FeatureLevel::values().size(), 3u);
    EXPECT_EQ(FeatureLevel::values()[0], FeatureLevel::APP_LEVEL);
    EXPECT_EQ(FeatureLevel::values()[2], FeatureLevel::BOOK_LEVEL);
    EXPECT_EQ(FeatureLevel::valueOf("BOOK_LEVEL"), FeatureLevel::BOOK_LEVEL);
    EXPECT_EQ(FeatureLevel::valueOf("BOOK_COLLECTION_LEVEL"), FeatureLevel::BOOK_COLLECTION_LEVEL);
    try {
        FeatureLevel::valueOf("book-level");
        FAIL() << "no error";
    } catch (const common::InvalidArgumentException& e) {
        EXPECT_STREQ(e.what(), "book-level");
    }
    EXPECT_EQ(FeatureLevel::fromOrdinal(1), FeatureLevel::BOOK_COLLECTION_LEVEL);
    EXPECT_FALSE(FeatureLevel::fromOrdinal(3).has_value());
    EXPECT_FALSE(FeatureLevel::fromOrdinal(-1).has_value());
}

} // namespace
} // namespace rizezivor
