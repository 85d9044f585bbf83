#pragma once

#include "common/text/String.h"

namespace common {

/// Rewrites a regular expression so that \d, \w, \s, \b and their negations match ASCII
/// only (digits 0-9, the word characters a-z, A-Z, 0-9 and "_", and the white space
/// characters space, tab, line feed, vertical tab, form feed and carriage return), as
/// they do in the app's own matching mode. The regex engine's own classes always follow
/// Unicode, so the choice is made in the pattern text.
class AsciiClasses {
public:
    static String rewrite(const String& pattern);
};

} // namespace common
