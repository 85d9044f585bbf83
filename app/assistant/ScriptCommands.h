#pragma once

#include "common/text/String.h"

#include <vector>

namespace app {

/// Finds the "addTextToResponse(...);" calls in a text, as a pattern would that takes, between
/// the opening parenthesis and ");", any run of double-quoted texts (which may hold ")") and
/// single characters other than ")": the same matches in the same order, line feeds of each
/// written "<br>". A hand scanner in linear time instead of the pattern, whose overlapping
/// choices take exponential time on a call that never ends.
class ScriptCommands {
public:
    static std::vector<common::String> splitAddTextToResponseCommands(const common::String& text);

private:
    /// The end (after ");") of the call whose arguments start at begin; -1 when it has none.
    static int callEnd(std::u16string_view text, int begin);
};

} // namespace app
