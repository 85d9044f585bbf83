#pragma once

#include <string>
#include <string_view>

namespace rizezivor {

/// Writes the text of a style element so that no "<" in it is followed by a letter, "/", "!" or
/// "?": nothing in it reads as a tag, an end tag or a comment to a later scan of the page's
/// text, while CSS reads it as before. In a string or after a backslash such a "<" becomes the
/// escape "\3c "; elsewhere (a comparison of a media query, a comment) it gets a space after it,
/// and the "<!--" that old pages wrap their rules in, which CSS passes over, is left out.
class PetalStyleText {
public:
    static void append(std::string& out, std::string_view css);
};

} // namespace rizezivor
