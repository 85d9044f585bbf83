/*
 * Checks a list of typed preference entries that are added first and given their key afterwards
 * through the returned handle. Lookup and removal by key pick the same entry, the last one that
 * matches, so duplicate keys behave like a stack.
 */
#include "common/settings/UserPreferenceSettings.h"

#include <gtest/gtest.h>

using common::String;
using common::UserPreferenceSettings;
using common::UserPreferenceSettingType;

TEST(UserPreferenceSettingsTest, AddGivesATypedEntryToFill) {
    UserPreferenceSettings settings;
    auto entry = settings.add(UserPreferenceSettingType::CHECKBOX);
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings.get(0), entry);
    EXPECT_EQ(entry->getType(), UserPreferenceSettingType::CHECKBOX);
    EXPECT_TRUE(entry->getKey().isNull());
    EXPECT_TRUE(entry->getDefaultValue().isNull());
}

TEST(UserPreferenceSettingsTest, KeyLookupAnswersTheLastMatchAndRemovesOnlyThatOne) {
    UserPreferenceSettings settings;
    const String key(u"keep-screen-on");
    auto first = settings.add(UserPreferenceSettingType::CHECKBOX);
    first->setKey(key);
    auto other = settings.add(UserPreferenceSettingType::LIST);
    other->setKey(String(u"font-size"));
    auto second = settings.add(UserPreferenceSettingType::CHECKBOX);
    second->setKey(key);

    EXPECT_EQ(settings.getFromKey(key), second);
    // Keys compare case-sensitively: a capital K alone makes the lookup miss.
    EXPECT_EQ(settings.getFromKey(String(u"Keep-screen-on")), nullptr);
    settings.removeByKey(key);
    EXPECT_EQ(settings.size(), 2);
    // The earlier duplicate is uncovered once the later one is gone.
    EXPECT_EQ(settings.getFromKey(key), first);
    settings.removeByKey(String(u"missing"));
    EXPECT_EQ(settings.size(), 2);
}

TEST(UserPreferenceSettingsTest, BlankKeysReadAsTheEmptyKey) {
    UserPreferenceSettings settings;
    auto nullKey = settings.add(UserPreferenceSettingType::TIME);
    auto spaceKey = settings.add(UserPreferenceSettingType::TIME);
    spaceKey->setKey(String(u" "));
    settings.add(UserPreferenceSettingType::LIST)->setKey(String(u"font"));

    // Both the unset key and the single space read as empty, so the later entry answers.
    EXPECT_EQ(settings.getFromKey(String(u"")), spaceKey);
    // Only stored keys are read this way; a space or null passed to the lookup finds nothing.
    EXPECT_EQ(settings.getFromKey(String(u" ")), nullptr);
    EXPECT_EQ(settings.getFromKey(String()), nullptr);
    settings.removeByKey(String(u""));
    EXPECT_EQ(settings.getFromKey(String(u"")), nullKey);
}
