#pragma once

#include "drawer/SlideMenuTableCell.h"
#include "common/text/String.h"
#include "platform/ui/ImageView.h"

#include <memory>

namespace app {

/// The drawer's header row ("SlideMenuImage"): the drawer picture.
class SlideMenuTitleTableViewCell : public SlideMenuTableCell {
public:
    inline static const common::String reuseIdentifier{u"SlideMenuImage"};

    const std::shared_ptr<platform::ImageView> slideTitleImage = std::make_shared<platform::ImageView>();
};

}  // namespace app
