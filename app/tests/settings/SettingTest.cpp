#include "FakeSetting.h"

#include "common/settings/CommonPrefs.h"

#include <gtest/gtest.h>

using app::Setting;
using common::String;
using common::UserPreferenceSettingType;
using namespace settingstest;

namespace {

class SettingTest : public ::testing::Test {
protected:
    ScopedDefaults defaults;
    FakeApp fakeApp;

    std::optional<platform::Value> stored(const String& key) const { return defaults.store.get(key); }
};

TEST_F(SettingTest, FirstBuildStoresTheDefaultAndPushesItThenLaterBuildsUseTheStoredText) {
    const auto def = definition(u"red-letters", UserPreferenceSettingType::CHECKBOX, u"true");

    FakeSetting first(def, {{u"red-letters", u"red-letters-feature"}}, fakeApp);
    EXPECT_EQ(stored(u"red-letters"), platform::Value(u"true"));
    ASSERT_EQ(fakeApp.pushes.size(), 1u);
    EXPECT_EQ(fakeApp.pushes[0], std::make_pair(String(u"red-letters-feature"), String(u"true")));

    first.setBooleanValue(false);
    fakeApp.pushes.clear();
    FakeSetting second(def, {{u"red-letters", u"red-letters-feature"}}, fakeApp);
    EXPECT_EQ(second.getValue(), u"false");
    ASSERT_EQ(fakeApp.pushes.size(), 1u);
    EXPECT_EQ(fakeApp.pushes[0].second, u"false");
}

TEST_F(SettingTest, AnObjectOfAnotherKindUnderTheKeyIsReplacedByTheDefaultText) {
    const platform::Value others[] = {platform::Value(true), platform::Value(1), platform::Value(2.5),
                                      platform::Value(platform::ValueList{platform::Value(u"false")})};
    for (const auto& other : others) {
        SCOPED_TRACE(static_cast<int>(other.kind()));
        defaults.store.set(u"red-letters", other);
        fakeApp.pushes.clear();
        const auto def = definition(u"red-letters", UserPreferenceSettingType::CHECKBOX, u"false");
        FakeSetting setting(def, {{u"red-letters", u"f"}}, fakeApp);
        EXPECT_EQ(stored(u"red-letters"), platform::Value(u"false"));
        EXPECT_EQ(fakeApp.pushes, (std::vector<std::pair<String, String>>{{u"f", u"false"}}));
    }
}

TEST_F(SettingTest, GetValueTreatsAnythingButTextAsAbsent) {
    const auto def = definition(u"audio-speed", UserPreferenceSettingType::LIST, u"1.0");
    FakeSetting setting(def, fakeApp);
    EXPECT_EQ(setting.getValue(), u"");
    defaults.store.set(u"audio-speed", platform::Value(1.0));
    EXPECT_EQ(setting.getValue(), u"");
    EXPECT_FALSE(setting.getValue().isNull());
    defaults.store.set(u"audio-speed", platform::Value(u"1.5"));
    EXPECT_EQ(setting.getValue(), u"1.5");
}

TEST_F(SettingTest, AKeyMissingFromTheFeatureTableGivesABlankSettingThatLeavesTheStoreAlone) {
    auto def = definition(u"red-letters", UserPreferenceSettingType::LIST, u"a");
    def.setSummary(u"Red_Summary");
    def.setEntries(common::StringList{u"A"});
    def.setValues(common::StringList{u"a"});

    FakeSetting setting(def, {{u"other-key", u"f"}}, fakeApp);
    EXPECT_EQ(setting.getKey(), u"");
    EXPECT_EQ(setting.getCategory(), u"");
    EXPECT_EQ(setting.getType(), u"");
    EXPECT_EQ(setting.getTitle(), u"T:");
    EXPECT_EQ(setting.getSummary(), std::optional<String>(u"T:Red_Summary"));
    EXPECT_EQ(setting.numEntries(), 0);
    EXPECT_TRUE(defaults.store.keys().empty());
    EXPECT_TRUE(fakeApp.pushes.empty());

    setting.setValue(u"b");
    EXPECT_TRUE(defaults.store.keys().empty());
    EXPECT_EQ(setting.getValue(), u"");
}

TEST_F(SettingTest, TheFormWithoutAFeatureTableNeverTouchesTheStore) {
    auto def = definition(u"audio-speed", UserPreferenceSettingType::LIST, u"1.0");
    def.setEntries(common::StringList{u"Normal", u"Fast"});
    def.setValues(common::StringList{u"1.0", u"1.5"});

    FakeSetting setting(def, fakeApp);
    EXPECT_TRUE(defaults.store.keys().empty());
    EXPECT_EQ(setting.getKey(), u"audio-speed");
    EXPECT_EQ(setting.getType(), u"list");
    EXPECT_EQ(setting.getTitle(), u"T:audio-speed_Title");
    EXPECT_EQ(setting.getCategory(), u"");
    EXPECT_EQ(setting.getSummary(), std::nullopt);
    EXPECT_EQ(setting.numEntries(), 2);

    // Without a feature, a stored value goes to the store only.
    setting.setValue(u"1.5");
    EXPECT_EQ(stored(u"audio-speed"), platform::Value(u"1.5"));
    EXPECT_TRUE(fakeApp.pushes.empty());
}

TEST_F(SettingTest, AKeyWithAnEmptyFeatureNameStoresButPushesNothing) {
    const auto def = definition(u"keep-screen-on", UserPreferenceSettingType::CHECKBOX, u"false");
    FakeSetting setting(def, {{u"keep-screen-on", u""}}, fakeApp);
    setting.setBooleanValue(true);
    EXPECT_EQ(stored(u"keep-screen-on"), platform::Value(u"true"));
    EXPECT_TRUE(setting.getBooleanValue());
    EXPECT_TRUE(fakeApp.pushes.empty());
}

TEST_F(SettingTest, ADefinitionWithoutADefaultLeavesTheSettingUnsetAndSaysSo) {
    LogLines log;
    auto def = definition(u"red-letters", UserPreferenceSettingType::CHECKBOX, nullptr);
    FakeSetting setting(def, {{u"red-letters", u"f"}}, fakeApp);
    EXPECT_EQ(stored(u"red-letters"), std::nullopt);
    EXPECT_TRUE(fakeApp.pushes.empty());
    EXPECT_TRUE(log.anyContains("red-letters"));
}

TEST_F(SettingTest, BooleanValueIsTrueOnlyForTheExactTextTrue) {
    const auto def = definition(u"red-letters", UserPreferenceSettingType::CHECKBOX, u"false");
    FakeSetting setting(def, {{u"red-letters", u"f"}}, fakeApp);
    const std::pair<platform::Value, bool> cases[] = {
        {platform::Value(u"true"), true},   {platform::Value(u"TRUE"), false}, {platform::Value(u"True"), false},
        {platform::Value(u"1"), false},     {platform::Value(u""), false},     {platform::Value(u" true"), false},
        {platform::Value(true), false},     {platform::Value(1), false},
    };
    for (const auto& [value, expected] : cases) {
        defaults.store.set(u"red-letters", value);
        EXPECT_EQ(setting.getBooleanValue(), expected) << setting.getValue();
    }
}

TEST_F(SettingTest, ValueStringOfAListShowsTheEntryOfTheFirstEqualValue) {
    auto def = definition(u"audio-speed", UserPreferenceSettingType::LIST, u"1.0");
    // "1.0" twice: the first entry wins. Entries are one short, so the last value has no entry.
    def.setEntries(common::StringList{u"Normal", u"Fast", u"Normal again"});
    def.setValues(common::StringList{u"1.0", u"1.5", u"1.0", u"2.0"});
    FakeSetting setting(def, {{u"audio-speed", u"speed"}}, fakeApp);

    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"1.0", u"T:Normal"}, {u"1.5", u"T:Fast"}, {u"3.0", u""}, {u"", u""}, {u"2.0", u""},
    };
    for (const auto& [value, shown] : cases) {
        setting.setValue(value);
        EXPECT_EQ(setting.getValueString(), shown) << String(value);
    }
}

TEST_F(SettingTest, ValueStringOfOtherTypesIsTheStoredText) {
    auto def = definition(u"reminder", UserPreferenceSettingType::TIME, u"07:30");
    def.setEntries(common::StringList{u"Morning"});
    def.setValues(common::StringList{u"07:30"});
    FakeSetting setting(def, {{u"reminder", u""}}, fakeApp);
    EXPECT_EQ(setting.getValueString(), u"07:30");
}

TEST_F(SettingTest, GetEntryPairsTheTranslatedEntryWithItsValueAndRefusesOtherIndexes) {
    auto def = definition(u"audio-speed", UserPreferenceSettingType::LIST, u"1.0");
    def.setEntries(common::StringList{u"Normal", u"Fast", u"Fastest"});
    def.setValues(common::StringList{u"1.0", u"1.5"});
    FakeSetting setting(def, {{u"audio-speed", u""}}, fakeApp);

    EXPECT_EQ(setting.numEntries(), 3);
    const auto entry = setting.getEntry(1);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->entry, u"T:Fast");
    EXPECT_EQ(entry->value, u"1.5");
    for (int index : {-1, 2, 3, 1000}) EXPECT_FALSE(setting.getEntry(index).has_value()) << index;
}

TEST_F(SettingTest, SummaryAndTitleAreTranslatedAndABlankSummaryCountsAsNone) {
    auto def = definition(u"red-letters", UserPreferenceSettingType::CHECKBOX, u"true");
    def.setSummary(u"Red_Summary");
    FakeSetting withSummary(def, {{u"red-letters", u""}}, fakeApp);
    EXPECT_EQ(withSummary.getTitle(), u"T:red-letters_Title");
    EXPECT_EQ(withSummary.getSummary(), std::optional<String>(u"T:Red_Summary"));
    EXPECT_EQ(withSummary.getCategory(), u"Reading");

    def.setSummary(u"  ");
    FakeSetting blankSummary(def, {{u"red-letters", u""}}, fakeApp);
    EXPECT_EQ(blankSummary.getSummary(), std::nullopt);
}

// ---- Interface language ----

class InterfaceLanguageTest : public SettingTest {
protected:
    const String key = common::CommonPrefs::PREF_INTERFACE_LANGUAGE;
    std::unique_ptr<FakeSetting> build(const String& defaultValue = u"") {
        return std::make_unique<FakeSetting>(definition(key, UserPreferenceSettingType::LIST, defaultValue),
                                             app::Setting::FeatureList{{key, u"unused-feature"}}, fakeApp);
    }
};

TEST_F(InterfaceLanguageTest, DeviceLanguagesAreTriedWholeThenByTheirFirstPart) {
    fakeApp.offerLanguages({u"en", u"pt"});
    fakeApp.deviceLanguages = {u"pt-BR", u"en"};
    fakeApp.mappings.setLanguage(u"fr");

    auto setting = build();
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"pt");
    EXPECT_EQ(stored(key), platform::Value(u"pt"));
    // The interface language never goes to a configuration feature.
    EXPECT_TRUE(fakeApp.pushes.empty());
}

TEST_F(InterfaceLanguageTest, AWholeTagMatchIsStoredAsTried) {
    fakeApp.offerLanguages({u"pt", u"pt-BR"});
    fakeApp.deviceLanguages = {u"de", u"pt-BR"};
    auto setting = build();
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"pt-BR");
    EXPECT_EQ(stored(key), platform::Value(u"pt-BR"));
}

TEST_F(InterfaceLanguageTest, NoMatchingDeviceLanguageKeepsTheStoredValueAndTheMappings) {
    fakeApp.offerLanguages({u"en"});
    fakeApp.deviceLanguages = {u"de-AT", u"", u"fr"};
    fakeApp.mappings.setLanguage(u"en");
    auto setting = build(u"x-default");
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"en");
    EXPECT_EQ(stored(key), platform::Value(u"x-default"));
}

TEST_F(InterfaceLanguageTest, AReaderChoiceIsAppliedDirectlyWhenTheFeatureAllowsIt) {
    fakeApp.features[u"settings-interface-language"] = u"true";
    fakeApp.offerLanguages({u"en", u"pt"});
    fakeApp.deviceLanguages = {u"pt"};
    defaults.store.set(key, platform::Value(u"en"));

    auto setting = build();
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"en");
    EXPECT_EQ(stored(key), platform::Value(u"en"));

    setting->setValue(u"pt");
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"pt");
}

TEST_F(InterfaceLanguageTest, TheDefaultIsNotAReaderChoiceSoTheDeviceLanguageWins) {
    fakeApp.features[u"settings-interface-language"] = u"true";
    fakeApp.offerLanguages({u"en", u"pt"});
    fakeApp.deviceLanguages = {u"pt"};
    auto setting = build(u"en");
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"pt");
    EXPECT_EQ(stored(key), platform::Value(u"pt"));
}

TEST_F(InterfaceLanguageTest, ABlankChoiceIsStoredAndFallsBackToTheDeviceLanguage) {
    fakeApp.features[u"settings-interface-language"] = u"true";
    fakeApp.offerLanguages({u"en", u"pt"});
    fakeApp.mappings.setLanguage(u"en");
    auto setting = build(u"en");

    // No device language matches: the blank text stays stored and the mappings keep theirs.
    fakeApp.deviceLanguages = {u"de"};
    setting->setValue(u"  ");
    EXPECT_EQ(stored(key), platform::Value(u"  "));
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"en");

    fakeApp.deviceLanguages = {u"pt-PT"};
    setting->setValue(u"");
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"pt");
    EXPECT_EQ(stored(key), platform::Value(u"pt"));
}

TEST_F(InterfaceLanguageTest, NotFollowingTheSystemLanguageKeepsTheMappingsLanguage) {
    fakeApp.offerLanguages({u"pt"});
    fakeApp.languages->setUseSystemLanguageAsDefault(false);
    fakeApp.deviceLanguages = {u"pt"};
    fakeApp.mappings.setLanguage(u"en");
    auto setting = build(u"");
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"en");
    EXPECT_EQ(stored(key), platform::Value(u""));
}

TEST_F(InterfaceLanguageTest, MissingInterfaceLanguagesAreLoggedNotFatal) {
    LogLines log;
    fakeApp.deviceLanguages = {u"pt"};
    fakeApp.mappings.setLanguage(u"en");
    auto setting = build(u"");
    EXPECT_EQ(fakeApp.mappings.getLanguage(), u"en");
    EXPECT_TRUE(log.anyContains("no interface languages"));
    EXPECT_FALSE(setting->setInterfaceLanguagePreferenceToFirstMatch(nullptr));
}

TEST(PreferredLanguagesTest, LocaleNamesBecomeLanguageTagsInPreferenceOrder) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        common::StringList expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, "C.UTF-8", {}},
        {nullptr, nullptr, nullptr, "POSIX", {}},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", {u"pt-BR"}},
        {nullptr, nullptr, nullptr, "sr_RS@latin", {u"sr-RS"}},
        {"pt_BR:pt:en", nullptr, nullptr, "de_DE.UTF-8", {u"pt-BR", u"pt", u"en", u"de-DE"}},
        {"fr::fr", "", "es_MX.UTF-8", "de_DE.UTF-8", {u"fr", u"es-MX"}},
        {"", "en_GB.UTF-8", "es_MX.UTF-8", nullptr, {u"en-GB"}},
        {"en", nullptr, nullptr, "en", {u"en"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Setting::preferredLanguagesFrom(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.language ? c.language : "(unset)") << " / " << (c.lang ? c.lang : "(unset)");
    }
}

} // namespace
