#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The container of the user-account screens (sign-in, sign-up, profile).
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class UserAccountContainerViewController : public CommonViewController {
public:
    UserAccountContainerViewController();
};

}  // namespace app
