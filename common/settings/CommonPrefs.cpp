#include "common/settings/CommonPrefs.h"

namespace common {

const String CommonPrefs::PREF_CURRENT_FONT_SIZE(u"font-size");
const String CommonPrefs::PREF_CURRENT_FEED_FONT_SIZE(u"feed-font-size");
const String CommonPrefs::PREF_CURRENT_LINE_HEIGHT(u"line-height");
const String CommonPrefs::PREF_CURRENT_COLOR_THEME(u"color-theme");
const String CommonPrefs::PREF_FONT_CHOICE(u"font");
const String CommonPrefs::PREF_RESIZE_KEYBOARD(u"resize-keyboard");
const String CommonPrefs::PREF_SHOW_BORDER(u"show-border");
const String CommonPrefs::PREF_APP_LAYOUT_DIRECTION(u"app-layout-direction");
const String CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE(u"audio-auto-download");
const String CommonPrefs::PREF_AUDIO_ACCESS_METHOD(u"audio-access-method");
const String CommonPrefs::PREF_VIDEO_ACCESS_METHOD(u"video-access-method");
const String CommonPrefs::PREF_INTERFACE_LANGUAGE(u"interface-language");
const String CommonPrefs::PREF_KEEP_SCREEN_ON(u"keep-screen-on");
const String CommonPrefs::PREF_SHARE_USAGE_DATA(u"share-usage-data");
const String CommonPrefs::PREF_REGISTERED_USER_ID(u"registered-user-id");
const String CommonPrefs::PREF_REGISTRATION_SKIP_DATE(u"registration-skip-date");
const String CommonPrefs::PREF_REGISTRATION_SKIP_TIME(u"registration-skip-time");
const String CommonPrefs::PREF_SYNC_DATE_TIME(u"sync-time");
const String CommonPrefs::PREF_ASKED_FOR_NOTIFICATIONS_PERMISSION(u"ask-notitification-permission");
const String CommonPrefs::PREF_ONBOARDING_COMPLETED(u"onboarding-completed");

} // namespace common
