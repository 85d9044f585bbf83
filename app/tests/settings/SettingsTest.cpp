#include "FakeSetting.h"

#include <gtest/gtest.h>

using common::String;
using common::UserPreferenceSettingType;
using namespace settingstest;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    ScopedDefaults defaults;
    FakeApp fakeApp;
    FakeSettings settings;

    std::shared_ptr<FakeSetting> make(const String& key, const String& category) {
        return std::make_shared<FakeSetting>(definition(key, UserPreferenceSettingType::CHECKBOX, u"true", category),
                                             app::Setting::FeatureList{{key, u""}}, fakeApp);
    }
};

TEST_F(SettingsTest, CategoriesKeepTheOrderOfFirstAppearance) {
    auto first = make(u"one", u"A");
    auto second = make(u"two", u"B");
    auto third = make(u"three", u"A");
    settings.addSetting(first);
    settings.addSetting(second);
    settings.addSetting(third);

    ASSERT_EQ(settings.numberOfCategories(), 2);
    EXPECT_EQ(settings.getCategoryName(0), u"A");
    EXPECT_EQ(settings.getCategoryName(1), u"B");
    EXPECT_EQ(settings.numberOfSettingsInCategory(0), 2);
    EXPECT_EQ(settings.numberOfSettingsInCategory(1), 1);
    EXPECT_EQ(settings.getSetting(0, 0), first);
    EXPECT_EQ(settings.getSetting(0, 1), third);
    EXPECT_EQ(settings.getSetting(1, 0), second);
}

TEST_F(SettingsTest, PositionsThatNoSettingHasAnswerNone) {
    settings.addSetting(make(u"one", u"A"));
    settings.addSetting(make(u"two", u"B"));

    for (int index : {-1, 2, 99}) {
        EXPECT_EQ(settings.getCategoryName(index), u"") << index;
        EXPECT_FALSE(settings.getCategoryName(index).isNull());
        EXPECT_EQ(settings.numberOfSettingsInCategory(index), 0) << index;
    }
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {0, 1}, {2, 0}, {1, 5}, {100000, 100000}};
    for (const auto& [category, index] : outside) {
        EXPECT_EQ(settings.getSetting(category, index), nullptr) << category << "," << index;
    }

    FakeSettings empty;
    EXPECT_EQ(empty.numberOfCategories(), 0);
    EXPECT_EQ(empty.getSetting(0, 0), nullptr);
    EXPECT_EQ(empty.getCategoryName(0), u"");
}

TEST_F(SettingsTest, GetSettingByKeyFindsTheFirstInCategoryOrder) {
    auto inB = make(u"shared", u"B");
    auto firstInA = make(u"shared", u"A");
    auto other = make(u"other", u"A");
    settings.addSetting(inB);
    settings.addSetting(firstInA);
    settings.addSetting(other);

    EXPECT_EQ(settings.getSettingByKey(u"shared"), inB);
    EXPECT_EQ(settings.getSettingByKey(u"other"), other);
    EXPECT_EQ(settings.getSettingByKey(u"missing"), nullptr);
    EXPECT_EQ(settings.getSettingByKey(u"SHARED"), nullptr);
}

TEST_F(SettingsTest, SettingsWithoutACategoryShareTheEmptyOneAndANullSettingIsRefused) {
    LogLines log;
    auto noCategory = std::make_shared<FakeSetting>(
        definition(u"k", UserPreferenceSettingType::CHECKBOX, u"true", nullptr), app::Setting::FeatureList{{u"k", u""}},
        fakeApp);
    auto emptyCategory = make(u"j", u"");
    settings.addSetting(noCategory);
    settings.addSetting(nullptr);
    settings.addSetting(emptyCategory);

    ASSERT_EQ(settings.numberOfCategories(), 1);
    EXPECT_EQ(settings.numberOfSettingsInCategory(0), 2);
    EXPECT_EQ(settings.getCategoryName(0), u"");
    EXPECT_TRUE(log.anyContains("null setting"));
}

} // namespace
