/*
 * Sets the base class's nested flag as soon as it is built.
 */
#include "annotations/AnnotationViewController2.h"

namespace app {

AnnotationViewController2::AnnotationViewController2() { mNested = true; }

}  // namespace app
