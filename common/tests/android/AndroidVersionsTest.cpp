#include "common/android/AndroidPermission.h"
#include "common/android/AndroidVersions.h"

#include <gtest/gtest.h>

using common::AndroidPermission;
using common::AndroidVersions;
using common::String;

TEST(AndroidVersionsTest, VersionNumberOfALevel) {
    const std::pair<int, const char16_t*> known[] = {
        {1, u"1.0"}, {20, u"L"}, {21, u"5.0"}, {32, u"12L"}, {36, u"16"}, {37, u"17"},
    };
    for (auto [api, version] : known) {
        EXPECT_EQ(AndroidVersions::getAndroidVersionFromApi(api), String(version)) << api;
    }
    for (int api : {0, 38, -21}) {
        EXPECT_TRUE(AndroidVersions::getAndroidVersionFromApi(api).isNull()) << api;
    }
}

TEST(AndroidVersionsTest, TableAndConstants) {
    static_assert(AndroidVersions::LATEST_VERSION == 36);
    static_assert(AndroidVersions::ANDROID_17 == 37);
    static_assert(AndroidVersions::LOLLIPOP == 21 && AndroidVersions::KITKAT == 19);
    // One row per level from 1 to 37; code names stop at Pie.
    for (std::size_t i = 0; i < AndroidVersions::API_NAMES.size(); ++i) {
        EXPECT_EQ(String(AndroidVersions::API_NAMES[i][0]), String::number(static_cast<long long>(i + 1)));
        EXPECT_EQ(AndroidVersions::API_NAMES[i][2].empty(), i + 1 >= 29) << i + 1;
    }
}

TEST(AndroidPermissionTest, LooksUpByPermissionTextOrConstantName) {
    EXPECT_EQ(AndroidPermission::fromString(String(u"android.permission.INTERNET")), AndroidPermission::INTERNET);
    EXPECT_FALSE(AndroidPermission::fromString(String(u"INTERNET")).has_value());
    EXPECT_FALSE(AndroidPermission::fromString(String(u"android.permission.internet")).has_value());
    EXPECT_FALSE(AndroidPermission::fromString(String()).has_value());
    EXPECT_EQ(AndroidPermission::valueOf("INTERNET"), AndroidPermission::INTERNET);
    EXPECT_THROW(AndroidPermission::valueOf("android.permission.INTERNET"), common::InvalidArgumentException);
    ASSERT_EQ(AndroidPermission::values().size(), 13u);
    EXPECT_EQ(AndroidPermission::values()[12], AndroidPermission::WAKE_LOCK);
    EXPECT_EQ(AndroidPermission::WAKE_LOCK.getText(), u"android.permission.WAKE_LOCK");
}
