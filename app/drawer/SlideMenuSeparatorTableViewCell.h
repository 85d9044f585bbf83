#pragma once

#include "drawer/SlideMenuTableCell.h"
#include "common/text/String.h"

#include <memory>

namespace app {

/// The thin row that closes each section of the drawer ("SlideMenuSeparator").
class SlideMenuSeparatorTableViewCell : public SlideMenuTableCell {
public:
    inline static const common::String reuseIdentifier{u"SlideMenuSeparator"};

    const std::shared_ptr<platform::View> separatorBar = std::make_shared<platform::View>();

    /// The row's background, then the bar: white in the "Dark" theme, light grey otherwise.
    void applyTheme() override;
};

}  // namespace app
