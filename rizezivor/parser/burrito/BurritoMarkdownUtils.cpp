/*
 * Strips Markdown marks by running a fixed series of pattern replacements, each on the result of
 * the one before, and then trims the text.
 */
#include "rizezivor/parser/burrito/BurritoMarkdownUtils.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <array>
#include <utility>

namespace rizezivor {

using common::Regex;
using common::String;

String BurritoMarkdownUtils::toPlainText(const String& text) {
    if (text.isNull()) return String(u"");
    // Built on the first call and reused. "$1" puts back the text inside the marks: "***a***"
    // becomes "*a*" in the bold pass and "a" in the italic pass. The line break pass comes last
    // because removed rules leave empty lines: "a", a rule and "b" with blank lines between end up
    // one blank line apart.
    static const std::array<std::pair<Regex, String>, 10> passes{{
        {Regex::fromData(u"\\[([^\\]]*?)\\]\\([^)]*?\\)"), String(u"$1")},
        {Regex::fromData(u"\\[([^\\]]*?)\\]\\[[^\\]]*?\\]"), String(u"$1")},
        {Regex::fromData(u"\\*\\*([^*]*?)\\*\\*"), String(u"$1")},
        {Regex::fromData(u"__([^_]*?)__"), String(u"$1")},
        {Regex::fromData(u"\\*([^*]*?)\\*"), String(u"$1")},
        {Regex::fromData(u"_([^_]*?)_"), String(u"$1")},
        {Regex::fromData(u"(?m)^#{1,6}\\s*"), String(u"")},
        {Regex::fromData(u"(?m)^[=\\-]{2,}\\s*$"), String(u"")},
        {Regex::fromData(u"`([^`]*?)`"), String(u"$1")},
        {Regex::fromData(u"(\\r?\\n\\s*){3,}"), String(u"\n\n")},
    }};
    String result = text;
    for (const auto& [pattern, replacement] : passes) result = pattern.replaceAll(result, replacement);
    return common::StringUtils::trim(result);
}

} // namespace rizezivor
