/*
 * Pins the text of the shared feature-name constants against a table of literals. One loop feeds
 * two kinds of check: each constant is compared with its literal, and the same constants are
 * gathered into a set. After the loop, the set's size is compared with the table's, which shows
 * whether two rows carry the same text. The expected row count is written out as a number, so the
 * table cannot grow or shrink unnoticed.
 */
#include "common/features/CommonFeatureName.h"

#include <gtest/gtest.h>

#include <set>

using common::CommonFeatureName;
using common::String;

// The texts are the vocabulary of app definition files: a changed letter silently switches a
// feature off in every publication, so each one is pinned, wording quirks included.
TEST(CommonFeatureNameTest, TextsAreThoseOfTheAppDefinitionFile) {
    // One expectation: the constant as the library defines it and the text it must hold. The
    // literals are typed out here and not derived from the constant names, because the two often
    // differ.
    struct Row {
        // A reference, so a row looks at the library's own object and makes no copy; the constant
        // has to outlive the table.
        const String& constant;
        // The text can't be worked out from the constant's name. AUDIO_SEARCH_ALL_FOLDERS is just
        // audio-search-all, VIDEO_ALLOW_FULL_SCREEN writes fullscreen as one word,
        // VIDEO_USE_FULL_WIDTH becomes video-full-screen-width, and the two USER_ACCOUNTS deletion
        // addresses begin with the singular user-account. The splash screen names ending in
        // ANDROID have no platform suffix in their text, while the IOS ones end in -ios.
        const char16_t* text;
    };
    // A new constant needs a row here and a higher count below. Renaming a constant in code is
    // harmless as long as its text stays, whereas editing a text on the right changes which entry
    // of a definition file the feature answers to.
    const Row rows[] = {
        {CommonFeatureName::APP_LAYOUT_DIRECTION, u"app-layout-direction"},
        {CommonFeatureName::SECURITY_PREVENT_SCREENSHOTS, u"security-prevent-screenshots"},
        {CommonFeatureName::AUDIO_SEARCH_ALL_FOLDERS, u"audio-search-all"},
        {CommonFeatureName::AUDIO_STORAGE_LOCATION, u"audio-storage-location"},
        {CommonFeatureName::AUDIO_STORAGE_LOCATION_WEBM, u"audio-storage-location-webm"},
        {CommonFeatureName::AUDIO_SPEED, u"audio-speed"},
        {CommonFeatureName::AUDIO_DOWNLOAD_MODE, u"audio-download-mode"},
        {CommonFeatureName::AUDIO_NO_MEDIA_FILE, u"audio-no-media-file"},
        {CommonFeatureName::AUDIO_ACCESS_METHOD, u"audio-access-method"},
        {CommonFeatureName::AUDIO_DOWNLOAD_MANAGER, u"audio-download-manager"},
        {CommonFeatureName::VIDEO_ALLOW_FULL_SCREEN, u"video-allow-fullscreen"},
        {CommonFeatureName::VIDEO_SHOW_TITLES, u"video-show-titles"},
        {CommonFeatureName::VIDEO_USE_FULL_WIDTH, u"video-full-screen-width"},
        {CommonFeatureName::VIDEO_YOUTUBE_RELATED_SAME_CHANNEL, u"video-youtube-related-same-channel"},
        {CommonFeatureName::VIDEO_ACCESS_METHOD, u"video-access-method"},
        {CommonFeatureName::VIDEO_STORAGE_LOCATION, u"video-storage-location"},
        {CommonFeatureName::SEARCH, u"search"},
        {CommonFeatureName::SEARCH_INPUT_BUTTONS, u"search-input-buttons"},
        {CommonFeatureName::SEARCH_WHOLE_WORDS_SHOW, u"search-whole-words-show"},
        {CommonFeatureName::SEARCH_ACCENTS_SHOW, u"search-accents-show"},
        {CommonFeatureName::SEARCH_WHOLE_WORDS_DEFAULT, u"search-whole-words-default"},
        {CommonFeatureName::SEARCH_ACCENTS_DEFAULT, u"search-accents-default"},
        {CommonFeatureName::SEARCH_ACCENTS_TO_REMOVE, u"search-accents-to-remove"},
        {CommonFeatureName::SPLASH_SCREEN_ANDROID, u"splash-screen"},
        {CommonFeatureName::SPLASH_SCREEN_DURATION_ANDROID, u"splash-screen-duration"},
        {CommonFeatureName::SPLASH_SCREEN_IOS, u"splash-screen-ios"},
        {CommonFeatureName::SPLASH_SCREEN_DURATION_IOS, u"splash-screen-duration-ios"},
        {CommonFeatureName::PINCH_ZOOM, u"pinch-zoom"},
        {CommonFeatureName::FULL_SCREEN_DOUBLE_TAP, u"full-screen-double-tap"},
        {CommonFeatureName::NUMERALS_TYPE, u"numerals-type"},
        {CommonFeatureName::INPUT_BUTTONS, u"input-buttons"},
        {CommonFeatureName::TEXT_SELECT_LONG_CLICK, u"text-select-long-click"},
        {CommonFeatureName::TEXT_FONT_SIZE_SLIDER, u"text-font-size-slider"},
        {CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER, u"text-line-height-slider"},
        {CommonFeatureName::SHOW_BORDER, u"show-border"},
        {CommonFeatureName::SHOW_SINGLE_BORDER_AROUND_TWO_PANES, u"show-single-border-two-panes"},
        {CommonFeatureName::SHOW_ILLUSTRATIONS, u"show-illustrations"},
        {CommonFeatureName::RESIZE_KEYBOARD, u"resize-keyboard"},
        {CommonFeatureName::RESIZE_ILLUSTRATIONS, u"resize-illustrations"},
        {CommonFeatureName::RESIZE_ILLUSTRATIONS_WIDTH, u"resize-illustrations-width"},
        {CommonFeatureName::ZOOM_ILLUSTRATIONS, u"zoom-illustrations"},
        {CommonFeatureName::BACKGROUNDS_CROP, u"backgrounds-crop"},
        {CommonFeatureName::BACKGROUNDS_RESIZE, u"backgrounds-resize"},
        {CommonFeatureName::BACKGROUNDS_RESIZE_WIDTH, u"backgrounds-resize-width"},
        {CommonFeatureName::ONBOARDING_IMAGES_RESIZE, u"onboarding-images-resize"},
        {CommonFeatureName::ONBOARDING_IMAGES_RESIZE_WIDTH, u"onboarding-images-resize-width"},
        {CommonFeatureName::ONBOARDING_SHOW_IN_NAVIGATION_DRAWER, u"onboarding-show-in-navigation-drawer"},
        {CommonFeatureName::LOCK_ORIENTATION, u"lock-orientation"},
        {CommonFeatureName::TEXT_SIZE_MIN, u"text-size-min"},
        {CommonFeatureName::TEXT_SIZE_MAX, u"text-size-max"},
        {CommonFeatureName::SHARE_APP_LINK, u"share-app-link"},
        {CommonFeatureName::SHARE_DOWNLOAD_APP_LINK, u"share-download-app-link"},
        {CommonFeatureName::SHARE_DOWNLOAD_APP_LINK_URL, u"share-download-app-link-url"},
        {CommonFeatureName::SHARE_APK_FILE, u"share-apk-file"},
        {CommonFeatureName::SHARE_APPLE_APP_LINK, u"share-apple-app-link"},
        {CommonFeatureName::SHARE_APPLE_ID, u"share-apple-id"},
        {CommonFeatureName::USER_ACCOUNTS, u"user-accounts"},
        {CommonFeatureName::USER_ACCOUNTS_DATA_DELETION_URL, u"user-account-data-deletion-url"},
        {CommonFeatureName::USER_ACCOUNTS_ACCOUNT_DELETION_URL, u"user-account-account-deletion-url"},
        {CommonFeatureName::SETTINGS_INTERFACE_LANGUAGE, u"settings-interface-language"},
        {CommonFeatureName::SETTINGS_AUDIO_DOWNLOAD_MODE, u"settings-audio-download-mode"},
        {CommonFeatureName::SETTINGS_AUDIO_ACCESS_METHOD, u"settings-audio-access-method"},
        {CommonFeatureName::SETTINGS_VIDEO_ACCESS_METHOD, u"settings-video-access-method"},
        {CommonFeatureName::SETTINGS_APP_LAYOUT_DIRECTION, u"settings-app-layout-direction"},
        {CommonFeatureName::SETTINGS_SHOW_BORDER, u"settings-show-border"},
        {CommonFeatureName::SETTINGS_KEEP_SCREEN_ON, u"settings-keep-screen-on"},
        {CommonFeatureName::SETTINGS_RESIZE_KEYBOARD, u"settings-resize-keyboard"},
        {CommonFeatureName::SETTINGS_SHARE_USAGE_DATA, u"settings-share-usage-data"},
    };
    // Collects the texts by value, so equal texts fall together even when they come from different
    // constants.
    std::set<String> distinct;
    // The checks in the loop are EXPECT and not ASSERT, so one wrong text does not hide others
    // further down the table.
    for (const auto& row : rows) {
        EXPECT_EQ(row.constant, row.text);
        // The constant goes in, not the expected literal, so the uniqueness check below is about
        // what the library really holds.
        distinct.insert(row.constant);
    }
    // Catches a row that was deleted or added without thought. It counts rows of this table only,
    // so a constant that is declared but has no row here does not make it fail.
    EXPECT_EQ(std::size(rows), 68u);
    // Two constants with one text would make two features share a single setting. If two of the 68
    // rows held the same text, the set would have 67 entries and this would fail, even though both
    // rows might match their literals.
    EXPECT_EQ(distinct.size(), std::size(rows));
}
