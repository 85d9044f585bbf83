#pragma once

#include "common/text/String.h"

namespace app {

/// The script a pane adds to its pages at document start that lets the keyboard select verses
/// (scripts/paneVerseKeys.js), given the keys of the key table's verse rows.
const common::String& paneVerseKeysScript();

}  // namespace app
