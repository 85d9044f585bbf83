#pragma once

#include "common/text/String.h"

namespace app {

/// The script a pane adds to its pages at document start that tells the pane of a link
/// activated without a pointer, with the link's code and box ("linkKeyed"), and gives the
/// keyboard back to a link by its code (kavFocusLink, scripts/paneLinkKeys.js).
const common::String& paneLinkKeysScript();

}  // namespace app
