#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"

namespace app {

/// One local notification the app schedules: its request identifier ("<app name> <kind> <m>
/// <d>"), the verse reference a tap leads to (verse of the day only), title, body, and the
/// instant it fires.
struct UserNotification {
    UserNotification(common::String identifier, common::String reference, common::String title, common::String text,
                     platform::Date displayDate)
        : identifier(std::move(identifier)), reference(std::move(reference)), title(std::move(title)),
          text(std::move(text)), displayDate(displayDate) {}

    common::String identifier;
    common::String reference;
    common::String title;
    common::String text;
    platform::Date displayDate;

    bool operator==(const UserNotification&) const = default;
};

}  // namespace app
