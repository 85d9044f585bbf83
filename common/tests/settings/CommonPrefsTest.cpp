#include "common/settings/CommonPrefs.h"

#include <gtest/gtest.h>

#include <set>

using common::CommonPrefs;
using common::String;

// Stored preferences are found again only under exactly these texts, misspelt ones included.
TEST(CommonPrefsTest, KeysAreThoseOfStoredPreferences) {
    struct Row {
        const String& constant;
        const char16_t* text;
    };
    const Row rows[] = {
        {CommonPrefs::PREF_CURRENT_FONT_SIZE, u"font-size"},
        {CommonPrefs::PREF_CURRENT_FEED_FONT_SIZE, u"feed-font-size"},
        {CommonPrefs::PREF_CURRENT_LINE_HEIGHT, u"line-height"},
        {CommonPrefs::PREF_CURRENT_COLOR_THEME, u"color-theme"},
        {CommonPrefs::PREF_FONT_CHOICE, u"font"},
        {CommonPrefs::PREF_RESIZE_KEYBOARD, u"resize-keyboard"},
        {CommonPrefs::PREF_SHOW_BORDER, u"show-border"},
        {CommonPrefs::PREF_APP_LAYOUT_DIRECTION, u"app-layout-direction"},
        {CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE, u"audio-auto-download"},
        {CommonPrefs::PREF_AUDIO_ACCESS_METHOD, u"audio-access-method"},
        {CommonPrefs::PREF_VIDEO_ACCESS_METHOD, u"video-access-method"},
        {CommonPrefs::PREF_INTERFACE_LANGUAGE, u"interface-language"},
        {CommonPrefs::PREF_KEEP_SCREEN_ON, u"keep-screen-on"},
        {CommonPrefs::PREF_SHARE_USAGE_DATA, u"share-usage-data"},
        {CommonPrefs::PREF_REGISTERED_USER_ID, u"registered-user-id"},
        {CommonPrefs::PREF_REGISTRATION_SKIP_DATE, u"registration-skip-date"},
        {CommonPrefs::PREF_REGISTRATION_SKIP_TIME, u"registration-skip-time"},
        {CommonPrefs::PREF_SYNC_DATE_TIME, u"sync-time"},
        {CommonPrefs::PREF_ASKED_FOR_NOTIFICATIONS_PERMISSION, u"ask-notitification-permission"},
        {CommonPrefs::PREF_ONBOARDING_COMPLETED, u"onboarding-completed"},
    };
    std::set<String> distinct;
    for (const auto& row : rows) {
        EXPECT_EQ(row.constant, row.text);
        distinct.insert(row.constant);
    }
    EXPECT_EQ(std::size(rows), 20u);
    EXPECT_EQ(distinct.size(), std::size(rows));
}
