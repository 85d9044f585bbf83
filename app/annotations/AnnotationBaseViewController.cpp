#include "annotations/AnnotationBaseViewController.h"

#include "reading/RizezivorPageDelegate.h"
#include "rizezivor/library/Links.h"

namespace app {

AnnotationBaseViewController::AnnotationBaseViewController() = default;

void AnnotationBaseViewController::viewDidLoad() { mContent.load(html); }

}  // namespace app
