#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <functional>
#include <string_view>

namespace rizezivor {

struct PetalTag;

/// Replaces every match of a pattern by the text a function makes of it; the text is inserted
/// literally (no group references), and a function that returns null keeps the match as it is.
common::String replaceMatchesLiterally(const common::Regex& pattern, const common::String& text,
                                       const std::function<common::String(common::Matcher&)>& replacement);

/// Replaces each start tag of the named element (found in one pass over the text, as
/// PetalTagScanner finds tags), and `endTag` with it where that follows the tag at once (in any
/// letter case), by the text a function makes of the tag, inserted literally; a function that
/// returns null keeps them as they are, and so is a tag that `endTag` must follow
/// (`endTagRequired`) and does not.
common::String replaceTagsLiterally(const common::String& text, std::u16string_view name, std::u16string_view endTag,
                                    bool endTagRequired,
                                    const std::function<common::String(const PetalTag&)>& replacement);

/// The text with the first occurrence of a piece replaced literally; unchanged when absent.
common::String replaceFirstLiterally(const common::String& text, const common::String& piece,
                                     const common::String& replacement);

} // namespace rizezivor
