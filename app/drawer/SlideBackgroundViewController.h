#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

namespace app {

/// The surface behind the drawer that the reading screen dims while the drawer shows; it adds
/// nothing to the screens' base.
class SlideBackgroundViewController : public CommonViewController {};

}  // namespace app
