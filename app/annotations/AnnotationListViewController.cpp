#include "annotations/AnnotationListViewController.h"

namespace app {

AnnotationListViewController::AnnotationListViewController() { navigationItem().title = u"Annotations"; }

}  // namespace app
