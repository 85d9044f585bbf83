#pragma once

#include "annotations/AnnotationBaseViewController.h"

namespace app {

/// The popup of a tapped link: shows its HTML, sized as a popover when `isPopover` is set.
class AnnotationViewController : public AnnotationBaseViewController {
public:
    AnnotationViewController();
};

}  // namespace app
