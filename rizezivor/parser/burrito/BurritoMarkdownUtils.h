#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// Markdown text as plain text: links keep their text, emphasis and code marks go, heading
/// marks and rules go, and runs of blank lines become one. Patterns run with a time limit.
class BurritoMarkdownUtils {
public:
    /// The plain text, trimmed; the empty text for null.
    static common::String toPlainText(const common::String& text);
};

} // namespace rizezivor
