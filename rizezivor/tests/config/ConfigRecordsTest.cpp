#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/numbers/NumeralSystem.h"
#include "rizezivor/config/CallerType.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace rizezivor
