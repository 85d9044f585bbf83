#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <functional>

namespace rizezivor {

/// Replaces every match of a pattern by the text a function makes of it; the text is inserted
/// literally (no group references), and a function that returns null keeps the match as it is.
common::String replaceMatchesLiterally(const common::Regex& pattern, const common::String& text,
                                       const std::function<common::String(common::Matcher&)>& replacement);

/// The text with the first occurrence of a piece replaced literally; unchanged when absent.
common::String replaceFirstLiterally(const common::String& text, const common::String& piece,
                                     const common::String& replacement);

} // namespace rizezivor
