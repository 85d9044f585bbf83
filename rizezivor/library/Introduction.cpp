/*
 * Sets up the introduction as a flagged chapter zero.
 */
#include "rizezivor/library/Introduction.h"

namespace rizezivor {

Introduction::Introduction() : Chapter(0, 0) { setIntroduction(true); }

} // namespace rizezivor
