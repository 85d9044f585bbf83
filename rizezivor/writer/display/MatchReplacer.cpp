/*
 * Replaces pieces of text with literal text, by pattern, by tag or by first occurrence. The two
 * callback versions copy the stretch before each match, add the replacement and move a position
 * past the match, so replaced text is not searched again.
 */
#include "rizezivor/writer/display/MatchReplacer.h"

#include "rizezivor/parser/petal/PetalTag.h"

#include <algorithm>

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
        // Null and empty differ here: null keeps the match, while an empty string removes it.
        result += replaced.isNull() ? matcher.group() : replaced;
        position = matcher.end();
    }
    result += text.substring(position);
    return result;
}

String replaceTagsLiterally(const String& text, std::u16string_view name, std::u16string_view endTag,
                            bool endTagRequired, const std::function<String(const PetalTag&)>& replacement) {
    PetalTagScanner scanner(text, {name});
    PetalTag tag;
    String result(u"");
    int position = 0;
    while (scanner.next(tag)) {
        if (tag.closing) continue;
        int end = tag.end;
        // The end is capped at the text length, so a tag close to the end of the text gives a
        // shorter piece that does not match.
        const String after = text.substring(end, std::min(text.length(), end + static_cast<int>(endTag.size())));
        if (!endTag.empty() && after.equalsIgnoreCase(String(endTag))) {
            end += static_cast<int>(endTag.size());
        } else if (endTagRequired) {
            // The position is not moved, so the skipped tag is copied later along with the text
            // around it.
            continue;
        }
        String replaced = replacement(tag);
        if (replaced.isNull()) continue;
        result += text.substring(position, tag.start);
        result += replaced;
        // Covers the end tag too when it followed at once, which drops it from the result.
        position = end;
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
