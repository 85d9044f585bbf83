#pragma once

#include "common/text/String.h"

namespace app {

/// A failure's message as it follows the translated "Download Error:" heading, which is joined
/// to it with nothing between them: with one space before it, unless it is empty (or null) or
/// starts with white space already.
common::String downloadErrorMessageAfterHeading(const common::String& message);

}  // namespace app
