// The libraries keep four yes/no readings of text apart on purpose; this table pins them
// side by side so that none drifts towards another.

#include "common/appdef/Values.h"
#include "common/features/Feature.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

using common::String;

// Sends each text through all four readers, so one row shows where they part. Merging two of them
// into a shared helper would fail at least one row.
TEST(TruthRulesTest, FeatureSettingTextAndValuesRulesStayDistinct) {
    struct Case {
        const char16_t* text; // nullptr stands for a null text
        bool feature;         // Feature::getBooleanValue
        bool setting;         // UserPreferenceSetting::getBooleanValue
        bool fromString;      // StringUtils::getBooleanFromString, default false
        bool values;          // Values::getBoolean, default false
    };
    // The setting column accepts true in any letter case and nothing else, and the last column
    // accepts only the exact lower-case word. The third adds yes in any case; the feature column
    // adds 1, on and yes in lower case only. No reader trims, so " true" is false everywhere.
    const Case cases[] = {
        {u"true", true, true, true, true},
        {u"TRUE", true, true, true, false},
        {u"True", true, true, true, false},
        {u"1", true, false, false, false},
        {u"on", true, false, false, false},
        {u"yes", true, false, true, false},
        {u"Yes", false, false, true, false},
        {u"YES", false, false, true, false},
        {u"On", false, false, false, false},
        {u"ON", false, false, false, false},
        {u"false", false, false, false, false},
        {u"0", false, false, false, false},
        {u"no", false, false, false, false},
        {u" true", false, false, false, false},
        {u"true ", false, false, false, false},
        {u"", false, false, false, false},
        {nullptr, false, false, false, false},
    };
    const String key(u"key");
    for (const auto& c : cases) {
        const String text(c.text);
        SCOPED_TRACE(text);

        common::Feature feature(key, text);
        EXPECT_EQ(feature.getBooleanValue(), c.feature);

        // A fresh object for each row, so no value carries over from the row before.
        common::UserPreferenceSetting setting;
        setting.setValue(text);
        EXPECT_EQ(setting.getBooleanValue(), c.setting);

        // With false as the default, a false in this column covers both a plain no and a text that
        // is not recognised.
        EXPECT_EQ(common::StringUtils::getBooleanFromString(text, false), c.fromString);

        common::Values values;
        values.putString(key, text);
        EXPECT_EQ(values.getBoolean(key, false), c.values);
    }
}
