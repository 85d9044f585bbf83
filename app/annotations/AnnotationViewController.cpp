/*
 * Builds the link popup on the base class's defaults, adding none.
 */
#include "annotations/AnnotationViewController.h"

namespace app {

AnnotationViewController::AnnotationViewController() = default;

}  // namespace app
