// Feature tests of the application context. The three readings of a feature (on-test,
// not-false test, plain value) part ways exactly when the feature is absent or odd; these
// tables pin them side by side, then check that each named test uses its own feature and
// reading, and the tests that combine a feature with settings or library state.

#include "StringsTestSupport.h"

#include "context/RizezivorSettings.h"
#include "app/ApplicationCommon/Models/Setting.h"
#include "common/appdef/AppConfig.h"
#include "common/config/TranslationMappings.h"
#include "common/features/Features.h"
#include "common/media/PlayPauseButtonSize.h"
#include "common/media/PlayPauseButtonStyle.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettingType.h"
#include "rizezivor/config/YouVersionConfig.h"

#include <vector>

namespace {

using common::String;
using stringstest::ContextFixture;

class FeatureFixture : public ContextFixture {
protected:
    common::Features& features() { return config().getFeatures(); }
    /// nullptr removes the feature.
    void set(const String& name, const char16_t* value) {
        if (value) {
            features().addOrModify(name, String(value));
        } else {
            features().removeFeature(name);
        }
    }
};

TEST_F(FeatureFixture, TheThreeReadingsStayDistinct) {
    struct Case {
        const char16_t* value;  // nullptr: the feature is absent
        bool onTest;            // configHasFeature
        bool notFalse;          // configGetBoolFeature
        const char16_t* plain;  // configGetFeature
    };
    const Case cases[] = {
        {nullptr, false, true, u""},
        {u"true", true, true, u"true"},
        {u"TRUE", true, true, u"TRUE"},
        {u"1", true, true, u"1"},
        {u"yes", true, true, u"yes"},
        {u"false", false, false, u"false"},
        {u"False", false, true, u"False"},
        {u"FALSE", false, true, u"FALSE"},
        {u" false", false, true, u" false"},
        {u"0", false, true, u"0"},
        {u"", false, true, u""},
        {u"list", false, true, u"list"},
    };
    const String name(u"test-feature");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? String(c.value) : String(u"(absent)"));
        set(name, c.value);
        EXPECT_EQ(context->configHasFeature(name), c.onTest);
        EXPECT_EQ(context->configGetBoolFeature(name), c.notFalse);
        EXPECT_EQ(context->configGetFeature(name), String(c.plain));
        EXPECT_FALSE(context->configGetFeature(name).isNull());
    }
}

TEST_F(FeatureFixture, EachNamedTestReadsItsFeatureTheWayItShould) {
    enum Reading { OnTest, NotFalse };
    using Test = bool (app::Vedodurod::*)() const;
    struct Case {
        const char* name;
        Test test;
        const char16_t* feature;
        Reading reading;
    };
    using V = app::Vedodurod;
    const Case cases[] = {
        {"hasFeatureSearch", &V::hasFeatureSearch, u"search", NotFalse},
        {"hasMatchAccentsDefault", &V::hasMatchAccentsDefault, u"search-accents-default", NotFalse},
        {"hasMatchWholeWordsDefault", &V::hasMatchWholeWordsDefault, u"search-whole-words-default", NotFalse},
        {"hasMatchAccents", &V::hasMatchAccents, u"search-accents-show", NotFalse},
        {"hasMatchWholeWords", &V::hasMatchWholeWords, u"search-whole-words-show", NotFalse},
        {"hasFeatureSectionTitles", &V::hasFeatureSectionTitles, u"book-group-titles", OnTest},
        {"hasFeatureVerseOfTheDay", &V::hasFeatureVerseOfTheDay, u"verse-of-the-day", OnTest},
        {"hasFeatureDailyReminder", &V::hasFeatureDailyReminder, u"daily-reminder", OnTest},
        {"isLayoutScreenDisplayedOnFirstLaunch", &V::isLayoutScreenDisplayedOnFirstLaunch,
         u"layout-config-first-launch", OnTest},
        {"layoutShowConfigButton", &V::layoutShowConfigButton, u"layout-config-change-viewer-button", OnTest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool onTest = c.reading == OnTest;
        set(c.feature, nullptr);
        EXPECT_EQ((context.get()->*c.test)(), !onTest) << "absent";
        set(c.feature, u"true");
        EXPECT_TRUE((context.get()->*c.test)()) << "true";
        set(c.feature, u"false");
        EXPECT_FALSE((context.get()->*c.test)()) << "false";
        set(c.feature, u"False");
        EXPECT_EQ((context.get()->*c.test)(), !onTest) << "False";
    }
}

TEST_F(FeatureFixture, AnswersAreReadAfreshOnEveryCall) {
    set(u"search", u"false");
    EXPECT_FALSE(context->hasFeatureSearch());
    set(u"search", u"true");
    EXPECT_TRUE(context->hasFeatureSearch());
    set(u"share-apple-id", u"id1");
    EXPECT_EQ(context->getAppIdString(), String(u"id1"));
    set(u"share-apple-id", nullptr);
    EXPECT_EQ(context->getAppIdString(), String(u""));
    EXPECT_FALSE(context->getAppIdString().isNull());
}

TEST_F(FeatureFixture, ListViewForBlankOrListInAnyCase) {
    struct {
        const char16_t* value;
        bool listView;
    } cases[] = {
        {nullptr, true}, {u"", true}, {u"  ", true}, {u"list", true}, {u"LIST", true},
        {u"List", true}, {u"grid", false}, {u"none", false}, {u" list", false},
    };
    for (const auto& c : cases) {
        set(u"book-select", c.value);
        EXPECT_EQ(context->useListView(), c.listView) << (c.value ? String(c.value) : String(u"(absent)"));
    }
}

TEST_F(FeatureFixture, BookListNeedsSelectorTwoBooksAndOneListed) {
    auto bc = addCollection(u"C01");
    auto libCollection = bc->getLibBookCollection();
    ASSERT_TRUE(libCollection);
    auto genesis = libCollection->addBook(u"GEN");
    set(u"book-select", u"grid");
    EXPECT_TRUE(context->disableBookList()) << "one book";

    auto exodus = libCollection->addBook(u"EXO");
    EXPECT_FALSE(context->disableBookList()) << "grid, two selectable books";

    for (const char16_t* off : {u"none", u"None", u"NONE"}) {
        set(u"book-select", off);
        EXPECT_TRUE(context->disableBookList()) << String(off);
    }
    for (const char16_t* on : {u"", u"list"}) {
        set(u"book-select", on);
        EXPECT_FALSE(context->disableBookList()) << String(on);
    }
    set(u"book-select", nullptr);
    EXPECT_FALSE(context->disableBookList()) << "absent";

    // Two books, none of which the selector would list.
    genesis->getFeatures().setValue(u"show-in-book-selector", u"false");
    exodus->getFeatures().setValue(u"show-in-book-selector", u"false");
    EXPECT_TRUE(context->disableBookList()) << "nothing to list";
    exodus->getFeatures().setValue(u"show-in-book-selector", u"true");
    EXPECT_FALSE(context->disableBookList()) << "one listed of two";
}

TEST_F(FeatureFixture, BookListIsOffWithoutAnyCollection) {
    set(u"book-select", u"list");
    EXPECT_TRUE(context->disableBookList());
}

TEST_F(FeatureFixture, TextSizeButtonShowsWhileItHasSomethingToOffer) {
    config().getColorThemes().clear();
    config().addColorTheme(u"Normal", true);
    set(u"text-font-size-slider", u"false");
    set(u"text-line-height-slider", u"false");
    EXPECT_FALSE(context->showTextSizeButton());

    set(u"text-line-height-slider", u"true");
    EXPECT_TRUE(context->showTextSizeButton());
    set(u"text-line-height-slider", nullptr);
    set(u"text-font-size-slider", u"true");
    EXPECT_TRUE(context->showTextSizeButton());

    set(u"text-font-size-slider", nullptr);
    EXPECT_FALSE(context->showTextSizeButton()) << "absent sliders count as off";
    config().addColorTheme(u"Dark");
    EXPECT_TRUE(context->showTextSizeButton()) << "a second theme";
}

TEST_F(FeatureFixture, ToolbarLayoutButtonNeedsSomethingToLayOut) {
    addCollection(u"C01");
    auto& youVersion = library->getYouVersionConfig().getFeatures();
    for (const char16_t* button : {u"true", u"false"}) {
        set(u"layout-config-change-toolbar-button", button);
        youVersion.addOrModify(rizezivor::YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP, u"false");
        EXPECT_FALSE(context->navBarShowConfigButton()) << "one collection, " << String(button).toUtf8();
    }
    set(u"layout-config-change-toolbar-button", u"true");
    youVersion.addOrModify(rizezivor::YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP, u"true");
    EXPECT_TRUE(context->navBarShowConfigButton()) << "one collection, adding Bibles on";
    youVersion.addOrModify(rizezivor::YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP, u"false");

    addCollection(u"C02");
    EXPECT_TRUE(context->navBarShowConfigButton()) << "two collections";
    set(u"layout-config-change-toolbar-button", u"false");
    EXPECT_FALSE(context->navBarShowConfigButton());
    set(u"layout-config-change-toolbar-button", nullptr);
    EXPECT_FALSE(context->navBarShowConfigButton()) << "absent is off";
}

/// A setting of the reader with a stored value; it answers nothing else.
class PlainSetting : public app::Setting {
public:
    PlainSetting(const String& key, const String& value) : Setting(definitionOf(key, value)) { setValue(value); }
    String getString(const String& id) const override { return id; }
    bool configHasFeature(const String&) const override { return false; }
    void configSetFeature(const String&, const String&) override {}
    common::TranslationMappings& getTranslationMappings() override { return mappings; }
    const common::InterfaceLanguages* getInterfaceLanguages() const override { return nullptr; }

private:
    static common::UserPreferenceSetting definitionOf(const String& key, const String& value) {
        common::UserPreferenceSetting definition;
        definition.setKey(key);
        definition.setType(common::UserPreferenceSettingType::CHECKBOX);
        definition.setCategory(u"Notifications");
        definition.setDefaultValue(value);
        return definition;
    }
    common::TranslationMappings mappings;
};

TEST_F(FeatureFixture, OfferedSettingKeepsVerseOfTheDayAndReminderEnabled) {
    using Test = bool (app::Vedodurod::*)() const;
    struct {
        const char* name;
        Test disabled;
        const char16_t* key;
    } cases[] = {
        {"featureVerseOfDayDisabled", &app::Vedodurod::featureVerseOfDayDisabled, u"verse-of-the-day"},
        {"featureDailyReminderDisabled", &app::Vedodurod::featureDailyReminderDisabled, u"daily-reminder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.key, u"false");
        EXPECT_TRUE((context.get()->*c.disabled)()) << "no setting, feature off";
        set(c.key, nullptr);
        EXPECT_TRUE((context.get()->*c.disabled)()) << "no setting, feature absent";
        set(c.key, u"true");
        EXPECT_FALSE((context.get()->*c.disabled)()) << "no setting, feature on";
    }
    // Offered as settings (switched off by the reader even): never disabled, whatever the feature.
    for (const auto& c : cases) {
        context->getUserPreferenceSettings().addSetting(std::make_shared<PlainSetting>(c.key, u"false"));
        set(c.key, u"false");
        EXPECT_FALSE((context.get()->*c.disabled)()) << c.name;
    }
}

TEST_F(FeatureFixture, AudioHighlightFollowsPhrasesUnlessTheReaderSaysNo) {
    EXPECT_TRUE(context->audioHighlightingPhrase()) << "not offered";
    auto setting = std::make_shared<PlainSetting>(u"audio-highlight-phrase", u"false");
    context->getUserPreferenceSettings().addSetting(setting);
    EXPECT_FALSE(context->audioHighlightingPhrase());
    setting->setValue(u"true");
    EXPECT_TRUE(context->audioHighlightingPhrase());
}

TEST_F(FeatureFixture, PlayButtonSizeAndStyleMatchExactlyOrFallBack) {
    struct {
        const char16_t* value;
        common::PlayPauseButtonSize size;
    } sizes[] = {
        {nullptr, common::PlayPauseButtonSize::NORMAL},
        {u"large", common::PlayPauseButtonSize::LARGE},
        {u"normal", common::PlayPauseButtonSize::NORMAL},
        {u"Large", common::PlayPauseButtonSize::NORMAL},
        {u"huge", common::PlayPauseButtonSize::NORMAL},
        {u"", common::PlayPauseButtonSize::NORMAL},
    };
    for (const auto& c : sizes) {
        set(u"audio-play-button-size", c.value);
        EXPECT_EQ(context->getPlayPauseButtonSize(), c.size) << (c.value ? String(c.value) : String(u"(absent)"));
    }
    struct {
        const char16_t* value;
        common::PlayPauseButtonStyle style;
    } styles[] = {
        {nullptr, common::PlayPauseButtonStyle::ARROW},
        {u"filled-circle", common::PlayPauseButtonStyle::FILLED_CIRCLE},
        {u"outline-circle", common::PlayPauseButtonStyle::OUTLINE_CIRCLE},
        {u"arrow", common::PlayPauseButtonStyle::ARROW},
        {u"Filled-Circle", common::PlayPauseButtonStyle::ARROW},
        {u"square", common::PlayPauseButtonStyle::ARROW},
    };
    for (const auto& c : styles) {
        set(u"audio-play-button-style", c.value);
        EXPECT_EQ(context->getPlayPauseButtonStyle(), c.style) << (c.value ? String(c.value) : String(u"(absent)"));
    }
}

}  // namespace
