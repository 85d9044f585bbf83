#pragma once

#include "common/text/String.h"

namespace common {

/// The preference keys of the common library: the reader's choices are kept in the
/// platform's user-defaults store under these texts, compared exactly. Derived holders of
/// an app add their own keys.
class CommonPrefs {
public:
    CommonPrefs() = default;

    /// The reader's current text size.
    static const String PREF_CURRENT_FONT_SIZE;
    /// The text size of feed pages.
    static const String PREF_CURRENT_FEED_FONT_SIZE;
    /// The reader's current line height.
    static const String PREF_CURRENT_LINE_HEIGHT;
    /// The chosen colour theme.
    static const String PREF_CURRENT_COLOR_THEME;
    /// Stem of the chosen-font keys: a collection's or book's chosen font is stored under
    /// this text, a hyphen and the collection's or book's id.
    static const String PREF_FONT_CHOICE;
    /// The on-screen keyboard size.
    static const String PREF_RESIZE_KEYBOARD;
    /// Whether page borders are shown.
    static const String PREF_SHOW_BORDER;
    /// The chosen layout direction of the app's screens.
    static const String PREF_APP_LAYOUT_DIRECTION;
    /// The chosen audio download mode (the key's wording differs from the constant's).
    static const String PREF_AUDIO_DOWNLOAD_MODE;
    /// Whether chapter audio is streamed or downloaded.
    static const String PREF_AUDIO_ACCESS_METHOD;
    /// Whether videos are streamed or downloaded.
    static const String PREF_VIDEO_ACCESS_METHOD;
    /// The chosen interface language.
    static const String PREF_INTERFACE_LANGUAGE;
    /// Whether the screen stays on while the app is open.
    static const String PREF_KEEP_SCREEN_ON;
    /// Whether the reader agrees to share usage data with the analytics providers.
    static const String PREF_SHARE_USAGE_DATA;
    /// The id of the reader once registered.
    static const String PREF_REGISTERED_USER_ID;
    /// The date on which the reader skipped registration.
    static const String PREF_REGISTRATION_SKIP_DATE;
    /// The moment of that skip in milliseconds since 1970 (UTC), written with the date: the
    /// skip's days are counted from it on the device's dates as they are when counted.
    static const String PREF_REGISTRATION_SKIP_TIME;
    /// Date and time of the last synchronisation of annotations.
    static const String PREF_SYNC_DATE_TIME;
    /// Whether the app has already asked for permission to notify. The key text
    /// is spelled so in stored preferences and must stay so.
    static const String PREF_ASKED_FOR_NOTIFICATIONS_PERMISSION;
    /// Whether the reader has finished the onboarding screens.
    static const String PREF_ONBOARDING_COMPLETED;
};

} // namespace common
