#include "rizezivor/parser/petal/PetalStyleText.h"

namespace rizezivor {

namespace {

/// A "<" before this character could begin a tag, an end tag or a comment.
bool beginsMarkup(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

bool beginsMarkupAt(std::string_view css, std::size_t at) { return at < css.size() && beginsMarkup(css[at]); }

/// Appends the character, with a space before it where it would make a "<" written last begin markup.
void put(std::string& out, char c) {
    if (!out.empty() && out.back() == '<' && beginsMarkup(c)) out += ' ';
    out += c;
}

constexpr std::string_view kEscapedLessThan = "\\3c ";

} // namespace

void PetalStyleText::append(std::string& out, std::string_view css) {
    char quote = 0;  // the open string's quotation mark
    bool comment = false;
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (comment) {
            put(out, c);
            if (c == '*' && i + 1 < css.size() && css[i + 1] == '/') {
                put(out, '/');
                ++i;
                comment = false;
            }
        } else if (c == '\\') {
            // An escaped "<" is the same character written as its code.
            if (i + 1 < css.size() && css[i + 1] == '<') {
                out += kEscapedLessThan;
            } else {
                out += c;
                if (i + 1 < css.size()) out += css[i + 1];
            }
            ++i;
        } else if (quote != 0) {
            if (c == '<' && beginsMarkupAt(css, i + 1)) {
                out += kEscapedLessThan;
                continue;
            }
            out += c;
            if (c == quote || c == '\n') quote = 0;
        } else if (css.substr(i, 4) == "<!--") {
            i += 3;
        } else {
            put(out, c);
            if (c == '"' || c == '\'') quote = c;
            if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
                put(out, '*');
                ++i;
                comment = true;
            }
        }
    }
}

} // namespace rizezivor
