#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {

/// Shows a picture; a template picture is filled with the view's tint colour.
class ImageView : public View {
public:
    std::shared_ptr<Image> image;
};

}  // namespace platform
