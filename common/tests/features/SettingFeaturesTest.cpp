/*
 * Covers the list of features offered as settings: what a newly added entry looks like, and how
 * entries change places. The order tests start from a fixed list of four one-letter names and read
 * the result back as one string, so a whole order is compared at once.
 */
#include "common/features/SettingFeatures.h"

#include <gtest/gtest.h>

#include <string>

using common::SettingFeatures;
using common::String;

namespace {

// Joins the names without a separator, which stays readable only because each is a single letter.
std::string names(const SettingFeatures& features) {
    std::string out;
    for (const auto& feature : features) out += feature->getFeatureName().toUtf8();
    return out;
}

SettingFeatures abcd() {
    SettingFeatures features;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) features.add(String(name), String(), String());
    return features;
}

} // namespace

TEST(SettingFeaturesTest, AddMakesEntriesThatStartOff) {
    // An entry made directly starts disabled but may be disabled by choice, and its name is null,
    // not empty.
    common::SettingFeature fresh;
    EXPECT_FALSE(fresh.isEnabled());
    EXPECT_TRUE(fresh.canDisable());
    EXPECT_TRUE(fresh.getFeatureName().isNull());

    SettingFeatures features;
    features.add(String(u"search"), String(u"Settings_Search"), String(u"Settings_Search_Desc"));
    // The last argument sets canDisable and has no effect on the enabled state: both entries start
    // off.
    features.add(String(u"user-accounts"), String(u"Settings_Accounts"), String(u"Settings_Accounts_Desc"), false);
    ASSERT_EQ(features.size(), 2);
    const auto& first = features.get(0);
    EXPECT_EQ(first->getFeatureName(), u"search");
    EXPECT_EQ(first->getNameStringId(), u"Settings_Search");
    EXPECT_EQ(first->getDescriptionStringId(), u"Settings_Search_Desc");
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(first->canDisable());
    EXPECT_FALSE(features.get(1)->canDisable());
    EXPECT_FALSE(features.get(1)->isEnabled());
}

// The target is an index in the list before the move. For 0 to 2, A goes in front of C and gives
// BACD, not BCAD; taking A out first shifts C to index 1, so a downward move has to allow for
// that.
TEST(SettingFeaturesTest, ReorderLandsBeforeTheEntryNamedByTo) {
    struct Case {
        int from;
        int to;
        const char* expected;
    };
    // A target of 4 equals the size and means the end. Moving 1 to 2 changes nothing, because B
    // already stands directly before C.
    const Case cases[] = {
        {0, 2, "BACD"}, {3, 0, "DABC"}, {0, 4, "BCDA"}, {2, 2, "ABCD"}, {1, 2, "ABCD"}, {2, 1, "ACBD"},
    };
    for (const auto& c : cases) {
        SettingFeatures features = abcd();
        features.reorder(c.from, c.to);
        EXPECT_EQ(names(features), c.expected) << c.from << " to " << c.to;
    }
}
