#include "rizezivor/writer/display/MatchReplacer.h"

namespace rizezivor {

using common::String;

String replaceMatchesLiterally(const common::Regex& pattern, const String& text,
                               const std::function<String(common::Matcher&)>& replacement) {
    common::Matcher matcher = pattern.matcher(text);
    String result(u"");
    int position = 0;
    while (matcher.find()) {
        result += text.substring(position, matcher.start());
        String replaced = replacement(matcher);
        result += replaced.isNull() ? matcher.group() : replaced;
        position = matcher.end();
    }
    result += text.substring(position);
    return result;
}

String replaceFirstLiterally(const String& text, const String& piece, const String& replacement) {
    int index = text.indexOf(piece.view());
    if (index < 0) return text;
    String result = text.substring(0, index);
    result += replacement;
    result += text.substring(index + piece.length());
    return result;
}

} // namespace rizezivor
