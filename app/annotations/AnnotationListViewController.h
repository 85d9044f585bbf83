#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

class RizezivorViewController;

/// The list of bookmarks, notes or highlights.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class AnnotationListViewController : public CommonViewController {
public:
    AnnotationListViewController();

    /// "bookmark", "note" or "highlight".
    common::String annotationType{u""};
    /// The reading screen sent to a chosen annotation's reference.
    std::weak_ptr<RizezivorViewController> rizezivorController;
};

}  // namespace app
