#include "rizezivor/config/Config.h"

#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/lang/Create.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/ChapterNumberPosition.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace rizezivor {
namespace {

using common::String;
using common::TomewrightProgram;

std::shared_ptr<Config> makeConfig(std::optional<TomewrightProgram> program = TomewrightProgram::QELMO) {
    return common::create<Config>(program);
}

/// Replaces the style of that name by one holding only the declarations.
void setStyle(common::Styles& styles, const char16_t* name, const char16_t* declarations) {
    if (auto old = styles.getStyle(name)) styles.remove(old.get());
    styles.add(std::make_shared<common::Style>(String(name), String(declarations)));
}

void removeStyle(common::Styles& styles, const char16_t* name) {
    if (auto old = styles.getStyle(name)) styles.remove(old.get());
}

TEST(ConfigTest, EditionFlag) {
    struct Case {
        std::optional<TomewrightProgram> program;
        bool qelmo;
    };
    const Case cases[] = {
        {TomewrightProgram::QELMO, true}, {TomewrightProgram::MIWEN, true}, {TomewrightProgram::ZEPHY, true},
        {std::nullopt, true},             {TomewrightProgram::TOLVE, false},
    };
    for (const Case& c : cases) {
        auto config = makeConfig(c.program);
        EXPECT_EQ(config->isQelmo(), c.qelmo);
        EXPECT_EQ(config->isTolve(), !c.qelmo);
    }
    auto reading = makeConfig(TomewrightProgram::TOLVE);
    reading->setProgram(TomewrightProgram::MIWEN);
    EXPECT_TRUE(reading->isQelmo());
}

TEST(ConfigTest, DefaultFeaturesComeLazilyAndOnce) {
    for (auto program : {std::optional<TomewrightProgram>(TomewrightProgram::QELMO),
                         std::optional<TomewrightProgram>(TomewrightProgram::TOLVE),
                         std::optional<TomewrightProgram>()}) {
        const int expected = DefaultFeatures::getDefaultFeatures(program)->size();
        ASSERT_GT(expected, 0);
        auto config = makeConfig(program);
        EXPECT_EQ(config->getFeatures().size(), expected);
        // The text size set during the defaults is clamped to the defaults' limits.
        EXPECT_EQ(config->getFontSize(), std::clamp(20, config->getMinFontSize(), config->getMaxFontSize()));

        config->getFeatures().clear();
        EXPECT_EQ(config->getFeatures().size(), expected);
        config->clear();
        EXPECT_EQ(config->getFeatures().size(), expected);
        EXPECT_EQ(config->getEpubFeatures().size(), 5);
    }
}

TEST(ConfigTest, UseBeforeInitIsAClearError) {
    // The constructor only stores the edition; the members come with init().
    auto config = std::make_shared<Config>(TomewrightProgram::TOLVE);
    EXPECT_TRUE(config->isTolve());
    EXPECT_THROW(config->getFeatures(), std::logic_error);
    config->init();
    EXPECT_FALSE(config->getFeatures().isEmpty());
}

TEST(ConfigTest, SetProgramFillsAnEmptyFeatureListForTheNewEdition) {
    auto config = makeConfig(TomewrightProgram::QELMO);
    config->common::AppConfig::getFeatures().clear();
    config->setProgram(TomewrightProgram::TOLVE);
    EXPECT_EQ(config->common::AppConfig::getFeatures().size(),
              DefaultFeatures::getDefaultFeatures(TomewrightProgram::TOLVE)->size());
}

TEST(ConfigTest, FreshMembers) {
    auto config = makeConfig();
    EXPECT_EQ(config->getLayoutMode(), LayoutMode::SINGLE_PANE);
    EXPECT_EQ(config->getLayoutsConfig().size(), 3);
    EXPECT_TRUE(config->getTabTypes().isEmpty());
    EXPECT_TRUE(config->getBookColorDefs().isEmpty());
    EXPECT_EQ(config->getContentsFontSize(), 0);
    EXPECT_EQ(config->getLayoutFontSize(), 0);
    // The two image collections of this app come after the base's own.
    const auto& images = config->getImageCollections();
    ASSERT_GE(images.size(), 2);
    EXPECT_EQ(images.get(images.size() - 2)->getType(), u"background");
    EXPECT_EQ(images.get(images.size() - 1)->getType(), u"watermark");
}

TEST(ConfigTest, ClearRenewsMembersButKeepsContentsAndLayoutSizes) {
    auto config = makeConfig();
    config->setContentsFontSize(30);
    config->setLayoutFontSize(25);
    config->setLayoutMode(LayoutMode::TWO_PANE);
    config->getSyncChanges().add(std::make_shared<common::Change>(String(u"rule")));
    config->setHighlighting(true);
    const int imageCount = config->getImageCollections().size();
    config->clear();
    EXPECT_EQ(config->getLayoutMode(), LayoutMode::SINGLE_PANE);
    EXPECT_TRUE(config->getSyncChanges().isEmpty());
    EXPECT_FALSE(config->getHighlighting());
    EXPECT_EQ(config->getImageCollections().size(), imageCount);
    EXPECT_EQ(config->getContentsFontSize(), 30);
    EXPECT_EQ(config->getLayoutFontSize(), 25);
}

TEST(ConfigTest, FontSizeLimits) {
    struct Case {
        const char16_t* min;  // null: feature absent
        const char16_t* max;
        int expectedMin;
        int expectedMax;
    };
    const Case cases[] = {
        {nullptr, nullptr, 10, 60},
        {u"12", u"40", 12, 40},
        // A limit that is no number keeps the built-in limit instead of pinning every size.
        {u"abc", u"big", 10, 60},
        {u"", u" ", 10, 60},
        {u"-5", u"+70", -5, 70},
    };
    for (const Case& c : cases) {
        auto config = makeConfig();
        auto& features = config->getFeatures();
        if (c.min != nullptr) features.addOrModify(u"text-size-min", String(c.min));
        if (c.max != nullptr) features.addOrModify(u"text-size-max", String(c.max));
        EXPECT_EQ(config->getMinFontSize(), c.expectedMin) << (c.min ? String(c.min).toUtf8() : "absent");
        EXPECT_EQ(config->getMaxFontSize(), c.expectedMax) << (c.max ? String(c.max).toUtf8() : "absent");
    }
}

TEST(ConfigTest, ContentsAndLayoutSizesAreClamped) {
    auto config = makeConfig();
    config->getFeatures().addOrModify(u"text-size-min", u"12");
    config->getFeatures().addOrModify(u"text-size-max", u"40");
    config->setContentsFontSize(50);
    EXPECT_EQ(config->getContentsFontSize(), 40);
    config->incContentsFontSize();
    EXPECT_EQ(config->getContentsFontSize(), 40);
    config->decContentsFontSize();
    EXPECT_EQ(config->getContentsFontSize(), 39);
    config->setContentsFontSize(5);
    EXPECT_EQ(config->getContentsFontSize(), 12);
    config->decContentsFontSize();
    EXPECT_EQ(config->getContentsFontSize(), 12);
    config->incContentsFontSize();
    EXPECT_EQ(config->getContentsFontSize(), 13);
    config->setLayoutFontSize(41);
    EXPECT_EQ(config->getLayoutFontSize(), 40);
    config->setLayoutFontSize(0);
    EXPECT_EQ(config->getLayoutFontSize(), 12);

    // A minimum above the maximum wins.
    config->getFeatures().addOrModify(u"text-size-min", u"30");
    config->getFeatures().addOrModify(u"text-size-max", u"20");
    config->setContentsFontSize(25);
    EXPECT_EQ(config->getContentsFontSize(), 30);
}

TEST(ConfigTest, InitFontSizeFromBodyStyles) {
    auto config = makeConfig();
    auto& styles = config->getStyles();
    setStyle(styles, u"body", u"font-size: 18px;");
    removeStyle(styles, u"body.feed");
    setStyle(styles, u"body.contents", u"font-size: 22px;");
    setStyle(styles, u"body.layout", u"font-size: 90px;");
    config->initFontSize();
    EXPECT_EQ(config->getFontSize(), 18);
    EXPECT_EQ(config->getFeedFontSize(), 18);
    EXPECT_EQ(config->getContentsFontSize(), 22);
    EXPECT_EQ(config->getLayoutFontSize(), 60);

    removeStyle(styles, u"body");
    removeStyle(styles, u"body.contents");
    removeStyle(styles, u"body.layout");
    setStyle(styles, u"body.feed", u"color: red;");
    config->initFontSize();
    EXPECT_EQ(config->getFontSize(), 20);
    EXPECT_EQ(config->getFeedFontSize(), 20);
    EXPECT_EQ(config->getContentsFontSize(), 20);
    EXPECT_EQ(config->getLayoutFontSize(), 20);
}

TEST(ConfigTest, MergedStyleLaysCollectionAndBookOverApp) {
    auto config = makeConfig();
    setStyle(config->getStyles(), u"span.test-merge", u"color: red; font-size: 10px;");
    BookCollection collection(u"C01", TomewrightProgram::QELMO);
    collection.getStylesInfo().setUseDefaults(true);
    collection.getStylesInfo().getStyles().add(
        std::make_shared<common::Style>(String(u"span.test-merge"), String(u"font-size: 12px; font-weight: bold;")));
    Book book;
    book.getStylesInfo().getStyles().add(
        std::make_shared<common::Style>(String(u"span.test-merge"), String(u"color: blue;")));

    // The collection counts even when it uses the defaults; a book that uses them adds nothing.
    auto merged = config->getMergedStyle(u"span.test-merge", &collection, &book);
    EXPECT_EQ(merged->getPropertyValue(u"color"), u"red");
    EXPECT_EQ(merged->getPropertyValue(u"font-size"), u"12px");
    EXPECT_EQ(merged->getPropertyValue(u"font-weight"), u"bold");

    book.getStylesInfo().setUseDefaults(false);
    merged = config->getMergedStyle(u"span.test-merge", &collection, &book);
    EXPECT_EQ(merged->getPropertyValue(u"color"), u"blue");
    // The stored styles stay as they were.
    EXPECT_EQ(config->getStyles().getStyle(u"span.test-merge")->getPropertyValue(u"font-size"), u"10px");

    auto unknown = config->getMergedStyle(u"span.nowhere", &collection);
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->getDeclarations().isEmpty());
    auto withoutCollection = config->getMergedStyle(u"span.test-merge", nullptr);
    EXPECT_EQ(withoutCollection->getPropertyValue(u"font-size"), u"10px");
}

TEST(ConfigTest, RelevantStyleProperties) {
    auto config = makeConfig();
    const common::StringList fontFive = {u"font-family", u"font-size", u"font-weight", u"font-style", u"color"};
    EXPECT_EQ(config->getRelevantStyleProperties(common::Style(u"ui.layouts.title")), fontFive);
    EXPECT_EQ(config->getRelevantStyleProperties(common::Style(u"ui.layouts.selector")), fontFive);
    EXPECT_EQ(config->getRelevantStyleProperties(common::Style(u"ui.pane2")), common::StringList{u"background-color"});
    EXPECT_EQ(config->getRelevantStyleProperties(common::Style(u"img.contents-image")),
              (common::StringList{u"width", u"height"}));
    // Other names keep the base's list; only exact names are replaced.
    const common::Style footer(u"div.footer");
    EXPECT_EQ(config->getRelevantStyleProperties(footer), config->common::AppConfig::getRelevantStyleProperties(footer));
    const common::Style upper(u"UI.PANE1");
    EXPECT_EQ(config->getRelevantStyleProperties(upper), config->common::AppConfig::getRelevantStyleProperties(upper));
}

TEST(ConfigTest, StartReference) {
    struct Case {
        const char16_t* value;
        const char16_t* bookId;
        int chapter;
    };
    const Case cases[] = {
        {u"JHN.3", u"JHN", 3},    {u"1JN.5", u"1JN", 5},    {u"JHN.3.16", u"JHN", 3}, {u"JHN.", u"JHN", -1},
        {u"  ", nullptr, -1},     {u"", nullptr, -1},       {u"REV.22", u"REV", 22},  {u"JHN 3", u"JHN", 3},
        // A book code alone is the book, not its first letters.
        {u"JHN", u"JHN", -1},     {u"1JN", u"1JN", -1},     {u".7", u"", 7},
        {u"JHN.99999999999", u"JHN", 0},
    };
    for (const Case& c : cases) {
        auto config = makeConfig();
        config->getFeatures().addOrModify(u"start-at-reference", String(c.value));
        EXPECT_EQ(config->getStartBookId(), String(c.bookId)) << String(c.value).toUtf8();
        EXPECT_EQ(config->getStartChapterNumber(), c.chapter) << String(c.value).toUtf8();
    }
}

TEST(ConfigTest, ChapterNumberPositionIsExact) {
    auto config = makeConfig();
    config->getFeatures().addOrModify(u"chapter-number-format", u"drop-cap");
    EXPECT_EQ(config->getChapterNumberPosition(), ChapterNumberPosition::DROP_CAP);
    config->getFeatures().addOrModify(u"chapter-number-format", u"Drop-Cap");
    EXPECT_FALSE(config->getChapterNumberPosition().has_value());
    config->getFeatures().addOrModify(u"chapter-number-format", u"");
    EXPECT_FALSE(config->getChapterNumberPosition().has_value());
}

TEST(ConfigTest, RuntimeValues) {
    auto config = makeConfig();
    EXPECT_TRUE(config->isQuizAudioOn());
    EXPECT_FALSE(config->getHighlighting());
    config->setQuizAudioOn(false);
    config->setHighlighting(true);
    EXPECT_FALSE(config->isQuizAudioOn());
    EXPECT_TRUE(config->getHighlighting());
    config->setAudioRepeatMode(AudioRepeatMode::REPEAT_PAGE);
    EXPECT_EQ(config->getRuntimeValues().getString(Config::RUNTIME_REPEAT_MODE, String()), u"repeat-page");
    config->setAudioRepeatMode(AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE);
    EXPECT_EQ(config->getRuntimeValues().getString(u"repeat-mode", String()), u"repeat-off-continue");
}

TEST(ConfigTest, ReadingEditionDropsVozoSources) {
    for (TomewrightProgram program : {TomewrightProgram::QELMO, TomewrightProgram::TOLVE}) {
        auto config = makeConfig();
        auto& sources = config->getAudioSources();
        sources.add(common::AudioSourceType::VOZO);
        sources.add(common::AudioSourceType::DOWNLOAD);
        sources.add(common::AudioSourceType::VOZO);
        config->setProgram(program);
        const bool reading = program == TomewrightProgram::TOLVE;
        EXPECT_EQ(sources.size(), reading ? 1 : 3);
        EXPECT_EQ(sources.typeUsedCount(common::AudioSourceType::VOZO), reading ? 0 : 2);
        EXPECT_EQ(sources.typeUsedCount(common::AudioSourceType::DOWNLOAD), 1);
    }
}

TEST(ConfigTest, DefaultViewerBackgroundResolvesInEveryTheme) {
    // The default styles name colour words; the default colours must resolve them.
    for (auto program : {TomewrightProgram::QELMO, TomewrightProgram::TOLVE}) {
        auto config = makeConfig(program);
        ASSERT_TRUE(config->getStyles().hasStyle(u"ui.background"));
        for (const char16_t* theme : {u"Normal", u"Sepia", u"Dark", u"Sage", u"Rose", u"Charcoal"}) {
            config->setCurrentColorTheme(theme);
            const String color = config->getViewerBackgroundColor();
            EXPECT_EQ(color.length(), 7) << String(theme).toUtf8() << " " << color.toUtf8();
            EXPECT_TRUE(color.startsWith(u"#")) << color.toUtf8();
        }
    }
}

TEST(ConfigTest, ViewerBackgroundColor) {
    auto config = makeConfig();
    removeStyle(config->getStyles(), u"ui.background");
    EXPECT_EQ(config->getViewerBackgroundColor(), u"");
    setStyle(config->getStyles(), u"ui.background", u"background-color: #12ab34;");
    EXPECT_EQ(config->getViewerBackgroundColor(), u"#12ab34");
}

} // namespace
} // namespace rizezivor
