#pragma once

#include "common/text/String.h"

namespace common {

/// The feature names that the common library defines, as the app definition file writes them.
/// Some texts differ in wording from their constant's name ("audio-search-all",
/// "video-allow-fullscreen", "splash-screen", ...): the text is what every lookup uses.
/// Yes/no values follow Feature::getBooleanValue, integers Feature::getIntegerValue.
class CommonFeatureName {
public:
    CommonFeatureName() = default;

    /// Text of an app layout direction, "ltr" and the others: direction of the app's screens; also the
    /// initial value of the layout-direction user setting.
    static const String APP_LAYOUT_DIRECTION;
    /// Yes/no: screenshots of the app's screens are prevented.
    static const String SECURITY_PREVENT_SCREENSHOTS;
    /// Yes/no: audio files are looked for in all audio folders.
    static const String AUDIO_SEARCH_ALL_FOLDERS;
    /// Text of a storage location ("media-store", "app-specific"): where downloaded audio is stored.
    static const String AUDIO_STORAGE_LOCATION;
    /// Text of a storage location: where downloaded WebM audio is stored.
    static const String AUDIO_STORAGE_LOCATION_WEBM;
    /// Decimal factor, "1.0" for normal speed: playback speed of chapter audio.
    static const String AUDIO_SPEED;
    /// Text of a download mode ("prompt", "auto", "auto-wifi"): how chapter audio is fetched when it is not
    /// yet on the device.
    static const String AUDIO_DOWNLOAD_MODE;
    /// Yes/no: a no-media marker file is placed with downloaded audio.
    static const String AUDIO_NO_MEDIA_FILE;
    /// Text of a media access method ("none", "download", "stream"): whether chapter audio is streamed or
    /// downloaded; also the initial value of the audio access user setting.
    static const String AUDIO_ACCESS_METHOD;
    /// Yes/no: the downloads entry (audio download manager) is offered in the drawer menu.
    static const String AUDIO_DOWNLOAD_MANAGER;
    /// Yes/no: videos may play full screen.
    static const String VIDEO_ALLOW_FULL_SCREEN;
    /// Yes/no: video titles are written with videos in pages.
    static const String VIDEO_SHOW_TITLES;
    /// Yes/no: videos in pages take the full page width.
    static const String VIDEO_USE_FULL_WIDTH;
    /// Yes/no: an embedded YouTube player shows related videos of the same channel only.
    static const String VIDEO_YOUTUBE_RELATED_SAME_CHANNEL;
    /// Text of a media access method: whether videos are streamed or downloaded; also the initial value of
    /// the video access user setting.
    static const String VIDEO_ACCESS_METHOD;
    /// Text of a storage location: where downloaded videos are stored.
    static const String VIDEO_STORAGE_LOCATION;
    /// Yes/no: search is offered.
    static const String SEARCH;
    /// Yes/no: the search screen shows the input buttons.
    static const String SEARCH_INPUT_BUTTONS;
    /// Yes/no: the search screen offers the whole-words option.
    static const String SEARCH_WHOLE_WORDS_SHOW;
    /// Yes/no: the search screen offers the match-accents option.
    static const String SEARCH_ACCENTS_SHOW;
    /// Yes/no: initial state of the whole-words option.
    static const String SEARCH_WHOLE_WORDS_DEFAULT;
    /// Yes/no: initial state of the match-accents option.
    static const String SEARCH_ACCENTS_DEFAULT;
    /// Text: a space-separated list of accent characters and of replacement pairs (a letter, a greater-than
    /// sign, a letter): the accents that search ignores.
    static const String SEARCH_ACCENTS_TO_REMOVE;
    /// Yes/no: a splash screen is shown (Android builds).
    static const String SPLASH_SCREEN_ANDROID;
    /// Integer, milliseconds: how long the splash screen stays (Android builds).
    static const String SPLASH_SCREEN_DURATION_ANDROID;
    /// Yes/no: a splash screen is shown (iOS builds).
    static const String SPLASH_SCREEN_IOS;
    /// Integer, milliseconds: how long the splash screen stays (iOS builds).
    static const String SPLASH_SCREEN_DURATION_IOS;
    /// Yes/no: pinching a text page changes the text size.
    static const String PINCH_ZOOM;
    /// Yes/no: a double tap switches full-screen reading.
    static const String FULL_SCREEN_DOUBLE_TAP;
    /// Text of a numeral system: older form of the numeral setting; the app definition reader
    /// converts it when it meets it.
    static const String NUMERALS_TYPE;
    /// Text: rows of button texts: the input buttons offered for typing; kept and split into rows by the app
    /// configuration.
    static const String INPUT_BUTTONS;
    /// Yes/no: a long press selects text.
    static const String TEXT_SELECT_LONG_CLICK;
    /// Yes/no: the text-size panel shows its font-size slider.
    static const String TEXT_FONT_SIZE_SLIDER;
    /// Yes/no: the text-size panel shows its line-height slider; the panel is offered when either slider is
    /// on.
    static const String TEXT_LINE_HEIGHT_SLIDER;
    /// Yes/no: a border is drawn around text pages.
    static const String SHOW_BORDER;
    /// Yes/no: in two-pane layouts one border surrounds both panes.
    static const String SHOW_SINGLE_BORDER_AROUND_TWO_PANES;
    /// Yes/no: illustrations appear in text pages.
    static const String SHOW_ILLUSTRATIONS;
    /// Text: resizing of the on-screen keyboard.
    static const String RESIZE_KEYBOARD;
    /// Yes/no: illustrations are resized.
    static const String RESIZE_ILLUSTRATIONS;
    /// Integer: width to which illustrations are resized.
    static const String RESIZE_ILLUSTRATIONS_WIDTH;
    /// Yes/no: illustrations in pages can be zoomed.
    static const String ZOOM_ILLUSTRATIONS;
    /// Yes/no: background images are cropped.
    static const String BACKGROUNDS_CROP;
    /// Yes/no: background images are resized.
    static const String BACKGROUNDS_RESIZE;
    /// Integer: width to which background images are resized.
    static const String BACKGROUNDS_RESIZE_WIDTH;
    /// Yes/no: onboarding images are resized.
    static const String ONBOARDING_IMAGES_RESIZE;
    /// Integer: width to which onboarding images are resized.
    static const String ONBOARDING_IMAGES_RESIZE_WIDTH;
    /// Yes/no: the onboarding screens can be reopened from the drawer menu.
    static const String ONBOARDING_SHOW_IN_NAVIGATION_DRAWER;
    /// Text: screen orientation locked while a book is shown (asked of a book's own features).
    static const String LOCK_ORIENTATION;
    /// Integer: smallest text size the reader may choose.
    static const String TEXT_SIZE_MIN;
    /// Integer: largest text size the reader may choose.
    static const String TEXT_SIZE_MAX;
    /// Yes/no: sharing a link to the app is offered.
    static const String SHARE_APP_LINK;
    /// Yes/no: sharing a download link of the app is offered.
    static const String SHARE_DOWNLOAD_APP_LINK;
    /// Text, a web address: the download link that is shared.
    static const String SHARE_DOWNLOAD_APP_LINK_URL;
    /// Yes/no: sharing the app's Android package file is offered.
    static const String SHARE_APK_FILE;
    /// Yes/no: sharing the app's store link on iOS is offered.
    static const String SHARE_APPLE_APP_LINK;
    /// Text, the app's store id: the store id used when the app's iOS store link is shared; the drawer's
    /// share entry needs it non-empty.
    static const String SHARE_APPLE_ID;
    /// Yes/no: readers can sign in to user accounts.
    static const String USER_ACCOUNTS;
    /// Text, a web address: page where a reader asks for deletion of their data.
    static const String USER_ACCOUNTS_DATA_DELETION_URL;
    /// Text, a web address: page where a reader asks for deletion of their account.
    static const String USER_ACCOUNTS_ACCOUNT_DELETION_URL;
    /// Yes/no: the settings screen offers the interface-language setting.
    static const String SETTINGS_INTERFACE_LANGUAGE;
    /// Yes/no: the settings screen offers the audio download mode.
    static const String SETTINGS_AUDIO_DOWNLOAD_MODE;
    /// Yes/no: the settings screen offers the audio access method.
    static const String SETTINGS_AUDIO_ACCESS_METHOD;
    /// Yes/no: the settings screen offers the video access method.
    static const String SETTINGS_VIDEO_ACCESS_METHOD;
    /// Yes/no: the settings screen offers the layout direction.
    static const String SETTINGS_APP_LAYOUT_DIRECTION;
    /// Yes/no: the settings screen offers the page border switch.
    static const String SETTINGS_SHOW_BORDER;
    /// Yes/no: the settings screen offers keep-screen-on.
    static const String SETTINGS_KEEP_SCREEN_ON;
    /// Yes/no: the settings screen offers keyboard resizing.
    static const String SETTINGS_RESIZE_KEYBOARD;
    /// Yes/no: the settings screen offers the share-usage-data switch.
    static const String SETTINGS_SHARE_USAGE_DATA;
};

} // namespace common
