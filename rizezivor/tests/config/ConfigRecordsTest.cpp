#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/numbers/NumeralSystem.h"
#include "rizezivor/config/CallerType.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/YouVersionConfig.h"

#include <gtest/gtest.h>

#include <set>

namespace rizezivor {
namespace {

using common::String;

TEST(ConfigRecordsTest, FreshStylesInfo) {
    StylesInfo info;
    EXPECT_FALSE(info.isUseDefaults());
    EXPECT_FALSE(info.isTextDirectionRTL());
    EXPECT_EQ(info.getDefaultTextSize(), 20);
    EXPECT_EQ(info.getDefaultLineHeight(), 120);
    EXPECT_EQ(info.getNumeralSystem(), common::NumeralSystem::DEFAULT);
    EXPECT_EQ(info.getVerseNumberStyle(), VerseNumberStyle::DEFAULT);
    EXPECT_EQ(info.getTextDirection(), common::TextDirection::LEFT_TO_RIGHT);
    EXPECT_TRUE(info.getTextFontFamily().isNull());
    EXPECT_FALSE(info.hasLanguageCode());
    EXPECT_FALSE(info.hasKeyboardId());
    EXPECT_TRUE(info.getStyles().isEmpty());
    EXPECT_EQ(info.convertNumerals(u"12:5"), u"12:5");
    info.setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    EXPECT_TRUE(info.isTextDirectionRTL());
}

TEST(ConfigRecordsTest, ConvertNumeralsChangesOnlyAsciiDigits) {
    StylesInfo info;
    for (const common::NumeralSystem& system : common::NumeralSystem::values()) {
        if (system == common::NumeralSystem::DEFAULT) continue;
        info.setNumeralSystem(system);
        const String converted = info.convertNumerals(u"a1:b");
        EXPECT_EQ(converted.length(), 4) << system.name();
        EXPECT_EQ(converted[0], u'a');
        EXPECT_EQ(converted[2], u':');
        EXPECT_EQ(converted[3], u'b');
    }
}

TEST(ConfigRecordsTest, FontChoiceAndItsType) {
    EXPECT_EQ(FontChoiceType::fromString(u"book-collection"), FontChoiceType::BOOK_COLLECTION_FONTS);
    EXPECT_FALSE(FontChoiceType::fromString(u"Book-Collection").has_value());
    EXPECT_FALSE(FontChoiceType::fromString(u" all").has_value());
    EXPECT_FALSE(FontChoiceType::fromString(String()).has_value());
    FontChoice choice;
    EXPECT_FALSE(choice.getType().has_value());
    EXPECT_TRUE(choice.getFontFamilies().empty());
    choice.setFontChosen(u"   ");
    EXPECT_FALSE(choice.hasFontChosen());
    choice.setFontChosen(u"Noto Sans");
    EXPECT_TRUE(choice.hasFontChosen());
}

TEST(ConfigRecordsTest, CallerTypeTexts) {
    EXPECT_EQ(CallerType::fromString(u"custom-sequence"), CallerType::CUSTOM_SEQUENCE);
    EXPECT_EQ(CallerType::DEFAULT.getText(), u"default");
    EXPECT_FALSE(CallerType::fromString(String()).has_value());
    EXPECT_FALSE(CallerType::fromString(u"ABC").has_value());
}

TEST(ConfigRecordsTest, ChapterConfigStartsEmpty) {
    ChapterConfig config(5);
    EXPECT_EQ(config.getChapterNum(), 5);
    EXPECT_FALSE(config.hasPublishedCharacter());
    EXPECT_TRUE(config.getImageFilename().isNull());
    EXPECT_EQ(config.getImageMotion(), nullptr);
}

TEST(ConfigRecordsTest, BookCollectionDefaultsByEdition) {
    EXPECT_EQ(DefaultFeatures::getDefaultBookCollectionFeatures(common::TomewrightProgram::QELMO)->size(), 39);
    EXPECT_EQ(DefaultFeatures::getDefaultBookCollectionFeatures(std::nullopt)->size(), 39);
    EXPECT_EQ(DefaultFeatures::getDefaultBookCollectionFeatures(common::TomewrightProgram::ZEPHY)->size(), 39);
    auto reading = DefaultFeatures::getDefaultBookCollectionFeatures(common::TomewrightProgram::TOLVE);
    EXPECT_EQ(reading->size(), 24);
    EXPECT_FALSE(reading->featureExists(u"ref-parse-glossary"));
    EXPECT_EQ(reading->getValue(u"ref-chapter-range-separator"), u"\u2014");
    EXPECT_TRUE(reading->featureExists(u"ref-extra-material"));
    EXPECT_EQ(reading->getValue(u"ref-extra-material"), u"");

    common::Features features;
    features.add(u"show-footnotes", u"false");
    DefaultFeatures::addDefaultBookCollectionFeatures(common::TomewrightProgram::QELMO, features);
    EXPECT_EQ(features.size(), 40);
    EXPECT_EQ(features.getValue(u"show-footnotes"), u"true");
}

TEST(ConfigRecordsTest, YouVersionKeysNeverNull) {
    YouVersionConfig config;
    EXPECT_EQ(config.getAppKey(), u"");
    EXPECT_FALSE(config.getAppKey().isNull());
    EXPECT_EQ(config.getAppKeyEncrypted(), u"");
    config.setAppKey(u"  ");
    EXPECT_FALSE(config.hasAppKey());
    config.setAppKey(u"k3y");
    EXPECT_TRUE(config.hasAppKey());
    config.setAppKey(String());
    EXPECT_FALSE(config.getAppKey().isNull());
    EXPECT_FALSE(config.hasAppKey());
    config.setAppKeyEncrypted(u"AbC+/=");
    EXPECT_EQ(config.getAppKeyEncrypted(), u"AbC+/=");
    config.setAppKeyEncrypted(String());
    EXPECT_EQ(config.getAppKeyEncrypted(), u"");
    EXPECT_FALSE(config.getAppKeyEncrypted().isNull());
}

TEST(ConfigRecordsTest, YouVersionAddBiblesFeature) {
    YouVersionConfig config;
    EXPECT_FALSE(config.isAddBiblesInAppEnabled());
    config.getFeatures().addOrModify(YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP, u"false");
    EXPECT_FALSE(config.isAddBiblesInAppEnabled());
    config.getFeatures().addOrModify(u"add-bibles-in-app", u"true");
    EXPECT_TRUE(config.isAddBiblesInAppEnabled());
}

TEST(ConfigRecordsTest, PreferenceKeysAreDistinct) {
    const String keys[] = {
        RizezivorPrefs::PREF_CURRENT_BOOK, RizezivorPrefs::PREF_CURRENT_CHAPTER, RizezivorPrefs::PREF_BOOK_SELECTION,
        RizezivorPrefs::PREF_RED_LETTERS, RizezivorPrefs::PREF_VERSE_NUMBERS, RizezivorPrefs::PREF_VERSE_LAYOUT,
        RizezivorPrefs::PREF_VERSE_SELECTION, RizezivorPrefs::PREF_INTERFACE_LANGUAGE,
        RizezivorPrefs::PREF_GLOSSARY_WORDS, RizezivorPrefs::PREF_DISPLAY_IMAGES_IN_BIBLE_TEXT,
        RizezivorPrefs::PREF_DISPLAY_VIDEOS_IN_BIBLE_TEXT, RizezivorPrefs::PREF_AUDIO_HIGHLIGHT_PHRASE,
        RizezivorPrefs::PREF_AUDIO_SPEED, RizezivorPrefs::PREF_AUDIO_TIMER_MINUTES,
        RizezivorPrefs::PREF_AUDIO_TIMER_END_TIME, RizezivorPrefs::PREF_AUDIO_DOWNLOAD_MODE,
        RizezivorPrefs::PREF_VERSE_OF_THE_DAY, RizezivorPrefs::PREF_VERSE_OF_THE_DAY_TIME,
        RizezivorPrefs::PREF_VERSE_OF_THE_DAY_BOOK_COLLECTION, RizezivorPrefs::PREF_DAILY_REMINDER,
        RizezivorPrefs::PREF_DAILY_REMINDER_TIME, RizezivorPrefs::PREF_PLAN_FOR_NOTIFICATION,
        RizezivorPrefs::PREF_CURRENT_CONTENTS_FONT_SIZE, RizezivorPrefs::PREF_CURRENT_LAYOUT,
        RizezivorPrefs::PREF_LAYOUT_SINGLE_BC, RizezivorPrefs::PREF_LAYOUT_TWO_PANE_BC1,
        RizezivorPrefs::PREF_LAYOUT_TWO_PANE_BC2, RizezivorPrefs::PREF_LAYOUT_TWO_PANE_SIZE_PORTRAIT,
        RizezivorPrefs::PREF_LAYOUT_TWO_PANE_SIZE_LANDSCAPE, RizezivorPrefs::PREF_LAYOUT_VERSE_BY_VERSE_BC1,
        RizezivorPrefs::PREF_LAYOUT_VERSE_BY_VERSE_BC2, RizezivorPrefs::PREF_LAYOUT_VERSE_BY_VERSE_BC3,
        RizezivorPrefs::PREF_QUIZ_AUDIO, RizezivorPrefs::PREF_ASSISTANT_USER,
        // The common keys stored alongside them.
        common::CommonPrefs::PREF_CURRENT_FONT_SIZE, common::CommonPrefs::PREF_CURRENT_COLOR_THEME,
        common::CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE, common::CommonPrefs::PREF_KEEP_SCREEN_ON,
    };
    std::set<String> seen;
    for (const String& key : keys) {
        EXPECT_FALSE(key.isEmpty());
        EXPECT_TRUE(seen.insert(key).second) << key.toUtf8();
    }
    EXPECT_EQ(RizezivorPrefs::PREF_AUDIO_DOWNLOAD_MODE, u"audio-download-mode");
    EXPECT_EQ(RizezivorPrefs::PREF_CURRENT_CONTENTS_FONT_SIZE, u"contents-font-size");
}

} // namespace
} // namespace rizezivor
