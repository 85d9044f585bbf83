#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The style in which a notification is shown.
class NotificationStyle : public TextEnum<NotificationStyle> {
    KAV_TEXT_ENUM(NotificationStyle)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"PICTURE", u"picture"},
        {"PROGRESS", u"progress"},
        {"CUSTOM", u"custom"},
    };
    static const NotificationStyle DEFAULT;
    static const NotificationStyle PICTURE;
    static const NotificationStyle PROGRESS;
    static const NotificationStyle CUSTOM;
};

inline constexpr NotificationStyle NotificationStyle::DEFAULT{0};
inline constexpr NotificationStyle NotificationStyle::PICTURE{1};
inline constexpr NotificationStyle NotificationStyle::PROGRESS{2};
inline constexpr NotificationStyle NotificationStyle::CUSTOM{3};

} // namespace common
