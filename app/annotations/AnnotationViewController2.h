#pragma once

#include "annotations/AnnotationBaseViewController.h"

namespace app {

/// A popup pushed over another one for a link tapped in it: a reference's verses page is built
/// anew from the reference (in the collection the popup came from when the reference names
/// none); a popover's nested popup has no close button of its own. Back (its back button,
/// Alt+Left) returns to the popup under it.
class AnnotationViewController2 : public AnnotationBaseViewController {
public:
    AnnotationViewController2();
};

}  // namespace app
