/*
 * Checks which saved choices a new context takes up from the user-defaults store, and what changes
 * to them write back. Most tests follow one path: put values in the fixture's store, build a
 * context with contextOver, start the restoring step, then read the context or the store. Text
 * sizes and the theme come in through loadLibrary, the lower pane's share through
 * restoreLowerPanePercent, and single settings through init_setting. The store outlives the
 * contexts, so table-driven tests empty it before each row. Tests that load the sample publication
 * skip themselves when it is absent.
 */
#include "PrefsTestSupport.h"

#include "context/RizezivorSetting.h"
#include "context/RizezivorSettings.h"
#include "common/settings/UserPreferenceSetting.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"
#include "../support/LogLines.h"

#include "common/lang/Create.h"
#include "common/features/Feature.h"
#include "common/features/Features.h"
#include "platform/core/Value.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using prefstest::PrefsFixture;
using prefstest::SampleCopy;
using prefstest::feature;

// Holds copies of the four values under test, so a result can still be compared after the context
// it was read from has gone.
struct Sizes {
    std::int32_t font;
    std::int32_t lineHeight;
    std::int32_t contents;
    common::String theme;
};

/// Every feature as "name=value;", in list order.
std::string snapshot(const common::Features& features) {
    // Joining the whole list into one string lets a single comparison notice a changed value as
    // well as an added, removed or reordered feature.
    std::string text;
    for (const auto& f : features) text += f->getName().toUtf8() + "=" + f->getValue().toUtf8() + ";";
    return text;
}

// The values are matched to the fields of Sizes by position. Three of them share a type, so
// swapping two here would compile and compare the wrong sizes.
Sizes sizesOf(rizezivor::Config& config) {
    return {config.getFontSize(), config.getLineHeight(), config.getContentsFontSize(), config.getCurrentColorTheme()};
}

class RestoredChoicesTest : public PrefsFixture {
protected:
    /// Loads a fresh context over the sample with the store as the case left it.
    Sizes loadAndRead() {
        // The context lives only for this call, so nothing it holds reaches the next case; the
        // store is the only link between two loads.
        auto context = contextOver(sample.path);
        context->loadLibrary();
        return sizesOf(context->getConfig());
    }

    // Its available flag must be checked before the first load, which is why the test begins with
    // the skip.
    SampleCopy sample;
};

TEST_F(RestoredChoicesTest, SavedSizesAndThemeAreAppliedOnlyWhenOfTheRightKind) {
    if (!sample.available) GTEST_SKIP() << "the sample publication is not in the source tree";
    // The baseline is read before anything is saved. Later rows compare against it instead of
    // fixed numbers, so they hold whatever sizes the sample defines.
    const Sizes base = loadAndRead();
    // The last row expects the fallback theme by its literal name, so the test stops here if the
    // sample's default is a different one.
    ASSERT_EQ(base.theme, common::String(u"Normal"));

    // The limits are widened to 64 bits so that the arithmetic in the rows below cannot overflow:
    // max32 + 1 is 2147483648 and min32 - 1 is -2147483649.
    const auto min32 = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
    const auto max32 = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
    // One row: save fills the emptied store, and check judges the sizes read by the load that
    // follows.
    struct Case {
        const char* what;
        std::function<void(platform::UserDefaults&)> save;
        std::function<void(const Sizes&)> check;
    };
    // The lambdas capture base and the limits by reference, so the table must not outlive this
    // test body.
    const Case cases[] = {
        {"nothing saved keeps the configuration's defaults", [](platform::UserDefaults&) {},
         [&](const Sizes& s) {
             EXPECT_EQ(s.font, base.font);
             EXPECT_EQ(s.lineHeight, base.lineHeight);
             EXPECT_EQ(s.contents, base.contents);
         }},
        {"integers are applied",
         [&](platform::UserDefaults& d) {
             // The offset of 2 makes the saved size differ from the default, so the check cannot
             // pass on an ignored value.
             d.set(u"font-size", platform::Value(base.font + 2));
             d.set(u"line-height", platform::Value(175));
             d.set(u"contents-font-size", platform::Value(base.contents + 1));
             d.set(u"theme", platform::Value(u"Dark"));
         },
         [&](const Sizes& s) {
             EXPECT_EQ(s.font, base.font + 2);
             EXPECT_EQ(s.lineHeight, 175);
             EXPECT_EQ(s.contents, base.contents + 1);
             EXPECT_EQ(s.theme, common::String(u"Dark"));
         }},
        {"numbers stored as text count as nothing saved",
         [&](platform::UserDefaults& d) {
             d.set(u"font-size", platform::Value(u"30"));
             d.set(u"line-height", platform::Value(u"200"));
             d.set(u"contents-font-size", platform::Value(u"30"));
             // The mismatch also runs the other way: an integer where text belongs must leave the
             // theme at its default.
             d.set(u"theme", platform::Value(3));
         },
         [&](const Sizes& s) {
             EXPECT_EQ(s.font, base.font);
             EXPECT_EQ(s.lineHeight, base.lineHeight);
             EXPECT_EQ(s.contents, base.contents);
             EXPECT_EQ(s.theme, base.theme);
         }},
        {"real numbers where integers belong count as nothing saved",
         [&](platform::UserDefaults& d) {
             // 30.0 has an exact integer value and is still ignored; the stored kind decides, not
             // whether the number could be converted.
             d.set(u"font-size", platform::Value(30.0));
             d.set(u"line-height", platform::Value(1.5));
         },
         [&](const Sizes& s) {
             EXPECT_EQ(s.font, base.font);
             EXPECT_EQ(s.lineHeight, base.lineHeight);
         }},
        {"numbers beyond 32 bits count as nothing saved",
         [&](platform::UserDefaults& d) {
             // Cutting these to 32 bits would give believable or odd sizes instead of a refusal:
             // max32 + 1 would wrap to the smallest integer, min32 - 1 to the largest, and max32 *
             // 4 to -4.
             d.set(u"font-size", platform::Value(static_cast<std::int64_t>(max32 + 1)));
             d.set(u"line-height", platform::Value(static_cast<std::int64_t>(min32 - 1)));
             d.set(u"contents-font-size", platform::Value(static_cast<std::int64_t>(max32 * 4)));
         },
         [&](const Sizes& s) {
             EXPECT_EQ(s.font, base.font);
             EXPECT_EQ(s.lineHeight, base.lineHeight);
             EXPECT_EQ(s.contents, base.contents);
         }},
        {"a huge text size is clamped by the configuration, not wrapped",
         [&](platform::UserDefaults& d) { d.set(u"font-size", platform::Value(static_cast<std::int64_t>(max32))); },
         [&](const Sizes& s) { EXPECT_GT(s.font, base.font); }},
        {"a theme the publication does not enable falls back to its default",
         [&](platform::UserDefaults& d) { d.set(u"theme", platform::Value(u"Moonlight")); },
         [&](const Sizes& s) { EXPECT_EQ(s.theme, common::String(u"Normal")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, values would leak between rows: the text saved under contents-font-size by
        // the third row would still be there in the fourth, which saves none.
        defaults.store.removeAll();
        c.save(defaults.store);
        c.check(loadAndRead());
    }
}

// Three rules apply in turn: a value that is not a real number is ignored, a non-finite one is
// ignored too, and what remains is clamped to the two limits. Ignored values leave the share at
// 0.5.
TEST_F(PrefsFixture, LowerPaneShareIsRestoredOnlyFromASaneRealNumber) {
    // Both need a refusal of their own. NaN compares false with either limit, so a clamp made of
    // comparisons could let it through, and infinity would be clamped to the maximum instead of
    // leaving 0.5.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // An empty optional means the key is absent from the store, which differs from a stored
        // value of the wrong kind.
        std::optional<platform::Value> saved;
        double expected;
    };
    const Case cases[] = {
        {"nothing saved", std::nullopt, 0.5},
        {"a saved share", platform::Value(0.3), 0.3},
        {"the share as text", platform::Value(u"0.3"), 0.5},
        {"the share as an integer", platform::Value(1), 0.5},
        {"a share that hides the lower pane", platform::Value(0.0), app::Vedodurod::MinLowerPanePercent},
        {"a negative share", platform::Value(-2.5), app::Vedodurod::MinLowerPanePercent},
        {"a share that hides the upper pane", platform::Value(1.0), app::Vedodurod::MaxLowerPanePercent},
        {"a share far out of range", platform::Value(1e300), app::Vedodurod::MaxLowerPanePercent},
        {"not a number", platform::Value(nan), 0.5},
        {"infinity", platform::Value(inf), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defaults.store.removeAll();
        if (c.saved) defaults.store.set(u"lower-pane-percent", *c.saved);
        prefstest::fs::path none;
        auto context = contextOver(none);
        // The row's value is already in the store here, so this also shows that building a context
        // does not read it: with 0.3 saved the share is still 0.5 until the restore call.
        EXPECT_DOUBLE_EQ(context->getLowerPanePercent(), 0.5) << "a new context starts at one half";
        context->restoreLowerPanePercent();
        // This comparison fails when either side is NaN, so a NaN that slipped through the restore
        // would be caught.
        EXPECT_DOUBLE_EQ(context->getLowerPanePercent(), c.expected);
    }
}

// The second argument decides whether the share is also written to the store; the context itself
// takes the new share either way.
TEST_F(PrefsFixture, LowerPaneShareIsSavedOnlyWhenAsked) {
    auto context = contextOver({});
    context->setLowerPanePercent_percent_setPref(0.7, false);
    EXPECT_DOUBLE_EQ(context->getLowerPanePercent(), 0.7);
    EXPECT_FALSE(defaults.store.get(u"lower-pane-percent")) << "this run only";

    context->setLowerPanePercent_percent_setPref(0.25, true);
    // Asserted, not merely expected, because the next line dereferences the result.
    ASSERT_TRUE(defaults.store.getReal(u"lower-pane-percent"));
    EXPECT_DOUBLE_EQ(*defaults.store.getReal(u"lower-pane-percent"), 0.25);

    // Out-of-range shares are clamped before they are used or saved; a non-finite one is refused.
    context->setLowerPanePercent_percent_setPref(0.99, true);
    EXPECT_DOUBLE_EQ(context->getLowerPanePercent(), app::Vedodurod::MaxLowerPanePercent);
    EXPECT_DOUBLE_EQ(*defaults.store.getReal(u"lower-pane-percent"), app::Vedodurod::MaxLowerPanePercent);
    // The context and the store both hold the maximum from the call before. A refusal must leave
    // both there, neither falling back to 0.5 nor storing the NaN.
    context->setLowerPanePercent_percent_setPref(std::numeric_limits<double>::quiet_NaN(), true);
    EXPECT_DOUBLE_EQ(context->getLowerPanePercent(), app::Vedodurod::MaxLowerPanePercent);
    EXPECT_DOUBLE_EQ(*defaults.store.getReal(u"lower-pane-percent"), app::Vedodurod::MaxLowerPanePercent);

    // Moves this context away from the stored share without saving, so the value the next context
    // restores can only have come from the store.
    context->setLowerPanePercent_percent_setPref(0.4, false);
    auto next = contextOver({});
    next->restoreLowerPanePercent();
    EXPECT_DOUBLE_EQ(next->getLowerPanePercent(), app::Vedodurod::MaxLowerPanePercent) << "the saved share";
}

// Builds a definition as a publication could supply it. The type is a checkbox and the category is
// filled in whatever the key, which lets the timer case show that its category is not carried
// over.
common::UserPreferenceSetting preference(const common::String& key, const common::String& defaultValue) {
    common::UserPreferenceSetting setting;
    setting.setKey(key);
    setting.setType(common::UserPreferenceSettingType::CHECKBOX);
    setting.setTitle(key + u"_Title");
    setting.setCategory(u"Reading");
    setting.setDefaultValue(defaultValue);
    return setting;
}

// Creating a setting has two effects: its value, stored or default, ends up in the store, and the
// feature tied to its key, if there is one, takes the same value.
TEST_F(PrefsFixture, SettingsDriveTheirFeatureFromTheStoredChoice) {
    auto context = contextOver({});
    // This refers into the context's own configuration. One context serves all rows, so feature
    // changes add up from row to row.
    auto& features = context->getConfig().getFeatures();
    struct Case {
        const char* key;
        const char* stored;       // nullptr: nothing stored
        const char* feature;      // nullptr: no feature may change
        const char* expected;     // the stored text and the feature's value
    };
    // In the first row the stored "false" wins over the default, so show-verse-numbers becomes
    // "false". In the second nothing is stored, so the text "default" is written to the store and
    // to book-select.
    const Case cases[] = {
        {"verse-numbers", "false", "show-verse-numbers", "false"},
        {"book-selection", nullptr, "book-select", "default"},
        {"audio-auto-download", "auto", "audio-download-mode", "auto"},
        {"keep-screen-on", "true", nullptr, "true"},
        {"share-usage-data", nullptr, nullptr, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        defaults.store.removeAll();
        if (c.stored) defaults.store.set(common::String::fromUtf8(c.key), platform::Value(common::String::fromUtf8(c.stored)));
        // Taken inside the loop, just before the setting is created, because earlier rows have
        // already changed features in the same list.
        const std::string before = snapshot(features);
        auto setting = app::RizezivorSetting::init_setting(preference(common::String::fromUtf8(c.key), u"default"), context);
        EXPECT_EQ(setting->getKey(), common::String::fromUtf8(c.key));
        // Holds for rows that stored nothing as well: creating the setting writes its default.
        EXPECT_EQ(defaults.store.getText(common::String::fromUtf8(c.key)), common::String::fromUtf8(c.expected));
        if (c.feature) {
            EXPECT_EQ(features.getValue(common::String::fromUtf8(c.feature)), common::String::fromUtf8(c.expected));
        } else {
            EXPECT_EQ(snapshot(features), before) << "no feature changes";
        }
    }
}

TEST_F(PrefsFixture, SettingsWithoutARowOrForTheTimerTouchNothing) {
    auto context = contextOver({});
    const std::string features = snapshot(context->getConfig().getFeatures());
    // The first key is the name of a feature, not of the setting that drives it, and the second
    // differs from a known key only in capitals, so keys must match exactly.
    for (const char16_t* key : {u"audio-download-mode", u"Verse-Numbers", u"no-such-preference"}) {
        SCOPED_TRACE(common::String(key).toUtf8());
        auto setting = app::RizezivorSetting::init_setting(preference(key, u"x"), context);
        // A key that is not offered still yields a setting object, never a null pointer; the empty
        // key is what marks it.
        EXPECT_TRUE(setting->getKey().isEmpty()) << "not offered";
    }
    // The timer is a third outcome: it keeps its key, but neither its category nor its default of
    // 15 is carried into the setting or the store.
    auto timer = app::RizezivorSetting::init_setting(preference(u"audio_timer", u"15"), context);
    EXPECT_EQ(timer->getKey(), common::String(u"audio_timer"));
    EXPECT_TRUE(timer->getCategory().isEmpty());
    // Checked once at the end, so it covers the timer and all three keys of the loop.
    EXPECT_TRUE(defaults.store.keys().empty()) << "nothing stored";
    EXPECT_EQ(snapshot(context->getConfig().getFeatures()), features);
}

TEST_F(PrefsFixture, SettingsOutliveTheirContextHarmlessly) {
    auto context = contextOver({});
    auto setting = app::RizezivorSetting::init_setting(preference(u"verse-numbers", u"true"), context);
    // The shared instance is cleared as well as the test's own pointer, so that the setting cannot
    // reach the context by either way.
    app::Vedodurod::setSharedInstance(nullptr);
    context.reset();
    // With the context gone, a new value must still reach the store, while a question about
    // features is answered with false.
    setting->setValue(u"false");
    EXPECT_EQ(defaults.store.getText(u"verse-numbers"), common::String(u"false"));
    EXPECT_FALSE(setting->configHasFeature(u"show-verse-numbers"));
}

class SettingsModelTest : public PrefsFixture {
protected:
    SampleCopy sample;
    /// Usage-data and keep-screen-on settings offered, with one analytics provider.
    void offerSettings() {
        // Rewrites the sample's features and analytics, so it has to run before loadLibrary reads
        // the publication.
        sample.rewrite(feature("settings-keep-screen-on", "true") + feature("settings-share-usage-data", "true"),
                       "<analytics enabled=\"true\"><analytics-provider type=\"amplitude-analytics\" id=\"amp\">"
                       "<analytics-parameter name=\"api-key\" value=\"k\"/></analytics-provider></analytics>\n");
    }
};

TEST_F(SettingsModelTest, OfferedSettingsAreAddedWithTheirDefaultsStored) {
    if (!sample.available) GTEST_SKIP() << "the sample publication is not in the source tree";
    offerSettings();
    auto context = contextOver(sample.path);
    context->loadLibrary();
    auto& settings = context->getUserPreferenceSettings();
    ASSERT_NE(settings.getSettingByKey(u"keep-screen-on"), nullptr);
    ASSERT_NE(settings.getSettingByKey(u"share-usage-data"), nullptr);
    // The feature value "true" only offers the setting; it is not the setting's own value, which
    // starts and is stored as "false".
    EXPECT_EQ(defaults.store.getText(u"keep-screen-on"), common::String(u"false"));
    EXPECT_EQ(defaults.store.getText(u"share-usage-data"), common::String(u"true"));
}

TEST_F(SettingsModelTest, ASecondLoadListsEachSettingOnce) {
    if (!sample.available) GTEST_SKIP() << "the sample publication is not in the source tree";
    offerSettings();
    auto context = contextOver(sample.path);
    context->loadLibrary();
    const auto& first = context->getUserPreferenceSettings();
    // The counts are copied out as numbers because first is a reference, and the second load may
    // change the model it refers to.
    const int categories = first.numberOfCategories();
    const int inFirst = first.numberOfSettingsInCategory(0);
    context->loadLibrary();
    const auto& second = context->getUserPreferenceSettings();
    EXPECT_EQ(second.numberOfCategories(), categories);
    EXPECT_EQ(second.numberOfSettingsInCategory(0), inFirst);
    // Guards against an empty category, for which the equal counts above would prove nothing.
    EXPECT_GT(inFirst, 0);
}

TEST_F(SettingsModelTest, AContainerAppLeavesOutThePublicationsUsageDataSetting) {
    if (!sample.available) GTEST_SKIP() << "the sample publication is not in the source tree";
    offerSettings();
    // Set before the context is built and loaded, since the load decides which settings to leave
    // out.
    app::ContainerAppSupport::sharedInstance().setContainerApp(true);
    auto context = contextOver(sample.path);
    context->loadLibrary();
    auto& settings = context->getUserPreferenceSettings();
    EXPECT_NE(settings.getSettingByKey(u"keep-screen-on"), nullptr);
    // The container's state is process-wide: when its own definition offers the setting, that
    // one is the only usage-data setting, added after all of the publication's.
    int usageSettings = 0;
    // Overwritten on every step, so after both loops it holds the final setting of the final
    // category.
    std::shared_ptr<app::Setting> last;
    for (int category = 0; category < settings.numberOfCategories(); ++category) {
        for (int i = 0; i < settings.numberOfSettingsInCategory(category); ++i) {
            last = settings.getSetting(category, i);
            if (last->getKey() == common::String(u"share-usage-data")) ++usageSettings;
        }
    }
    const bool own = app::ContainerAppSupport::sharedInstance().optOutPrefSet();
    EXPECT_EQ(usageSettings, own ? 1 : 0);
    if (own) {
        // Compares pointers: the setting found by key must be the very object that ended the list.
        EXPECT_EQ(settings.getSettingByKey(u"share-usage-data"), last);
    }
}

TEST_F(PrefsFixture, ThePreferencesAreNeverWrittenToTheLog) {
    defaults.store.set(u"registered-user-id", platform::Value(u"secret-user-1234"));
    defaults.store.set(u"lower-pane-percent", platform::Value(0.42));
    // Created before the context, so that it is already listening while the context is built,
    // restored and changed.
    LogLines log;
    auto context = contextOver({});
    context->restoreLowerPanePercent();
    context->setLowerPanePercent_percent_setPref(0.33, true);
    // Infinity is refused, so this takes the rejecting path too, where a message about the bad
    // value would be most likely.
    context->setLowerPanePercent_percent_setPref(std::numeric_limits<double>::infinity(), true);
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("secret-user-1234"), std::string::npos) << line;
        EXPECT_EQ(line.find("0.33"), std::string::npos) << line;
        EXPECT_EQ(line.find("0.42"), std::string::npos) << line;
    }
}

}  // namespace
