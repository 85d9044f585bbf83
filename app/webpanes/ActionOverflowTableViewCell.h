#pragma once

#include "webpanes/ActionOverflowDelegate.h"

#include "common/text/String.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>

namespace app {

/// One row of the action overflow menu: an icon and a one-line title, in the theme's colours.
class ActionOverflowTableViewCell : public platform::View {
public:
    const std::shared_ptr<platform::ImageView> actionIcon = std::make_shared<platform::ImageView>();
    /// The icon's asset name; empty text when the row's picture is given (or missing).
    common::String actionIconName{u""};
    const std::shared_ptr<platform::Label> actionLabel = std::make_shared<platform::Label>();
    ActionOverflowTypes actionType = ActionOverflowTypes::compare;
};

}  // namespace app
