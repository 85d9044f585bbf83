/*
 * Lists Android permissions as a text enum: a table pairs each constant's name with its manifest
 * string, and the constants carry the row numbers. Rows, declarations and numbered definitions
 * belong together, so a new permission needs all three. Adding it at the end leaves the existing
 * numbers as they are.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The Android permissions an app's manifest may request; the text is the full permission
/// string of the manifest.
class AndroidPermission : public TextEnum<AndroidPermission> {
    KAV_TEXT_ENUM(AndroidPermission)
    static constexpr EnumEntry kEntries[] = {
        {"ACCESS_NETWORK_STATE", u"android.permission.ACCESS_NETWORK_STATE"},
        {"INTERNET", u"android.permission.INTERNET"},
        {"POST_NOTIFICATIONS", u"android.permission.POST_NOTIFICATIONS"},
        {"READ_EXTERNAL_STORAGE", u"android.permission.READ_EXTERNAL_STORAGE"},
        {"READ_PHONE_STATE", u"android.permission.READ_PHONE_STATE"},
        {"READ_MEDIA_AUDIO", u"android.permission.READ_MEDIA_AUDIO"},
        {"READ_MEDIA_IMAGES", u"android.permission.READ_MEDIA_IMAGES"},
        {"READ_MEDIA_VIDEO", u"android.permission.READ_MEDIA_VIDEO"},
        {"RECEIVE_BOOT_COMPLETED", u"android.permission.RECEIVE_BOOT_COMPLETED"},
        {"SCHEDULE_EXACT_ALARM", u"android.permission.SCHEDULE_EXACT_ALARM"},
        {"WRITE_EXTERNAL_STORAGE", u"android.permission.WRITE_EXTERNAL_STORAGE"},
        {"VIBRATE", u"android.permission.VIBRATE"},
        {"WAKE_LOCK", u"android.permission.WAKE_LOCK"},
    };
    // Only declared here, because the class is still incomplete inside its own body and cannot
    // have constexpr members of its own type defined there; the definitions follow the class.
    static const AndroidPermission ACCESS_NETWORK_STATE;
    static const AndroidPermission INTERNET;
    static const AndroidPermission POST_NOTIFICATIONS;
    static const AndroidPermission READ_EXTERNAL_STORAGE;
    static const AndroidPermission READ_PHONE_STATE;
    static const AndroidPermission READ_MEDIA_AUDIO;
    static const AndroidPermission READ_MEDIA_IMAGES;
    static const AndroidPermission READ_MEDIA_VIDEO;
    static const AndroidPermission RECEIVE_BOOT_COMPLETED;
    static const AndroidPermission SCHEDULE_EXACT_ALARM;
    static const AndroidPermission WRITE_EXTERNAL_STORAGE;
    static const AndroidPermission VIBRATE;
    static const AndroidPermission WAKE_LOCK;
};
// Each number is the zero-based position of the table row with the same name. A row put in just
// before VIBRATE, say, would move that one from 11 to 12, and WAKE_LOCK from 12 to 13. The inline
// keyword lets many source files include the header without duplicate definitions.
inline constexpr AndroidPermission AndroidPermission::ACCESS_NETWORK_STATE{0};
inline constexpr AndroidPermission AndroidPermission::INTERNET{1};
inline constexpr AndroidPermission AndroidPermission::POST_NOTIFICATIONS{2};
inline constexpr AndroidPermission AndroidPermission::READ_EXTERNAL_STORAGE{3};
// The numbers follow the table, which is not strictly alphabetical: READ_PHONE_STATE (4) stands
// before the READ_MEDIA entries (5 to 7).
inline constexpr AndroidPermission AndroidPermission::READ_PHONE_STATE{4};
inline constexpr AndroidPermission AndroidPermission::READ_MEDIA_AUDIO{5};
inline constexpr AndroidPermission AndroidPermission::READ_MEDIA_IMAGES{6};
inline constexpr AndroidPermission AndroidPermission::READ_MEDIA_VIDEO{7};
inline constexpr AndroidPermission AndroidPermission::RECEIVE_BOOT_COMPLETED{8};
inline constexpr AndroidPermission AndroidPermission::SCHEDULE_EXACT_ALARM{9};
inline constexpr AndroidPermission AndroidPermission::WRITE_EXTERNAL_STORAGE{10};
inline constexpr AndroidPermission AndroidPermission::VIBRATE{11};
inline constexpr AndroidPermission AndroidPermission::WAKE_LOCK{12};

} // namespace common
