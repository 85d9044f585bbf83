#include "common/features/Features.h"
#include "common/lang/Create.h"
#include "common/media/DownloadMode.h"
#include "common/media/MediaAccessMethod.h"
#include "common/media/PlayPauseButtonSize.h"
#include "common/media/PlayPauseButtonStyle.h"
#include "common/media/StorageLocation.h"
#include "rizezivor/config/AudioSeekBarStyle.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/SelectedTextToolbarButton.h"
#include "rizezivor/config/TextSelectionToolbarStyle.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::TomewrightProgram;
using Edition = std::optional<TomewrightProgram>;

std::set<String> keysOf(const common::Features& features) {
    std::set<String> keys;
    for (const auto& feature : features) keys.insert(feature->getName());
    return keys;
}

// Run alone (or under the thread sanitizer), this is the tables' first use from several threads.
TEST(DefaultFeaturesTest, ConcurrentUsesSeeTheSameTables) {
    std::vector<int> sizes(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        threads.emplace_back([&sizes, i] {
            const Edition edition = i % 2 == 0 ? Edition(TomewrightProgram::TOLVE) : Edition(std::nullopt);
            sizes[i] = DefaultFeatures::getDefaultFeatures(edition)->size();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], i % 2 == 0 ? 104 : 142);
}

TEST(DefaultFeaturesTest, RowCountsByEdition) {
    struct Case {
        Edition edition;
        int app;
        int bookCollection;
    };
    const Case cases[] = {
        {TomewrightProgram::QELMO, 142, 39}, {TomewrightProgram::TOLVE, 104, 24}, {TomewrightProgram::MIWEN, 142, 39},
        {TomewrightProgram::ZEPHY, 142, 39}, {std::nullopt, 142, 39},
    };
    for (const Case& c : cases) {
        const auto app = DefaultFeatures::getDefaultFeatures(c.edition);
        const auto collection = DefaultFeatures::getDefaultBookCollectionFeatures(c.edition);
        EXPECT_EQ(app->size(), c.app);
        EXPECT_EQ(collection->size(), c.bookCollection);
        // Within a table a key occurs at most once for each edition.
        EXPECT_EQ(keysOf(*app).size(), static_cast<std::size_t>(c.app));
        EXPECT_EQ(keysOf(*collection).size(), static_cast<std::size_t>(c.bookCollection));
    }
    // The lists are new on every call.
    EXPECT_NE(DefaultFeatures::getDefaultFeatures(std::nullopt), DefaultFeatures::getDefaultFeatures(std::nullopt));
}

TEST(DefaultFeaturesTest, KeysWhoseDefaultsDifferBetweenEditions) {
    const auto scripture = DefaultFeatures::getDefaultFeatures(TomewrightProgram::QELMO);
    const auto reading = DefaultFeatures::getDefaultFeatures(TomewrightProgram::TOLVE);
    struct Case {
        const char16_t* key;
        const char16_t* scripture;
        const char16_t* reading;
    };
    const Case cases[] = {
        {u"annotation-bookmarks", u"true", u"false"}, {u"annotation-notes", u"true", u"false"},
        {u"annotation-highlights", u"true", u"false"}, {u"annotation-share", u"true", u"false"},
        {u"history", u"true", u"false"}, {u"text-select-play-audio", u"true", u"false"},
        {u"show-chapter-numbers", u"true", u"false"}, {u"show-verse-numbers", u"true", u"false"},
        {u"chapter-number-format", u"drop-cap", u"none"}, {u"show-chapter-selector-after-book", u"true", u"false"},
        {u"show-verse-selector", u"true", u"false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scripture->getValue(c.key), c.scripture) << String(c.key).toUtf8();
        EXPECT_EQ(reading->getValue(c.key), c.reading) << String(c.key).toUtf8();
    }
    for (const char16_t* scriptureOnly : {u"annotation-max-select", u"verse-of-the-day", u"compare-versions"}) {
        EXPECT_TRUE(scripture->featureExists(scriptureOnly));
        EXPECT_FALSE(reading->featureExists(scriptureOnly));
        EXPECT_EQ(reading->get(String(scriptureOnly)), nullptr);
    }
}

TEST(DefaultFeaturesTest, ValuesAreKeptExactly) {
    const auto app = DefaultFeatures::getDefaultFeatures(TomewrightProgram::QELMO);
    // Six characters each, not decoded escapes.
    EXPECT_EQ(app->getValue(u"search-accents-to-remove"), u"\\u0300 \\u0301 \\u0302 \u00E1>a \u00E0>a \u00E8>e \u00E9>e");
    EXPECT_EQ(app->getValue(u"audio-phrase-end-chars"), u". ? ! : ; ,");
    EXPECT_EQ(app->getValue(u"verse-of-the-day-time"), u"12:00");
    EXPECT_EQ(app->getValue(u"audio-speed"), u"1.0");
    // Empty defaults are real features with an empty value.
    for (const char16_t* key : {u"start-at-reference", u"annotation-share-email", u"share-download-app-link-url",
                                u"verse-of-the-day-book-collection", u"user-account-data-deletion-url"}) {
        ASSERT_NE(app->get(String(key)), nullptr) << String(key).toUtf8();
        EXPECT_EQ(app->getValue(key), u"") << String(key).toUtf8();
    }
    // First and last rows in table order.
    EXPECT_EQ(app->get(0)->getName(), u"app-layout-direction");
    EXPECT_EQ(app->get(app->size() - 1)->getName(), u"user-account-data-deletion-url");
    const auto reading = DefaultFeatures::getDefaultFeatures(TomewrightProgram::TOLVE);
    EXPECT_EQ(reading->get(reading->size() - 1)->getName(), u"settings-resize-keyboard");
    const auto collection = DefaultFeatures::getDefaultBookCollectionFeatures(TomewrightProgram::QELMO);
    EXPECT_EQ(collection->getValue(u"ref-chapter-range-separator"), u"\u2014");
    EXPECT_EQ(collection->get(collection->size() - 1)->getName(), u"study-bible-footnote-keyword-links");
}

TEST(DefaultFeaturesTest, ValuesNamedByEnumerationsAreTheirTexts) {
    EXPECT_EQ(DefaultFeatures::DEFAULT_TEXT_SELECT_TOOLBAR_ORDER,
              u"play-audio,repeat-audio,image,share,highlight,note,bookmark,copy,compare-versions,ask-assistant");
    EXPECT_EQ(DefaultFeatures::DEFAULT_TEXT_SELECT_TOOLBAR_ORDER,
              SelectedTextToolbarButton::toCsv(SelectedTextToolbarButton::values()));
    EXPECT_EQ(DefaultFeatures::DEFAULT_STORY_IMAGE_MAX_HEIGHT, 45);
    const auto app = DefaultFeatures::getDefaultFeatures(std::nullopt);
    const std::pair<const char16_t*, const String*> cases[] = {
        {u"text-select-toolbar-order", &DefaultFeatures::DEFAULT_TEXT_SELECT_TOOLBAR_ORDER},
        {u"audio-storage-location", &common::StorageLocation::MEDIA_STORE.getText()},
        {u"audio-storage-location-webm", &common::StorageLocation::APP_SPECIFIC.getText()},
        {u"video-storage-location", &common::StorageLocation::APP_SPECIFIC.getText()},
        {u"audio-access-method", &common::MediaAccessMethod::DOWNLOAD.getText()},
        {u"video-access-method", &common::MediaAccessMethod::STREAM.getText()},
        {u"audio-download-mode", &common::DownloadMode::ALWAYS_PROMPT.getText()},
        {u"audio-play-button-size", &common::PlayPauseButtonSize::NORMAL.getText()},
        {u"audio-play-button-style", &common::PlayPauseButtonStyle::ARROW.getText()},
        {u"audio-seekbar-style", &AudioSeekBarStyle::SHOW_IF_NO_TIMING_INFO.getText()},
        {u"text-select-toolbar-style", &TextSelectionToolbarStyle::ICONS_WITH_LABELS.getText()},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(app->getValue(key), *text) << String(key).toUtf8();
}

TEST(DefaultFeaturesTest, EveryTableKeyBelongsToTheVocabulary) {
    const std::set<String> scriptureKeys(RizezivorFeatureName::values().begin(), RizezivorFeatureName::values().end());
    const auto countCommon = [&](const common::Features& features) {
        int common = 0;
        for (const String& key : keysOf(features)) common += scriptureKeys.count(key) == 0 ? 1 : 0;
        return common;
    };
    EXPECT_EQ(countCommon(*DefaultFeatures::getDefaultFeatures(TomewrightProgram::QELMO)), 56);
    const auto collection = DefaultFeatures::getDefaultBookCollectionFeatures(TomewrightProgram::QELMO);
    EXPECT_EQ(countCommon(*collection), 1);
    EXPECT_TRUE(collection->featureExists(u"numerals-type"));

    // Every scripture key has a default row, except those the app reads without one.
    const std::set<String> withoutDefault = {
        u"show-reference-under-audio-image", u"show-in-book-selector", u"show-border-intro",
        u"export-html-audio-path-type", u"export-html-audio-path", u"export-html-pwa", u"export-html-pwa-name",
        u"export-html-pwa-short-name", u"settings-audio-automatic-download", u"story-image-max-height",
        u"wj-marked"};
    std::set<String> tableKeys = keysOf(*DefaultFeatures::getDefaultFeatures(TomewrightProgram::QELMO));
    tableKeys.merge(keysOf(*collection));
    common::Features epub;
    DefaultFeatures::addDefaultEpubFeatures(epub);
    tableKeys.merge(keysOf(epub));
    for (const String& key : scriptureKeys) {
        EXPECT_NE(tableKeys.count(key) == 1, withoutDefault.count(key) == 1) << key.toUtf8();
    }
}

TEST(DefaultFeaturesTest, PlainAddAppendsAndModifyReplaces) {
    common::Features features;
    features.add(u"search", u"false");
    DefaultFeatures::addDefaultFeatures(TomewrightProgram::QELMO, features, false);
    EXPECT_EQ(features.size(), 143);
    int searches = 0;
    for (const auto& feature : features) searches += feature->getName() == u"search" ? 1 : 0;
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(features.getValue(u"search"), u"true");

    // The reading edition laid over the scripture defaults changes eleven values, removes nothing.
    common::Features layered;
    DefaultFeatures::addDefaultFeatures(TomewrightProgram::QELMO, layered, false);
    DefaultFeatures::addDefaultFeatures(TomewrightProgram::TOLVE, layered, true);
    EXPECT_EQ(layered.size(), 142);
    EXPECT_EQ(layered.getValue(u"chapter-number-format"), u"none");
    EXPECT_EQ(layered.getValue(u"history"), u"false");
    EXPECT_EQ(layered.getValue(u"annotation-max-select"), u"20");
    const auto scripture = DefaultFeatures::getDefaultFeatures(TomewrightProgram::QELMO);
    int changed = 0;
    for (const auto& feature : layered) changed += feature->getValue() != scripture->getValue(feature->getName()) ? 1 : 0;
    EXPECT_EQ(changed, 11);
}

TEST(DefaultFeaturesTest, EpubRowsAreAppendedForEveryEdition) {
    common::Features features;
    DefaultFeatures::addDefaultEpubFeatures(features);
    ASSERT_EQ(features.size(), 5);
    EXPECT_EQ(features.get(0)->getName(), u"epub-toc-book-names");
    EXPECT_EQ(features.getValue(u"epub-toc-book-names"), u"true");
    EXPECT_EQ(features.getValue(u"epub-chapter-index"), u"false");
    DefaultFeatures::addDefaultEpubFeatures(features);
    EXPECT_EQ(features.size(), 10);
}

TEST(DefaultFeaturesTest, ConfigurationOperationsUseItsEditionAndList) {
    auto reading = common::create<Config>(TomewrightProgram::TOLVE);
    const int before = reading->getFeatures().size();
    DefaultFeatures::addDefaultFeatures(*reading);
    EXPECT_EQ(reading->getFeatures().size() - before, 104);

    auto scripture = common::create<Config>(TomewrightProgram::QELMO);
    DefaultFeatures::addOrModifyDefaultFeatures(*scripture, TomewrightProgram::TOLVE);
    EXPECT_EQ(scripture->getFeatures().getValue(u"chapter-number-format"), u"none");
    EXPECT_EQ(scripture->getFeatures().getValue(u"show-verse-selector"), u"false");
}

} // namespace
} // namespace rizezivor
