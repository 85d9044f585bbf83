#pragma once

#include "common/text/String.h"

namespace app {

/// A text of `length` characters drawn uniformly from a-z, A-Z and 0-9; empty for a length of
/// 0 or less.
common::String randomString(int length);

/// True when some user-perceived character, in its composed form, lies in a-z or A-Z; accented
/// letters such as "é" (composed or not) do not count.
bool containsRomanScriptLetter(const common::String& text);

} // namespace app
