#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The about page of the publication.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class AboutViewController : public CommonViewController {
public:
    AboutViewController();
};

}  // namespace app
