#pragma once

#include "common/text/String.h"

namespace app {

/// The functions a web pane calls in its page (each takes its values as arguments) and the
/// script that posts the page's scrolling to the pane, added at document start.
const common::String& webPanePageScript();

}  // namespace app
