#include "settings/TextSizeViewController.h"

namespace app {

TextSizeViewController::TextSizeViewController() { navigationItem().title = u"Text size"; }

}  // namespace app
