/*
 * Supplies the screen's defaulted constructor; its behaviour is inherited from the library's base
 * class.
 */
#include "sharing/IMREditTextViewController.h"

namespace app {

IMREditTextViewController::IMREditTextViewController() = default;

}  // namespace app
