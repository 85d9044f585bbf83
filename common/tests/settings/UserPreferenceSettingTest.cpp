#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettingType.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

using common::String;
using common::StringList;
using common::UserPreferenceSetting;
using common::UserPreferenceSettingType;

TEST(UserPreferenceSettingTypeTest, ConstantsAndLookups) {
    enumtest::expectConstants<UserPreferenceSettingType>({{"LIST", u"list"},
                                                         {"CHECKBOX", u"checkbox"},
                                                         {"TIME", u"time"},
                                                         {"RESIZE_KEYBOARD", u"resize-keyboard"}});
    for (const char16_t* text : {u"Checkbox", u"CHECKBOX", u" list", u"resize_keyboard", u""}) {
        EXPECT_FALSE(UserPreferenceSettingType::fromString(String(text)).has_value()) << String(text);
    }
    EXPECT_FALSE(UserPreferenceSettingType::fromString(String()).has_value());
    enumtest::expectValueOfFails<UserPreferenceSettingType>("checkbox");
}

TEST(UserPreferenceSettingTest, NewEntryIsAllNull) {
    UserPreferenceSetting setting;
    EXPECT_FALSE(setting.getType().has_value());
    EXPECT_TRUE(setting.getCategory().isNull());
    EXPECT_TRUE(setting.getTitle().isNull());
    EXPECT_TRUE(setting.getKey().isNull());
    EXPECT_TRUE(setting.getDefaultValue().isNull());
    EXPECT_FALSE(setting.getEntries().has_value());
    EXPECT_FALSE(setting.getValues().has_value());
    EXPECT_FALSE(setting.hasValue());
    EXPECT_EQ(setting.getEntry(), u"");
}

TEST(UserPreferenceSettingTest, PresenceTests) {
    UserPreferenceSetting setting;
    setting.setKey(String(u"   "));
    EXPECT_FALSE(setting.hasKey());
    setting.setKey(String(u"keep-screen-on"));
    EXPECT_TRUE(setting.hasKey());

    setting.setCategory(String(u"\t"));
    EXPECT_FALSE(setting.hasCategory());
    setting.setCategory(String(u"Settings_Category_Audio"));
    EXPECT_TRUE(setting.hasCategory());
    setting.setSummary(String(u"\u00a0")); // a no-break space is content
    EXPECT_TRUE(setting.hasSummary());

    setting.setValue(String(u""));
    EXPECT_TRUE(setting.hasValue()) << "an empty value counts as set";
    setting.setValue(true);
    EXPECT_EQ(setting.getValue(), u"true");
    setting.setDefaultValue(false);
    EXPECT_EQ(setting.getDefaultValue(), u"false");
    setting.setDefaultValue(u"100% Portrait, 100% Landscape");
    EXPECT_EQ(setting.getDefaultValue(), u"100% Portrait, 100% Landscape");

    setting.setEntries(StringList{});
    EXPECT_FALSE(setting.hasEntries()) << "an empty array has no entries";
    setting.setValues(StringList{String(u"1")});
    EXPECT_TRUE(setting.hasValues());
    setting.setValues(std::nullopt);
    EXPECT_FALSE(setting.hasValues());
}

TEST(UserPreferenceSettingTest, EntryShownForAStoredValue) {
    UserPreferenceSetting setting;
    setting.setType(UserPreferenceSettingType::LIST);
    EXPECT_EQ(setting.getEntryForValue(String(u"1.0")), u"") << "no values yet";

    setting.setValues(StringList{String(u"0.6"), String(u"1.0"), String(u"1.2"), String(u"1.0")});
    setting.setEntries(StringList{String(u"0.6x"), String(u"Settings_Audio_Speed_Normal"), String(u"1.2x"),
                                  String(u"duplicate")});
    struct Case {
        const char16_t* value;
        const char16_t* entry;
    };
    const Case cases[] = {
        {u"1.0", u"Settings_Audio_Speed_Normal"}, // the first matching value wins
        {u"0.6", u"0.6x"},
        {u"1.1", u""},
        {u"1.0 ", u""},
        {nullptr, u""},
    };
    for (const auto& c : cases) {
        String entry = setting.getEntryForValue(String(c.value));
        EXPECT_EQ(entry, c.entry) << String(c.value);
        EXPECT_FALSE(entry.isNull());
    }

    setting.setEntries(StringList{String(u"0.6x")});
    EXPECT_EQ(setting.getEntryForValue(String(u"1.2")), u"") << "a value beyond the entries";
    setting.setValue(String(u"0.6"));
    EXPECT_EQ(setting.getEntry(), u"0.6x");
}
